# The checks of the two packages themselves, sourced by run.sh: the zip's files, the DLL check on
# a complete and on a stripped folder, the silent per-user install, the refusal of the user's data
# folder as the program's folder (with its reason on the folder page), the upgrade and the
# uninstall, both refused while the game runs, the desktop shortcut the user removed, a second
# install folder, and the uninstall entry.

# The folder that 「すべて展開」 makes for the zip, named after it.
zip_folder_name="Zentorra-$version-windows-x64"

zip_entries() { python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$1"; }
unzip_into() { python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$1" "$2"; }

check_zip_contents() {
    checking "the zip holds the programs, their DLLs and plugins, Qt's Japanese texts, the data, the licences, the guide and the portable marker at its top"
    note "$(basename "$zip"): $(stat -c %s "$zip") bytes; $(basename "$setup"): $(stat -c %s "$setup") bytes"
    local entries wanted missing=()
    entries=$(zip_entries "$zip") || { fail "the zip cannot be read"; return; }
    for wanted in zentorra.exe zentorra_sounds.dll zentorra-course.exe qt.conf portable icdata.csv carddata.csv \
        Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Multimedia.dll Qt6Network.dll Qt6WebSockets.dll \
        Qt6HttpServer.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
        plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
        plugins/multimedia/windowsmediaplugin.dll translations/qtbase_ja.qm LICENSE.txt \
        licenses/LGPL-3.0.txt licenses/GPL-3.0.txt licenses/QT-SOURCE.txt \
        licenses/qt6-websockets.copyright.txt licenses/qt6-httpserver.copyright.txt \
        licenses/qrcodegen.copyright.txt README.ja.html README.html; do
        grep -qxF "$wanted" <<<"$entries" || missing+=("$wanted")
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        pass "$(wc -l <<<"$entries") files, the programs at the top"
    else
        fail "the zip lacks ${missing[*]} at its top"
    fi
    # 「すべて展開」 makes a folder named after the zip: a single folder at the zip's top would
    # be a folder inside it.
    local tops
    tops=$(sed 's|/.*||' <<<"$entries" | sort -u)
    if [ "$(wc -l <<<"$tops")" -eq 1 ]; then
        fail "everything in the zip is inside one folder, $tops"
    else
        pass "「すべて展開」 gives one folder, $zip_folder_name, with zentorra.exe in it"
    fi
    # Plugins the game never loads: image formats (the pictures are PNG, read by Qt Gui itself)
    # and TLS backends.
    local unneeded
    unneeded=$(grep -E '^plugins/(imageformats|tls|iconengines|generic|networkinformation)/' <<<"$entries")
    if [ -z "$unneeded" ]; then
        pass "no image format, icon engine or TLS plugin"
    else
        fail "the zip ships plugins the game does not load: $(tr '\n' ' ' <<<"$unneeded")"
    fi

    local folder="$work/zip-check/$zip_folder_name"
    unzip_into "$zip" "$folder"
    if grep -q 'qtbase_ja\|Translations' "$folder/qt.conf" 2>/dev/null &&
        grep -q $'\r$' "$folder/LICENSE.txt"; then
        pass "qt.conf names the translations; the licences have CR LF line ends"
    else
        fail "qt.conf or the licence's line ends are not as they should be"
    fi
    # The note on Qt's source names every source package in the version the build used
    # (tools/windows/qt-sources.txt) and the archive of them published beside the packages, and
    # promises nothing by mail.
    local source_note="$folder/licenses/QT-SOURCE.txt" package package_version unnamed=()
    while read -r package package_version; do
        grep -q "$package *$package_version" "$source_note" || unnamed+=("$package $package_version")
    done < <(grep -v '^#' "$repo/tools/windows/qt-sources.txt")
    if [ "${#unnamed[@]}" -eq 0 ] && grep -q "Zentorra-$version-windows-sources.tar" "$source_note" &&
        ! grep -q '@' "$source_note"; then
        pass "the note on Qt's source names its packages and versions and Zentorra-$version-windows-sources.tar"
    else
        fail "the note on Qt's source lacks ${unnamed[*]:-no package}, or the sources' archive, or offers a mail address"
    fi
    if grep -q '<h1>' "$folder/README.ja.html" && grep -q 'charset="utf-8"' "$folder/README.ja.html" &&
        grep -q 'キー操作' "$folder/README.ja.html" && grep -q '<h2>Install</h2>' "$folder/README.html"; then
        pass "the guide and the README are HTML pages in UTF-8 with their headings"
    else
        fail "the guide or the README is not a readable HTML page"
    fi
    local picture broken=0
    for picture in $(grep -oh 'src="[^"]*"' "$folder/README.ja.html" "$folder/README.html" |
        sed 's/src="//; s/"$//'); do
        [ -f "$folder/$picture" ] || { fail "the guides show $picture, which the zip lacks"; broken=1; }
    done
    [ "$broken" -eq 0 ] && pass "every picture the guides show is in the zip"
}

check_stripped_zip_is_found() {
    checking "every DLL the programs and plugins import is in the zip or part of Windows, and a stripped zip is found out"
    local folder="$work/zip-check/$zip_folder_name" stripped="$work/stripped" report
    if report=$(bash "$repo/packaging/windows/check-imports.sh" "$folder"); then
        pass "$report"
    else
        fail "the zip lacks DLLs: $report"
    fi
    rm -rf "$stripped"
    cp -r "$folder" "$stripped"
    rm "$stripped/Qt6Gui.dll" "$stripped/libwinpthread-1.dll"
    if report=$(bash "$repo/packaging/windows/check-imports.sh" "$stripped"); then
        fail "the check passed a folder without Qt6Gui.dll and libwinpthread-1.dll"
    elif grep -q 'missing: Qt6Gui.dll, imported by zentorra.exe' <<<"$report" &&
        grep -q 'missing: libwinpthread-1.dll' <<<"$report"; then
        pass "without Qt6Gui.dll and libwinpthread-1.dll the check fails and names them with their importers"
    else
        fail "the check failed on the stripped folder without naming what is missing: $report"
    fi
}

unpack_zip() {
    # As a quiz master would: unpacked on the desktop into a folder of Japanese name with a space.
    zip_parent="$profile/Desktop/クイズ 大会"
    mkdir -p "$zip_parent"
    zip_program_folder="$zip_parent/$zip_folder_name"
    unzip_into "$zip" "$zip_program_folder"
}

install_folder() { echo "$profile/AppData/Local/Programs/Zentorra"; }
start_menu_link() { echo "$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zentorra.lnk"; }
desktop_link() { echo "$profile/Desktop/Zentorra.lnk"; }
uninstall_key='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zentorra'

# Whether a shortcut holds every one of the texts: link_holds LINK TEXT...; a shortcut keeps its
# target and arguments in UTF-16, and its target's path in the code page too.
link_holds() {
    python3 - "$@" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
found = lambda text: any(text.encode(code) in data for code in ("utf-16-le", "utf-8", "cp932"))
sys.exit(0 if all(found(text) for text in sys.argv[2:]) else 1)
EOF
}

# Whether a shortcut runs zentorra.exe with --documents.
link_runs_documents() { link_holds "$1" --documents zentorra.exe; }

run_setup() { timeout 240 wine "$setup" "$@" >>"$work/setup.log" 2>&1; }

check_silent_install() {
    checking "the installer, run silently (/S) by a user without administrator rights, installs into %LOCALAPPDATA%\\Programs\\Zentorra"
    local folder status
    folder=$(install_folder)
    run_setup /S
    status=$?
    timeout 60 wineserver -w
    [ "$status" -eq 0 ] && pass "setup.exe /S ended with status 0" || fail "setup.exe /S ended with status $status"
    local missing=() wanted
    for wanted in zentorra.exe zentorra-course.exe uninstall.exe Qt6Core.dll qt.conf icdata.csv \
        carddata.csv plugins/platforms/qwindows.dll translations/qtbase_ja.qm README.ja.html; do
        [ -f "$folder/$wanted" ] || missing+=("$wanted")
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        pass "installed in $(windows_path "$folder")"
    else
        fail "the install lacks ${missing[*]} in $folder"
    fi
    [ -e "$folder/portable" ] && fail "the installed program has the zip's portable marker"
    if [ -f "$(start_menu_link)" ] && link_runs_documents "$(start_menu_link)"; then
        pass "the Start-menu entry runs zentorra.exe --documents"
    else
        fail "no Start-menu entry running zentorra.exe --documents"
    fi
    if [ -f "$(desktop_link)" ] && link_runs_documents "$(desktop_link)"; then
        pass "the desktop shortcut runs zentorra.exe --documents"
    else
        fail "no desktop shortcut running zentorra.exe --documents"
    fi
    if grep -q "^\[$uninstall_key\]" "$WINEPREFIX/user.reg" &&
        ! grep -q "^\[$uninstall_key\]" "$WINEPREFIX/system.reg"; then
        pass "the uninstaller is registered for this user only (HKEY_CURRENT_USER)"
    else
        fail "the uninstaller is not registered under HKEY_CURRENT_USER alone"
    fi
}

check_installer_refuses_data_folder() {
    checking "the installer refuses the user's Documents\\Zentorra as the program's folder"
    local documents="$profile/Documents/Zentorra" status
    # The installer takes /D= only unquoted, as the last word of its command line: cmd passes it so.
    timeout 240 wine cmd /c "$(windows_path "$setup") /S /D=$(windows_path "$profile/Documents")\\Zentorra" \
        >>"$work/setup.log" 2>&1
    status=$?
    timeout 60 wineserver -w
    if [ "$status" -ne 0 ] && [ ! -e "$documents/zentorra.exe" ]; then
        pass "refused with status $status, nothing installed there"
    else
        fail "the installer took Documents\\Zentorra (status $status)"
    fi
    # An extracted zip holds the quiz master's own course beside its program.
    local unpacked="$profile/Documents/大会 USB" course
    rm -rf "$unpacked" && mkdir -p "$unpacked"
    unpacked="$unpacked/$zip_folder_name"
    unzip_into "$zip" "$unpacked" || { fail "the zip could not be extracted"; return; }
    printf 'own course\r\n' >"$unpacked/icdata.csv"
    course=$(md5sum <"$unpacked/icdata.csv")
    timeout 240 wine cmd /c "$(windows_path "$setup") /S /D=$(windows_path "$unpacked")" \
        >>"$work/setup.log" 2>&1
    status=$?
    timeout 60 wineserver -w
    if [ "$status" -ne 0 ] && [ "$(md5sum <"$unpacked/icdata.csv")" = "$course" ] &&
        [ ! -e "$unpacked/uninstall.exe" ]; then
        pass "an extracted zip is refused too (status $status), its course as it was"
    else
        fail "the installer took an extracted zip's folder (status $status)"
    fi
    rm -rf "$profile/Documents/大会 USB"
}

# The files of a folder with their checksums, to see that nothing changed them.
fingerprint() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r md5sum); }

