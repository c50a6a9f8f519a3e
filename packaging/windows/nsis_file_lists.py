"""Writes the installer's lists of the packed folder's files: install.nsh with the commands that
create its folders and copy its files, uninstall.nsh with those that delete exactly those files
and then those folders if they are empty. The uninstaller so removes what the installer put
there and nothing a user added.

    nsis_file_lists.py FOLDER OUTPUT_FOLDER
"""
import os
import sys


def windows_path(relative):
    return relative.replace("/", "\\")


def main():
    folder, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)
    folders, files = [], []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        relative = os.path.relpath(root, folder)
        if relative != ".":
            folders.append(relative)
        files.extend(os.path.normpath(os.path.join(relative, n)) for n in sorted(names))

    with open(os.path.join(output, "install.nsh"), "w", encoding="utf-8") as install:
        for relative in [""] + folders:
            target = "$INSTDIR" + ("\\" + windows_path(relative) if relative else "")
            install.write(f'SetOutPath "{target}"\n')
            for name in files:
                if os.path.dirname(name) == relative:
                    source = os.path.join(os.path.abspath(folder), name)
                    install.write(f'File "{source}"\n')
        install.write('SetOutPath "$INSTDIR"\n')

    with open(os.path.join(output, "uninstall.nsh"), "w", encoding="utf-8") as uninstall:
        for name in files:
            uninstall.write(f'Delete "$INSTDIR\\{windows_path(name)}"\n')
        for relative in sorted(folders, key=lambda f: f.count("/"), reverse=True):
            uninstall.write(f'RMDir "$INSTDIR\\{windows_path(relative)}"\n')


if __name__ == "__main__":
    main()
