<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <source>play none of the game&apos;s sounds; messages only beep</source>
        <translation>ゲームの音を出しません。メッセージのときは
ビープ音だけが鳴ります</translation>
    </message>
    <message>
        <source>open no stage for the audience: the board alone, as on one
screen; remembered for later runs</source>
        <translation>会場用のステージを開かず、画面が1つのときと同じく
ボードだけを表示します。次回以降も同じ設定になります</translation>
    </message>
    <message>
        <source>SCREEN</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>open the audience&apos;s stage on SCREEN: a number counting the
screens from 1 in the order the window system lists them,
a screen&apos;s name (such as HDMI-1), or auto for the largest
screen other than the primary one. A screen that is not
there, or is the console&apos;s, gives the same choice as auto.
Remembered for later runs; it also turns the stage back on
after --one-screen</source>
        <translation>会場用のステージを開く画面を指定します。
ウィンドウシステムが並べる順に1から数えた番号、
画面の名前（HDMI-1 など）、または auto
（メイン以外でいちばん大きい画面）で指定します。
存在しない画面やコンソールの画面を指定すると、
auto と同じ画面になります。次回以降も同じ設定になります。
--one-screen のあとなら、ステージを使う設定に戻ります</translation>
    </message>
    <message>
        <source>let the teams buzz from their phones: the game serves the
buzzer page on the local network and shows its address on
the console and on standard output; remembered for later runs</source>
        <translation>各チームのスマホを早押しボタンにします。ゲームが
同じネットワークに早押しのページを出し、その
アドレスをコンソールと標準出力に表示します。
次回以降も同じ設定になります</translation>
    </message>
    <message>
        <source>PORT</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>serve the phones&apos; page on PORT (1024 to 65535; the next free
port when it is taken); implies --phones, remembered for
later runs</source>
        <translation>スマホのページを出すポートを指定します（1024～65535。
使われているときは次の空いているポート）。--phones も
指定したことになり、次回以降も同じ設定になります</translation>
    </message>
    <message>
        <source>--phones-port &quot;%1&quot; is no port from 1024 to 65535</source>
        <translation>--phones-port の「%1」はポート番号ではありません。1024～65535 の数字で指定してください。</translation>
    </message>
    <message>
        <source>play in the folder Zentorra of the user&apos;s documents, made on
first use with copies of the course and cards beside the
program (a file already there is never overwritten); the
Start menu starts the game so</source>
        <translation>ドキュメントの「Zentorra」フォルダーで
ゲームを始めます。初めて使うときにフォルダーを作り、
プログラムと同じ場所にあるコースとカードをコピー
します（すでにあるファイルは上書きしません）。
スタートメニューからの起動はこのオプションを使います</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>このヘルプを表示して終了します</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>バージョンを表示して終了します</translation>
    </message>
    <message>
        <source>The Start
menu starts it with --documents in Documents\Zentorra. F1 on the board lists its keys.
</source>
        <translation>スタートメニューからは --documents を付けて、ドキュメントの「Zentorra」フォルダーで起動します。
ボードで F1 を押すと、キーの一覧が出ます。
</translation>
    </message>
    <message>
        <source>The desktop
menu starts it through zentorra-launch in ~/Zentorra. F1 on the board lists its keys.
</source>
        <translation>デスクトップのメニューからは zentorra-launch を通して、~/Zentorra で起動します。
ボードで F1 を押すと、キーの一覧が出ます。
</translation>
    </message>
    <message>
        <source>Zentorra %1: a board race game for live quiz events.
</source>
        <translation>Zentorra %1: クイズ大会のための、すごろく型のバスレースゲームです。
</translation>
    </message>
    <message>
        <source>
Runs the board on the course (icdata.csv) and the cards (carddata.csv) of the folder it
is started in, and keeps the backup of the running game (_ztbak.tmp) there. </source>
        <translation>
起動したフォルダーにあるコース（icdata.csv）とカード（carddata.csv）で
ゲームを行い、進行中のゲームのバックアップ（_ztbak.tmp）もそこに保存します。
</translation>
    </message>
    <message>
        <source>
With two or more screens, the quiz master&apos;s console opens on the primary screen: the
board, and beside it the keys, the last action and what Ctrl+Z would take back,
and the state of the backup. The audience&apos;s stage opens full screen on the largest
other screen: the board alone, with the dice, card and message windows while they are
open, and no mouse cursor, confirmation box or adjustment window. --stage-screen
chooses the stage&apos;s screen and --one-screen turns the stage off; the choice is
remembered for later runs.
</source>
        <translation>
画面が2つ以上あると、司会者用のコンソールがメインのディスプレイに開きます。
コンソールにはボードと、その横にキーの一覧、直前の操作、
Ctrl+Z で取り消せる操作、バックアップの状態が出ます。
会場用のステージは、ほかの画面のうちいちばん大きい画面に全画面で開きます。
ステージに映るのはボードと、サイコロ・カード・メッセージの各ウィンドウ
（開いている間）だけです。マウスカーソル、確認のウィンドウ、ADJUST の
ウィンドウは映りません。--stage-screen でステージの画面を選び、--one-screen で
ステージを使わないようにできます。この設定は次回以降も使われます。
</translation>
    </message>
    <message>
        <source>Exit status:
  0  the board was closed
  1  the game could not start (a data file, the backup file, or a game already running
     in the folder); a message box says why
  2  a wrong command line
</source>
        <translation>終了ステータス:
  0  ボードを閉じた
  1  ゲームを始められなかった（コースかカードかバックアップのファイルの問題、
     または同じフォルダーでゲームがすでに動いている）。
     理由はメッセージボックスに出ます
  2  コマンドラインの誤り
</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]...
</source>
        <translation>使い方: %1 [オプション]...
</translation>
    </message>
    <message>
        <source>Options:
</source>
        <translation>オプション:
</translation>
    </message>
    <message>
        <source>--stage-screen needs a screen: its number from 1, its name, or auto</source>
        <translation>--stage-screen には画面を指定してください（1から数えた番号、画面の名前、または auto）。</translation>
    </message>
    <message>
        <source>--stage-screen &quot;%1&quot; is written in full-width digits: write it in half-width digits, &quot;%2&quot;</source>
        <translation>--stage-screen の「%1」は全角の数字です。半角数字で「%2」と書いてください。</translation>
    </message>
    <message>
        <source>no screen &quot;%1&quot; for --stage-screen: the screens are counted from 1</source>
        <translation>--stage-screen の画面「%1」はありません。画面は1から数えます。</translation>
    </message>
    <message>
        <source>--one-screen and --stage-screen cannot be given together</source>
        <translation>--one-screen と --stage-screen は一緒には指定できません。</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>不要な引数「%1」があります。</translation>
    </message>
</context>
</TS>