check_upgrade_and_uninstall() {
    checking "an upgrade and an uninstall leave the user's Documents\\Zentorra as it is"
    local documents="$profile/Documents/Zentorra" folder before status
    folder=$(install_folder)
    mkdir -p "$documents"
    [ -f "$documents/icdata.csv" ] || cp "$repo/data/icdata.csv" "$repo/data/carddata.csv" "$documents/"
    # The quiz master's own course: an edited stop name, and a file of their own.
    printf 'edited by the quiz master\r\n' >>"$documents/icdata.csv"
    printf 'memo\r\n' >"$documents/メモ.txt"
    before=$(fingerprint "$documents")
    run_setup /S
    status=$?
    timeout 60 wineserver -w
    if [ "$status" -eq 0 ] && [ -f "$folder/zentorra.exe" ] && [ "$(fingerprint "$documents")" = "$before" ]; then
        pass "installing again over the install changed nothing in Documents\\Zentorra"
    else
        fail "the upgrade failed (status $status) or changed Documents\\Zentorra"
    fi
    # The earlier version's uninstaller ran first: what it removed, the upgrade made again.
    if [ -f "$folder/uninstall.exe" ] && [ -f "$(start_menu_link)" ] && [ -f "$(desktop_link)" ] &&
        grep -q "^\[$uninstall_key\]" "$WINEPREFIX/user.reg"; then
        pass "after the upgrade the uninstaller, the shortcuts and the registry entry are there"
    else
        fail "the upgrade lost the uninstaller, a shortcut or the registry entry"
    fi
    [ -f "$folder/uninstall.exe" ] || { fail "no uninstaller in $folder"; return; }
    timeout 120 wine "$folder/uninstall.exe" /S >>"$work/setup.log" 2>&1
    # The uninstaller runs on from a copy of itself, so its end is seen in the folder.
    wait_for 60 '[ ! -e "$folder" ]'
    timeout 60 wineserver -w
    if [ ! -e "$folder" ]; then
        pass "the uninstall removed $(windows_path "$folder")"
    else
        fail "the uninstall left $(find "$folder" | head -n 5 | tr '\n' ' ')"
    fi
    if [ ! -e "$(start_menu_link)" ] && [ ! -e "$(desktop_link)" ] &&
        ! grep -q "^\[$uninstall_key\]" "$WINEPREFIX/user.reg"; then
        pass "the uninstall removed the shortcuts and its registry entry"
    else
        fail "the uninstall left a shortcut or its registry entry"
    fi
    if [ "$(fingerprint "$documents")" = "$before" ]; then
        pass "Documents\\Zentorra is as the quiz master left it"
    else
        fail "the uninstall changed Documents\\Zentorra"
    fi
}

