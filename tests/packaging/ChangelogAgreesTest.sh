#!/usr/bin/env bash
# The latest entry of debian/changelog names the version and the release day that the project's
# CMakeLists.txt sets: ChangelogAgreesTest.sh CHANGELOG VERSION YYYY-MM-DD. The package's version
# is the release's with a Debian revision after it (1.99-1): the release is the part before the
# last hyphen, after an epoch.
set -u
changelog=$1 version=$2 date=$3
status=0
logged_version=$(dpkg-parsechangelog -l "$changelog" -SVersion) || exit 1
case "$logged_version" in
*-*) ;;
*)
    echo "FAIL: the changelog's version $logged_version has no Debian revision"
    exit 1
    ;;
esac
logged_version=${logged_version#*:}
logged_version=${logged_version%-*}
logged_time=$(dpkg-parsechangelog -l "$changelog" -STimestamp) || exit 1
logged_date=$(date -u -d "@$logged_time" +%F)
if [ "$logged_version" != "$version" ]; then
    echo "FAIL: the changelog's version is $logged_version, the project's $version"
    status=1
fi
if [ "$logged_date" != "$date" ]; then
    echo "FAIL: the changelog's latest entry is of $logged_date, the project's release of $date"
    status=1
fi
[ "$status" -eq 0 ] && echo "ok: version $version of $date in both"
exit "$status"
