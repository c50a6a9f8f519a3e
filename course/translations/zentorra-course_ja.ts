<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CourseCheck</name>
    <message>
        <source>%1 &quot;%2&quot; is %3 half-width characters long; even shrunk, no more than %4 can show, and the rest is cut off</source>
        <translation>%1「%2」は半角%3文字分の長さです。縮小しても半角%4文字分までしか表示できず、残りは切れます。</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is as wide as %3 half-width characters; even shrunk, no more than %4 can show, and the rest is cut off</source>
        <translation>%1「%2」は半角%3文字分の幅です。縮小しても半角%4文字分までしか表示できず、残りは切れます。</translation>
    </message>
    <message>
        <source>stop 0 (%1) is a %2, but no bus ever lands on the start</source>
        <translation>マス0（%1）の種類が「%2」ですが、スタートにバスが止まることはありません。</translation>
    </message>
    <message>
        <source>stop %1 (%2) is not a service area, so it gives no snack break</source>
        <translation>マス%1（%2）はサービスエリアではないので、軽食タイムはありません。</translation>
    </message>
    <message>
        <source>stop %1 (%2) is a goal: a bus that reaches it finishes there</source>
        <translation>マス%1（%2）の種類がゴール（5）です。コースの途中ですが、ここに着いたバスはゴールします。</translation>
    </message>
    <message>
        <source>the label of stop %1</source>
        <translation>マス%1の略称</translation>
    </message>
    <message>
        <source>the label &quot;%1&quot; of stop %2 is longer than about three full-width characters and may not fit its box</source>
        <translation>マス%2の略称「%1」は全角3文字より長く、枠に収まらないことがあります。</translation>
    </message>
    <message>
        <source>the name of stop %1</source>
        <translation>マス%1の名前</translation>
    </message>
    <message>
        <source>stop %1 has no name</source>
        <translation>マス%1に名前がありません。</translation>
    </message>
    <message>
        <source>the course has no last interchange (kind 4)</source>
        <translation>コースに最後のインターチェンジ（種類4）がありません。</translation>
    </message>
    <message>
        <source>the threshold of card 0 (%1) is never consulted: card 0 starts at 0 %</source>
        <translation>カード0のしきい値（%1）は使われません。カード0は必ず0%から始まります。</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>数値ではない</translation>
    </message>
    <message>
        <source>the threshold of card %1 (%2) is below that of card %3 (%4)</source>
        <translation>カード%1のしきい値（%2）がカード%3のしきい値（%4）より小さくなっています。</translation>
    </message>
    <message>
        <source>the title of card %1</source>
        <translation>カード%1の名前</translation>
    </message>
    <message>
        <source>card %1 (%2) is never drawn</source>
        <translation>カード%1（%2）は一度も引かれません。</translation>
    </message>
    <message>
        <source>%1: line 1 (&quot;%2&quot;) looks like a header row; the game reads every line as a record, so delete it</source>
        <translation>「%1」の1行目（「%2」）は見出し行のようです。ゲームはすべての行をデータとして読むので、削除してください。</translation>
    </message>
    <message>
        <source>%1: the game reads %2 records and ignores the %3 after them, from line %4 on</source>
        <translation>「%1」でゲームが使うのは最初の%2件だけです。%4行目からの%3件は読まれません。</translation>
    </message>
    <message>
        <source>plain</source>
        <translation>通常</translation>
    </message>
    <message>
        <source>junction</source>
        <translation>ジャンクション</translation>
    </message>
    <message>
        <source>service area</source>
        <translation>サービスエリア</translation>
    </message>
    <message>
        <source>card point</source>
        <translation>カードポイント</translation>
    </message>
    <message>
        <source>last interchange</source>
        <translation>最後のインターチェンジ</translation>
    </message>
    <message>
        <source>goal</source>
        <translation>ゴール</translation>
    </message>
    <message>
        <source>kind %1</source>
        <translation>種類%1</translation>
    </message>
    <message>
        <source>The course and cards load as the game reads them.</source>
        <translation>コースとカードは、ゲームと同じ読み方で問題なく読み込めます。</translation>
    </message>
    <message>
        <source>Stops by kind</source>
        <translation>種類ごとのマス</translation>
    </message>
    <message>
        <source>Snack stops: %1 %2, %3 %4</source>
        <translation>軽食タイムのマス: %1 %2、%3 %4</translation>
    </message>
    <message>
        <source>Last interchange: %1 %2</source>
        <translation>最後のインターチェンジ: %1 %2</translation>
    </message>
    <message>
        <source>Last interchange: none</source>
        <translation>最後のインターチェンジ: なし</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>カード</translation>
    </message>
    <message>
        <source>No warnings.</source>
        <translation>警告はありません。</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>%1: tab characters on %2 of its lines, the first on line %3; the game separates fields by commas only, so save the file as comma-separated values</source>
        <translation>「%1」にはタブ文字を含む行が%2行あります（最初は%3行目）。ゲームは項目をカンマでしか区切らないので、CSV（カンマ区切り）で保存してください。</translation>
    </message>
    <message>
        <source>the threshold of card %1 (%2) lies outside 0 to 100; the game takes it as it stands</source>
        <translation>カード%1のしきい値（%2）が0〜100の範囲の外です。ゲームはこの値をそのまま使います。</translation>
    </message>
    <message>
        <source>Team names: A, B, C, D (the folder has no teams.csv)</source>
        <translation>チーム名: A、B、C、D（フォルダーに teams.csv はありません）</translation>
    </message>
    <message>
        <source>Team names (teams.csv): %1</source>
        <translation>チーム名（teams.csv）: %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>CourseTool</name>
    <message>
        <source>--%1 takes a number from %2 to %3, not &quot;%4&quot;</source>
        <translation>--%1 には %2〜%3 の数値を半角数字で指定してください（「%4」は使えません）。</translation>
    </message>
    <message>
        <source>one folder at most, not also &quot;%1&quot;</source>
        <translation>フォルダーは1つだけ指定できます（「%1」は余分です）。</translation>
    </message>
    <message>
        <source>Usage: zentorra-course COMMAND [FOLDER] [OPTION]...