check_course_tool() {
    checking "zentorra-course.exe from the zip checks a course in a folder of Japanese name"
    local output status
    output=$(timeout 120 wine "$zip_program_folder/zentorra-course.exe" --version 2>&1 | tr -d '\r')
    if grep -q "$version" <<<"$output"; then
        pass "--version: $output"
    else
        fail "--version printed: $output"
    fi
    output=$(timeout 120 wine "$zip_program_folder/zentorra-course.exe" check \
        "$(windows_path "$zip_program_folder")" 2>&1)
    status=$?
    output=$(tr -d '\r' <<<"$output")
    if [ "$status" -eq 0 ] && [ -n "$output" ]; then
        pass "check ended with status 0: $(head -n 1 <<<"$output")"
    else
        fail "check ended with status $status: $(head -n 3 <<<"$output")"
    fi
}

# zentorra-course.exe report on the record the zip's game wrote in its folder (a Japanese name
# with a space): the PNG, the HTML table and a PDF whose Japanese text has a Japanese font, so
# that it does not come out as boxes.
check_report_tool() {
    checking "zentorra-course.exe report on the record of the zip's game"
    local records record output status base
    records=("$zip_program_folder"/zentorra-*.csv)
    record=${records[0]}
    [ -f "$record" ] || { fail "the zip's game left no record in its folder"; return; }
    output=$(timeout 180 wine "$zip_program_folder/zentorra-course.exe" report \
        "$(windows_path "$record")" 2>&1)
    status=$?
    output=$(tr -d '\r' <<<"$output")
    base=${record%.csv}
    if [ "$status" -ne 0 ]; then
        fail "report ended with status $status: $(head -n 3 <<<"$output")"
        return
    fi
    pass "report ended with status 0: $(grep -c . <<<"$output") lines, $(head -n 1 <<<"$output")"
    [ "$(head -c 8 "$base-results.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] &&
        pass "the results' PNG: $(identify -format '%w x %h' "$base-results.png")" ||
        fail "no PNG of the results"
    grep -q '<table' "$base-report.html" && grep -q '開始' "$base-report.html" &&
        pass "the HTML report has its table of every line" || fail "the HTML report has no table"
    local fonts text
    fonts=$(pdffonts "$base-report.pdf" 2>/dev/null | tail -n +3)
    text=$(pdftotext "$base-report.pdf" - 2>/dev/null)
    if grep -q '途中経過' <<<"$text" && grep -qi 'gothic\|ipa\|meiryo\|yu ' <<<"$fonts"; then
        pass "the PDF ($(stat -c %s "$base-report.pdf") bytes) says 途中経過 in $(awk '{print $1}' <<<"$fonts" | sort -u | tr '\n' ' ')"
    else
        fail "the PDF's text or fonts are not Japanese: $(head -c 200 <<<"$text") / $fonts"
    fi
}

