"""Prints the version resource of a Windows program as KEY=VALUE lines (ProductName,
FileVersion, ...), the way Explorer's file properties show them, or nothing when it has none.

    version_info.py PROGRAM.exe

Reads the resource's UTF-16 strings after its VS_VERSION_INFO key: each string's key (a text
entry, type 1) is followed by its value after the padding to the next 32-bit boundary.
"""
import sys

KEYS = ("CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
        "OriginalFilename", "ProductName", "ProductVersion")


def main():
    data = open(sys.argv[1], "rb").read()
    start = data.find("VS_VERSION_INFO".encode("utf-16-le"))
    if start < 0:
        return 0
    text = data[start:start + 4096].decode("utf-16-le", "replace")
    for key in KEYS:
        at = text.find("\x01" + key + "\0")
        if at >= 0:
            rest = text[at + len(key) + 2:].split("\0")
            print(f"{key}={next((w for w in rest if w), '')}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