Checks a course and its cards (icdata.csv, carddata.csv) as the game reads them,
simulates whole games on them, and makes the report of a game from its record.

Commands:
  check [FOLDER]      the error the game would stop with, or a summary and warnings
  simulate [FOLDER]   plays whole games and reports when teams reach the goal
  report RECORD       the results of the game in RECORD (zentorra-....csv, the game&apos;s
                      record): a PNG, and the report as PDF and HTML, beside RECORD
  next RECORD         the question to go on with after the last line of RECORD, and
                      the teams&apos; values there, to set in a new game with ADJUST
FOLDER holds the two files; the default is the current folder.

Options of simulate:
  --games N           games to play, 1 to 10000000 (default 1000)
  --questions Q       questions the event has, 1 to 32766 (default 100)
  --answer-rate P     chance of a correct answer, 0 to 1 (default 0.5)
  --buzz-rate B       chance that some team buzzes in, 0 to 1 (default 1)
  --seed S            seed of the generators, 0 to 4294967295 (default 1)
  --csv FILE          also write the figures of every game to FILE

Options of report:
  --out FOLDER        write the files into FOLDER instead of beside the record

Other options:
  -h, --help          show this help and exit
  -v, --version       show the version and exit

Exit status:
  0  the files load (check prints its warnings but still succeeds); the simulation
     ran; the report was written; the next question was told
  1  the course or the cards do not load, or the CSV file or the output cannot be
     written; the record cannot be read, or the report cannot be written
  2  an unknown command or option, an option&apos;s value out of its range, or an empty
     folder or file name
</source>
        <translation>使い方: zentorra-course コマンド [フォルダー] [オプション]...
コースとカード（icdata.csv、carddata.csv）をゲームと同じ読み方で確かめます。
そのコースでゲームを何度も最後まで試したり、ゲームの記録から結果のレポートを
作ったりもできます。