# The file properties Explorer shows: the programs' and the installer's version resources.
check_version_resources() {
    checking "the programs and the installer name Zentorra $version in their file properties"
    local program properties
    for program in "$zip_program_folder/zentorra.exe" "$zip_program_folder/zentorra-course.exe" "$setup"; do
        properties=$(python3 "$here/version_info.py" "$program")
        if [ -z "$properties" ]; then
            if [ "$program" = "$setup" ]; then
                fail "the installer has no version resource"
            else
                skip "$(basename "$program") has no version resource yet"
            fi
        elif grep -q '^ProductName=Zentorra' <<<"$properties" &&
            grep -q "^FileVersion=$version" <<<"$properties"; then
            pass "$(basename "$program"): $(tr '\n' ';' <<<"$properties")"
        else
            fail "$(basename "$program") does not name Zentorra $version: $(tr '\n' ';' <<<"$properties")"
        fi
    done
}

# A value of the uninstall entry, as Wine keeps it in user.reg: uninstall_value NAME.
uninstall_value() {
    python3 - "$WINEPREFIX/user.reg" "$1" <<'PYTHON'
import re, sys
section = None
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    line = line.rstrip("\n")
    if line.startswith("["):
        section = line.split("]")[0][1:]
    elif section == r"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zentorra":
        match = re.match(r'^"%s"="(.*)"$' % re.escape(sys.argv[2]), line)
        if match:
            # Wine writes a backslash and a quote escaped, and any other character but ASCII as
            # \x with its UTF-16 code in hexadecimal.
            unescape = lambda m: chr(int(m.group(1), 16)) if m.group(1) else m.group(2)
            print(re.sub(r'\\x([0-9a-fA-F]{1,4})|\\(.)', unescape, match.group(1)))
PYTHON
}

