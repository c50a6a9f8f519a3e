#!/usr/bin/env bash
# The programs' Japanese texts use one word for one thing, and the plainer of two phrasings: マス
# for a stop of the course, 略称 for its short text, カードの名前 for a card's name, フォルダー with
# its long mark, 遅れて押したチーム for the keys after the first buzz, 状態 for a die's status,
# a data file's fields by their names, the folder of the record rather than its side, and the
# guide's instructions as requests. Fails, naming the lines and the word to use, when an older
# word comes back into the translations, the messages of the data files, the folder's lock, the
# backup and the record, the console, the help, the buzzer check, the phones' page, the results,
# the installer or the guide.
set -uo pipefail
root=$1
files=("$root/start/translations/zentorra_ja.ts" "$root/course/translations/zentorra-course_ja.ts"
       "$root/cli/translations/zentorra-cli_ja.ts"
       "$root/files/DataFiles.cpp" "$root/record/TeamNames.cpp" "$root/files/BoundedRead.cpp"
       "$root/files/FolderLock.cpp" "$root/rules/GameBackup.cpp" "$root/rules/GameRecording.cpp"
       "$root/app/StartFolder.cpp" "$root/console/BoardKeys.cpp" "$root/console/ConsolePanel.cpp"
       "$root/results/ResultsChart.cpp" "$root/results/ResultsPicture.cpp"
       "$root/results/ReportTable.cpp" "$root/packaging/windows/zentorra.nsi"
       "$root/packaging/windows/portable" "$root/packaging/io.github.zentorra.Zentorra.metainfo.xml"
       "$root/windows/frmHelp.cpp" "$root/windows/frmBuzzerCheck.cpp" "$root/windows/frmJoinCode.cpp"
       "$root/console/PhoneDesk.cpp" "$root/phones/BuzzerServer.cpp" "$root/phones/page/index.html"
       "$root/phones/page/page.js" "$root/phones/page/refused.html"
       "$root/README.ja.md")
# An older word (an extended regular expression) and the word to write instead. タイトルバー, a
# window's title bar, keeps its word.
pairs=(
    '停留所|ラベル|タイトル([^バ]|$)|フォルダ([^ー]|$)=マス、略称、カードの名前、フォルダー'
    'あとから届いたキー|あと: =遅れて押したチーム'
    '特殊なサイコロ=サイコロの状態'
    '番目の項目=項目の名前（種類、しきい値）'
    '"は範囲の外です。"=「…」は使えません。'
    'で始まっています=チーム名の先頭に = + - @ は使えません'
    'このユーザーのために=現在のユーザー用に'
    'ゲーム中を示す=ゲームが動いていることを示す'
    '間違いらしい=誤りと思われる'
    '起動しないほど|起動できない誤り=ゲームが起動できなくなる誤り'
    '日本語版の Windows=日本語版 Windows'
    '記録ファイルの隣|記録の隣=記録ファイルと同じフォルダー'
    'SmartScreen の警告=「Windows によって PC が保護されました」の警告'
    'の2つの形=2種類'
    '直接直す=直接修正する'
    '入れません。\*\*|足しません。\*\*=入れないでください、追加しないでください'
    'このヘルプを開く=ヘルプを開く'
    '[A-D]チーム=チームA〜D'
    'ボタン確認|チェック中と=早押しチェック中'
    'QRコード=QR コード'
)
status=0
for pair in "${pairs[@]}"; do
    older=${pair%%=*}
    newer=${pair#*=}
    if grep -nE "$older" "${files[@]}"; then
        echo "older words found above: write $newer" >&2
        status=1
    fi
done
exit $status