コマンド:
  check [フォルダー]     ゲームが起動できなくなる誤り、または概要と警告を表示します
  simulate [フォルダー]  ゲームを何度も試し、何問目でゴールするかを報告します
  report 記録ファイル    記録ファイル（zentorra-....csv）から結果の PNG と
                         PDF・HTML のレポートを作り、記録ファイルと同じ
                         フォルダーに置きます
  next 記録ファイル      記録ファイルの最後の行のあとに続ける問題と、そのときの
                         各チームの値（新しいゲームで ADJUST に入れる値）を表示します
フォルダーには2つのファイルを置きます。省略すると今いるフォルダーです。

simulate のオプション:
  --games N            試すゲームの数、1〜10000000 の整数（既定 1000）
  --questions Q        大会の問題数、1〜32766 の整数（既定 100）
  --answer-rate P      正解する確率、0〜1（既定 0.5）
  --buzz-rate B        どこかのチームが解答する確率、0〜1（既定 1）
  --seed S             乱数のシード、0〜4294967295 の整数（既定 1）
  --csv ファイル       ゲームごとの数値をこのファイルにも書き出します

report のオプション:
  --out フォルダー     記録ファイルと同じフォルダーではなく、このフォルダーに
                       書き出します

その他のオプション:
  -h, --help           このヘルプを表示して終了します
  -v, --version        バージョンを表示して終了します

終了ステータス:
  0  ファイルを読み込めた（check は警告があっても成功です）、シミュレーションを
     実行した、レポートを書き出した、次の問題を表示した
  1  コースかカードを読み込めない、CSV ファイルか出力に書き込めない、
     記録ファイルを読めない、またはレポートを書き出せない
  2  不明なコマンドやオプション、オプションの値が範囲外、または
     フォルダー名やファイル名が空
</translation>
    </message>
    <message>
        <source>report needs the record of a game: report RECORD</source>
        <translation>report にはゲームの記録ファイルを指定してください（report 記録ファイル）。</translation>
    </message>
    <message>
        <source>next needs the record of a game: next RECORD</source>
        <translation>next にはゲームの記録ファイルを指定してください（next 記録ファイル）。</translation>
    </message>
    <message>
        <source>one record at most, not also &quot;%1&quot;</source>
        <translation>記録ファイルは1つだけ指定できます（「%1」は余分です）。</translation>
    </message>
    <message>
        <source>the folder is empty: name one, or leave it out for the current folder</source>
        <translation>フォルダー名が空です。フォルダーを指定するか、省略して今いるフォルダーを使ってください。</translation>
    </message>
    <message>
        <source>--csv needs the name of a file</source>
        <translation>--csv にはファイル名を指定してください。</translation>
    </message>
    <message>
        <source>--out needs a folder</source>
        <translation>--out にはフォルダーを指定してください。</translation>
    </message>
    <message>
        <source>a command is missing: check, simulate, report or next</source>
        <translation>コマンドがありません。check、simulate、report、next のどれかを指定してください。</translation>
    </message>
    <message>
        <source>--out is an option of report, not of %1</source>
        <translation>--out は report のオプションです。%1 では使えません。</translation>
    </message>
    <message>
        <source>--%1 is an option of simulate, not of %2</source>
        <translation>--%1 は simulate のオプションです。%2 では使えません。</translation>
    </message>
    <message>
        <source>--%1 takes an integer from %2 to %3, not &quot;%4&quot;</source>
        <translation>--%1 には %2〜%3 の整数を半角数字で指定してください（「%4」は使えません）。</translation>
    </message>
    <message>
        <source>--csv &quot;%1&quot; would overwrite the course or the cards; choose another file</source>
        <translation>--csv の「%1」はコースかカードのファイルです。上書きしてしまうので、別のファイルを指定してください。</translation>
    </message>
    <message>
        <source>cannot write &quot;%1&quot;: %2</source>
        <translation>「%1」に書き込めません: %2</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot; (the commands are check, simulate, report and next)</source>
        <translation>「%1」というコマンドはありません（コマンドは check、simulate、report、next です）。</translation>
    </message>
    <message>
        <source>cannot write to the standard output: %1</source>
        <translation>標準出力に書き込めません: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>「%1」はフォルダーではありません。</translation>
    </message>