# Runs the installer silently into a folder: install_into FOLDER; its status is the installer's.
install_into() {
    # The installer takes /D= only unquoted, as the last word of its command line.
    timeout 240 wine cmd /c "$(windows_path "$setup") /S /D=$(windows_path "$1")" \
        >>"$work/setup.log" 2>&1
    local status=$?
    timeout 60 wineserver -w
    return "$status"
}

check_installer_upgrades() {
    local folder
    folder=$(install_folder)
    checking "a fresh install lists itself in the Windows list of apps as Zentorra, without a version"
    run_setup /S
    timeout 60 wineserver -w
    local display
    display=$(uninstall_value DisplayName)
    if [ "$display" = Zentorra ] && [ "$(uninstall_value DisplayVersion)" = "$version" ]; then
        pass "DisplayName \"$display\", DisplayVersion \"$version\""
    else
        fail "DisplayName \"$display\", DisplayVersion \"$(uninstall_value DisplayVersion)\""
    fi
    check_refused_while_running "$folder"
    check_removed_shortcut_stays_removed
    check_second_folder "$folder"
}

# The installed game runs (in Documents\Zentorra, as the Start menu starts it): neither an upgrade
# nor an uninstall may go on, and both may once it has ended.
check_refused_while_running() {
    local folder=$1 game board= status before
    checking "an upgrade and an uninstall are refused while the installed game runs"
    mkdir -p "$profile/Documents/Zentorra"
    start_windows_game running-installed "$folder/zentorra.exe" "$profile/Documents/Zentorra" --documents
    game=$game_pid
    # The earlier checks leave the quiz master's edited course there: the game may open with a
    # message about it instead of its board. Either window says that it runs.
    if ! wait_for "$start_seconds" \
        'board=$(window_named "$board_name" || other_windows | head -n 1); [ -n "$board" ]'; then
        fail "the installed game showed no window within $start_seconds s"
        end_game "$game"
        return
    fi
    note "the game runs, showing \"$(xdotool getwindowname "$board" 2>/dev/null)\""
    before=$(fingerprint "$folder")
    run_setup /S
    status=$?
    if [ "$status" -eq 3 ] && [ "$(fingerprint "$folder")" = "$before" ]; then
        pass "setup.exe /S gave up with status 3 and changed nothing in the program's folder"
    else
        fail "setup.exe /S ended with status $status while the game ran (the folder changed: $([ "$(fingerprint "$folder")" = "$before" ] && echo no || echo yes))"
    fi
    timeout 120 wine "$folder/uninstall.exe" /S >>"$work/setup.log" 2>&1
    # The uninstaller goes on in a copy of itself: it has had its time once Wine is idle again
    # but for the game.
    sleep 10
    if [ "$(fingerprint "$folder")" = "$before" ] && kill -0 "$game" 2>/dev/null; then
        pass "uninstall.exe /S left the folder as it was and the game running"
    else
        fail "uninstall.exe /S removed files while the game ran"
    fi
    check_uninstall_retry "$folder" "$game"
    run_setup /S
    status=$?
    timeout 60 wineserver -w
    if [ "$status" -eq 0 ] && [ -f "$folder/uninstall.exe" ]; then
        pass "once the game has ended, the same upgrade goes through"
    else
        fail "after the game ended, setup.exe /S ended with status $status"
    fi
}

