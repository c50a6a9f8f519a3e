#!/usr/bin/env bash
# Makes the release tarball zentorra-VERSION.tar.xz of the sources: every file git knows or
# would add (a build folder is ignored), under the one folder zentorra-VERSION/, without
# debian/, which the Debian package carries apart from the release. The same tree gives the
# same bytes: the files are sorted, owned by no one, and dated by the release day set in
# CMakeLists.txt. Run it in a clean checkout of the release's tag to publish a release.
#   bash tools/make-dist.sh [FOLDER]      (default: the current folder) prints the tarball's path
set -euo pipefail
into=$(realpath -m "${1:-.}")
cd "$(dirname "$0")/.."

setting() {
    sed -n "$1" CMakeLists.txt | head -n 1
}
version=$(setting 's/^project(Zentorra VERSION \([0-9.]*\) .*/\1/p')
release_day=$(setting 's/^set(ZENTORRA_RELEASE_DATE \([0-9-]*\))$/\1/p')
[ -n "$version" ] && [ -n "$release_day" ] ||
    { echo "CMakeLists.txt names no version or release day" >&2; exit 1; }

name="zentorra-$version"
tarball="$into/$name.tar.xz"
mkdir -p "$into"
git ls-files -z --cached --others --exclude-standard -- . ':(exclude)debian' |
    while IFS= read -r -d '' file; do
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done |
    LC_ALL=C sort -z |
    tar --null --no-recursion -T - --transform "s,^,$name/," --sort=name \
        --mtime="$release_day 00:00:00Z" --owner=0 --group=0 --numeric-owner \
        --mode='u+rw,go+r,go-w' --format=gnu -cf - |
    xz -9e -T1 > "$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
