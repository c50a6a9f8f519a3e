#!/usr/bin/env bash
# Fetches the newest lintian that Debian 12 can run, when bookworm-backports carries one newer
# than the installed lintian: unpacked into FOLDER, not installed, from the machine's own Debian
# mirror through a list of its own that leaves the system's apt settings untouched. Prints the
# path of the unpacked lintian, or nothing when there is none newer (saying why on standard
# error); a lintian that does not start on this machine counts as none.
#   bash tools/backports-lintian.sh FOLDER [SUITE]      (default bookworm-backports)
set -euo pipefail
into=$(realpath -m "$1")
suite=${2:-bookworm-backports}
note() { echo "$*" >&2; }

installed=$(dpkg-query -W -f='${Version}' lintian)
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' |
    grep -m 1 -E '/debian/?$' || true)
[ -n "$mirror" ] || { note "no Debian mirror among apt's sources: the stock lintian only"; exit 0; }

rm -rf "$into"
mkdir -p "$into/lists/partial" "$into/archives/partial"
printf 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' \
    "$mirror" "$suite" > "$into/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$into/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$into/lists" -o "Dir::Cache=$into" -o "Dir::Cache::archives=$into/archives"
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
if ! apt-get "${apt_options[@]}" -q update > "$into/update.log" 2>&1; then
    note "$suite cannot be reached at $mirror: the stock lintian $installed only"
    exit 0
fi
offered=$(apt-cache "${apt_options[@]}" show lintian 2>/dev/null |
    sed -n 's/^Version: //p' | sort -V | tail -n 1)
if [ -z "$offered" ] || ! dpkg --compare-versions "$offered" gt "$installed"; then
    note "$suite has no lintian newer than the stock $installed: the stock lintian only"
    exit 0
fi
(cd "$into" && apt-get "${apt_options[@]}" -q download "lintian=$offered" > download.log 2>&1)
dpkg-deb -x "$into"/lintian_*.deb "$into/root"
lintian="$into/root/usr/share/lintian/bin/lintian"
if ! "$lintian" --version > "$into/version.log" 2>&1; then
    note "lintian $offered of $suite does not start on this machine: the stock lintian only"
    sed 's/^/  /' "$into/version.log" >&2
    exit 0
fi
echo "$lintian"