# Started by hand while the game runs, the uninstaller says so and offers 再試行: pressed after
# the game has ended, it goes on to its confirmation page. Ends the game.
check_uninstall_retry() {
    local folder=$1 game=$2 title="Zentorra $version" box= page=
    (exec wine "$folder/uninstall.exe" >>"$work/setup.log" 2>&1) &
    started_pids+=("$!")
    if ! wait_for "$window_seconds" 'box=$(windows_titled "$title" | head -n 1); [ -n "$box" ]'; then
        fail "the uninstaller started by hand showed no message while the game ran"
        end_game "$game"
        return
    fi
    grab "$box" "$work/uninstall-running.png"
    note "the message: $(window_size "$box") ($(identify -format %k "$work/uninstall-running.png" 2>/dev/null) colours)"
    [ -f "$folder/zentorra.exe" ] || fail "the uninstaller removed files before its message"
    end_game "$game"
    sleep 1
    press "$box" Return
    if wait_for "$window_seconds" 'page=$(windows_titled "$title" | grep -vx "$box" | head -n 1); [ -n "$page" ]'; then
        pass "its message while the game ran, then 再試行 after the game ended opens the confirmation page ($(window_size "$page"))"
    else
        fail "再試行 after the game ended did not go on to the uninstaller's page"
    fi
    [ -f "$folder/zentorra.exe" ] || fail "the uninstaller removed files before it was confirmed"
    # The uninstaller runs on from a copy of itself: only ending Wine's processes ends it.
    timeout 30 wineserver -k 2>/dev/null
    timeout 30 wineserver -w 2>/dev/null
}

check_removed_shortcut_stays_removed() {
    checking "a silent upgrade does not bring back the desktop shortcut the user removed"
    [ -f "$(desktop_link)" ] || { fail "the install made no desktop shortcut to remove"; return; }
    rm "$(desktop_link)"
    run_setup /S
    local status=$?
    timeout 60 wineserver -w
    if [ "$status" -eq 0 ] && [ ! -e "$(desktop_link)" ] && [ -f "$(start_menu_link)" ]; then
        pass "after setup.exe /S: no desktop shortcut, the Start-menu entry there"
    else
        fail "setup.exe /S (status $status) made the desktop shortcut again or lost the Start-menu entry"
    fi
}

# An install into another folder moves the installation there: the first folder is uninstalled,
# not left behind without an entry in the Windows list; a file of the user's in it stays.
check_second_folder() {
    local first=$1 second="$profile/AppData/Local/ゲーム 用/Zentorra" status
    checking "an install into a second folder removes the first one cleanly"
    printf 'memo\r\n' >"$first/メモ.txt"
    install_into "$second"
    status=$?
    local left
    left=$(cd "$first" 2>/dev/null && find . -type f ! -name 'メモ.txt' | head -n 5 | tr '\n' ' ')
    if [ "$status" -eq 0 ] && [ -f "$second/zentorra.exe" ] && [ -z "$left" ] &&
        [ -f "$first/メモ.txt" ]; then
        pass "installed in $(windows_path "$second"); the first folder keeps only the user's メモ.txt"
    else
        fail "status $status; the first folder still holds: ${left:-nothing}; the second has zentorra.exe: $([ -f "$second/zentorra.exe" ] && echo yes || echo no)"
    fi
    local location
    location=$(uninstall_value InstallLocation)
    if [ "$location" = "$(windows_path "$second")" ] && link_runs_documents "$(start_menu_link)" &&
        link_holds "$(start_menu_link)" "$(basename "$(dirname "$second")")"; then
        pass "the uninstall entry and the Start-menu entry name the second folder"
    else
        fail "the uninstall entry names \"$location\", or the Start-menu entry does not run the second folder's game"
    fi
    timeout 120 wine "$second/uninstall.exe" /S >>"$work/setup.log" 2>&1
    wait_for 60 '[ ! -e "$second" ]'
    timeout 60 wineserver -w
    rm -rf "$first" "$(dirname "$second")"
    if [ -z "$(uninstall_value InstallLocation)" ]; then
        pass "its uninstall leaves no entry behind"
    else
        fail "after the uninstall the entry still names $(uninstall_value InstallLocation)"
    fi
}

