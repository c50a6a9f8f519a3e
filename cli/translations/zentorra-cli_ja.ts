<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLineWords</name>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>「%1」というオプションはありません。</translation>
    </message>
    <message>
        <source>option &quot;%1&quot; needs a value</source>
        <translation>オプション「%1」には値が必要です。</translation>
    </message>
    <message>
        <source>option &quot;%1&quot; takes no value</source>
        <translation>オプション「%1」には値を付けられません。</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot; for more information.</source>
        <translation>詳しくは「%1 --help」を見てください。</translation>
    </message>
</context>
</TS>