</context>
<context>
    <name>NextQuestion</name>
    <message>
        <source>stop %1, rests %2, gold %3, status %4</source>
        <translation>現在地 %1、休み（×）%2、金貨 %3、状態 %4</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>, finishing place %1</source>
        <translation>、ゴール %1着</translation>
    </message>
    <message>
        <source>warning: the last line of &quot;%1&quot; was cut off as it was written (a power cut or a crash) and is left out</source>
        <translation>警告: 「%1」の最後の行は、書き込みの途中で切れていました（停電か異常終了）。この行は使っていません。</translation>
    </message>
    <message>
        <source>note: the game of &quot;%1&quot; ended with the board closed</source>
        <translation>注意: 「%1」のゲームは、ボードを閉じて終わっています。</translation>
    </message>
    <message>
        <source>The next question is %1.</source>
        <translation>次は %1問目です</translation>
    </message>
    <message>
        <source>The teams after the record&apos;s last line, to set with ADJUST (Ctrl+Shift+A):</source>
        <translation>ADJUST（Ctrl+Shift+A）で入れる各チームの値（記録の最後の行のとき）:</translation>
    </message>
    <message>
        <source>ADJUST cannot give back the finishing places: announce them from this record.</source>
        <translation>ゴールの順位は ADJUST では戻せません。順位の発表には、この記録ファイルを使ってください。</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Cards drawn</source>
        <translation>カードを引いた回数</translation>
    </message>
    <message>
        <source>per game</source>
        <translation>1ゲーム平均</translation>
    </message>
    <message>
        <source>share</source>
        <translation>割合</translation>
    </message>
    <message>
        <source>Special stops landed on</source>
        <translation>特別なマスに止まった回数</translation>
    </message>
    <message>
        <source>Questions per game</source>
        <translation>1ゲームあたりの問題数</translation>
    </message>
    <message>
        <source>sat out</source>
        <translation>休み</translation>
    </message>
    <message>
        <source>under a dice status</source>
        <translation>サイコロの状態</translation>
    </message>
    <message>
        <source>team %1</source>
        <translation>チーム%1</translation>
    </message>
    <message>
        <source>%1 games of up to %2 questions: a team buzzes in on %3 % of the questions and answers correctly %4 % of the time (seed %5).</source>
        <translation>最大%2問のゲームを%1回試しました。どこかのチームが解答する確率は1問あたり%3%、正解する確率は%4%です（乱数のシード%5）。</translation>
    </message>
    <message>
        <source>Mean to 90 % count only the games in which the team reached the goal:
one in ten of them had by the question under 10 %, nine in ten by the one under 90 %.</source>
        <translation>平均〜90 % は、チームがゴールしたゲームだけで数えた値です。
10 % の列の問題までに、そのうち10回に1回、90 % の列の問題までに10回に9回、ゴールしています。</translation>
    </message>
    <message>
        <source>Question at the goal</source>
        <translation>何問目でゴールしたか</translation>
    </message>
    <message>
        <source>mean</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>median</source>
        <translation>中央値</translation>
    </message>
    <message>
        <source>not by Q%1</source>
        <translation>%1問までにゴールせず</translation>
    </message>
    <message>
        <source>first team</source>
        <translation>1着のチーム</translation>
    </message>
    <message>
        <source>last team</source>
        <translation>最後のチーム</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <source>cannot write the report: %1</source>
        <translation>レポートを書き出せません: %1</translation>
    </message>
    <message>
        <source>wrote %1</source>
        <translation>書き出しました: %1</translation>
    </message>
    <message>
        <source>warning: the last line of &quot;%1&quot; was cut off as it was written (a power cut or a crash) and is left out of the report</source>
        <translation>警告: 「%1」の最後の行は、書き込みの途中で切れていました（停電か異常終了）。この行は結果のレポートに入れていません。</translation>
    </message>
    <message>
        <source>note: the game of &quot;%1&quot; is not over; the report shows it as it stood at the last line, marked &quot;途中経過&quot; (standings so far)</source>
        <translation>注意: 「%1」のゲームはまだ終わっていません。レポートは最後の行の時点の結果で、「途中経過」と書かれます。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>「%1」はフォルダーではありません。</translation>
    </message>
</context>
</TS>