# The visible windows whose name begins with TITLE, one id a line: the installer's pages after the
# first add to the title.
windows_titled() { xdotool search --onlyvisible --name "^$1" 2>/dev/null; }

# On the folder page, 次へ on a refused folder says why in a message, over the page, and the page
# stays; 次へ is never just greyed out.
check_refused_folder_says_why() {
    checking "the installer's folder page says why it refuses Documents\\Zentorra"
    local title="Zentorra $version セットアップ" installer pages= box= status
    # /D= fills the folder page; the pages before it are passed with Enter (次へ).
    (exec wine cmd /c "$(windows_path "$setup") /D=$(windows_path "$profile/Documents")\\Zentorra" \
        >>"$work/setup.log" 2>&1) &
    installer=$!
    started_pids+=("$installer")
    local page
    for page in welcome components folder; do
        if ! wait_for "$window_seconds" 'pages=$(windows_titled "$title" | head -n 1); [ -n "$pages" ]'; then
            fail "no installer window on the $page page"
            end_game "$installer"
            return
        fi
        sleep 1
        press "$pages" Return
    done
    if wait_for "$window_seconds" '[ "$(windows_titled "$title" | wc -l)" -ge 2 ]'; then
        for box in $(windows_titled "$title"); do
            [ "$box" = "$pages" ] || break
        done
        grab "$box" "$work/refused-folder.png"
        local colours size
        colours=$(identify -format %k "$work/refused-folder.png" 2>/dev/null)
        size=$(identify -format '%w x %h' "$work/refused-folder.png" 2>/dev/null)
        if [ "${colours:-0}" -gt 8 ]; then
            pass "a message box ($size, $colours colours of text and icon) over the folder page"
        else
            fail "the message box shows nothing ($size, ${colours:-no} colours)"
        fi
        press "$box" Return
        if wait_for "$window_seconds" '[ "$(windows_titled "$title" | wc -l)" -eq 1 ]' &&
            [ ! -e "$profile/Documents/Zentorra/zentorra.exe" ]; then
            pass "after OK the folder page is there again and nothing was installed"
        else
            fail "after OK the installer went on or left no page"
        fi
    else
        fail "次へ on Documents\\Zentorra showed no message"
    fi
    end_game "$installer"
    timeout 30 wineserver -k 2>/dev/null
    timeout 30 wineserver -w 2>/dev/null
}

# The archive of Qt's sources to publish beside the packages (make windows-sources): every source
# package of tools/windows/qt-sources.txt unpacks from it alone (dpkg-source checks each file
# against its .dsc), beside the scripts that build Qt from them and the README of the steps.
check_sources_archive() {
    checking "the archive of Qt's sources holds every source package the build used, complete, and the scripts"
    local archive="$build/packages/Zentorra-$version-windows-sources.tar"
    [ -f "$archive" ] || { skip "no $(basename "$archive"): make windows-sources makes it"; return; }
    local unpacked="$work/sources" top package package_version broken=()
    rm -rf "$unpacked" && mkdir -p "$unpacked"
    tar -xf "$archive" -C "$unpacked" || { fail "$(basename "$archive") cannot be unpacked"; return; }
    top="$unpacked/Zentorra-$version-windows-sources"
    while read -r package package_version; do
        (cd "$unpacked" && dpkg-source -x "$top/debian-sources/${package}_${package_version#*:}.dsc" \
            "$package" >/dev/null 2>&1) || broken+=("$package $package_version")
        rm -rf "${unpacked:?}/$package"
    done < <(grep -v '^#' "$repo/tools/windows/qt-sources.txt")
    if [ "${#broken[@]}" -eq 0 ]; then
        pass "every source package unpacks: $(grep -vc '^#' "$repo/tools/windows/qt-sources.txt") of them, $(stat -c %s "$archive") bytes"
    else
        fail "these do not unpack from the archive: ${broken[*]}"
    fi
    if [ -f "$top/zentorra/tools/windows/qt.sh" ] && [ -f "$top/zentorra/cmake/mingw-w64-x86_64.cmake" ] &&
        grep -q ZENTORRA_WINDOWS_QT_SOURCES "$top/README.txt"; then
        pass "with the build scripts and the README of the steps"
    else
        fail "the build scripts or the README are missing"
    fi
}
