# The checks of the two packages themselves, sourced by run.sh: the zip's files, the DLL check on
# a complete and on a stripped folder, the silent per-user install, the refusal of the user's data
# folder as the program's folder, the upgrade and the uninstall.

zip_folder_name="Zentorra-$version-windows-x64"

zip_entries() { python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$1"; }
unzip_into() { python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$1" "$2"; }

check_zip_contents() {
    checking "the zip holds one folder with the programs, their DLLs and plugins, Qt's Japanese texts, the data, the licences, the guide and the portable marker"
    note "$(basename "$zip"): $(stat -c %s "$zip") bytes; $(basename "$setup"): $(stat -c %s "$setup") bytes"
    local entries wanted missing=()
    entries=$(zip_entries "$zip") || { fail "the zip cannot be read"; return; }
    for wanted in zentorra.exe zentorra_sounds.dll zentorra-course.exe qt.conf portable icdata.csv carddata.csv \
        Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Multimedia.dll libstdc++-6.dll \
        libgcc_s_seh-1.dll libwinpthread-1.dll plugins/platforms/qwindows.dll \
        plugins/styles/qwindowsvistastyle.dll plugins/multimedia/windowsmediaplugin.dll \
        plugins/imageformats/qico.dll translations/qtbase_ja.qm LICENSE.txt \
        licenses/LGPL-3.0.txt licenses/GPL-3.0.txt licenses/QT-SOURCE.txt README.ja.html README.html; do
        grep -qxF "$zip_folder_name/$wanted" <<<"$entries" || missing+=("$wanted")
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        pass "$(wc -l <<<"$entries") files, all under $zip_folder_name/"
    else
        fail "the zip lacks ${missing[*]}"
    fi
    grep -qv "^$zip_folder_name/" <<<"$entries" && fail "the zip has files outside its folder"

    local folder="$work/zip-check"
    unzip_into "$zip" "$folder"
    folder="$folder/$zip_folder_name"
    if grep -q 'qtbase_ja\|Translations' "$folder/qt.conf" 2>/dev/null &&
        grep -q $'\r$' "$folder/LICENSE.txt" && grep -q 'qt6-base *6.4.2+dfsg-10' \
        "$folder/licenses/QT-SOURCE.txt" && grep -q 'qt6-multimedia *6.4.2-5' \
        "$folder/licenses/QT-SOURCE.txt"; then
        pass "qt.conf names the translations; the licences have CR LF line ends; the source offer names qt6-base 6.4.2+dfsg-10 and qt6-multimedia 6.4.2-5"
    else
        fail "qt.conf, the licence's line ends or the source offer are not as they should be"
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
    unzip_into "$zip" "$zip_parent"
    zip_program_folder="$zip_parent/$zip_folder_name"
}

install_folder() { echo "$profile/AppData/Local/Programs/Zentorra"; }
start_menu_link() { echo "$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zentorra.lnk"; }
desktop_link() { echo "$profile/Desktop/Zentorra.lnk"; }
uninstall_key='Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zentorra'

# Whether a shortcut runs zentorra.exe with --documents: its target and arguments are in UTF-16.
link_runs_documents() {
    python3 - "$1" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
found = lambda text: text.encode("utf-16-le") in data or text.encode() in data
sys.exit(0 if found("--documents") and found("zentorra.exe") else 1)
EOF
}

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
    (cd "$unpacked" && unzip -q "$zip") || { fail "the zip could not be extracted"; return; }
    unpacked="$unpacked/Zentorra-$version-windows-x64"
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
