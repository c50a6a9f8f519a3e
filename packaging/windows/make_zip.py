"""Packs a folder's files into a zip, at the zip's top with no folder around them, in name order
and with one time stamp for every entry, so that the same files always give the same zip.
Explorer's 「すべて展開」 unpacks such a zip into one folder named after the zip; a top folder
inside would end up as a folder in a folder of the same name.

    make_zip.py FOLDER ZIP

The time stamp is SOURCE_DATE_EPOCH when set, otherwise the newest file's.
"""
import os
import sys
import time
import zipfile


def entries(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            yield path, os.path.relpath(path, folder)


def main():
    folder, target = os.path.abspath(sys.argv[1]), sys.argv[2]
    files = list(entries(folder))
    stamp = int(os.environ.get("SOURCE_DATE_EPOCH", max(os.stat(p).st_mtime for p, _ in files)))
    date = time.gmtime(max(stamp, 315532800))[:6]  # zip dates start in 1980
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path, name in files:
            info = zipfile.ZipInfo(name.replace(os.sep, "/"), date)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(path, "rb") as source:
                archive.writestr(info, source.read())


if __name__ == "__main__":
    main()
