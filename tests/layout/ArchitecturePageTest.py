#!/usr/bin/env python3
"""docs/architecture.md is a newcomer's first page: its table of who links whom says what the
build links (the folders and the Qt modules a folder links itself, beyond those it gets through
the folders below it), and the files it names as the homes of the rules are where it says."""
import os
import re
import sys
import unittest

# The folder table is read from the layout test beside this one, leaving no bytecode in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from FolderLinksTest import LINKS, reachable  # noqa: E402

# Each Qt module with the modules it brings along.
QT_BRINGS = {"Core": {"Core"}, "Gui": {"Gui", "Core"}, "Widgets": {"Widgets", "Gui", "Core"},
             "Multimedia": {"Multimedia", "Gui", "Core"}, "Network": {"Network", "Core"},
             "WebSockets": {"WebSockets", "Network", "Core"},
             "HttpServer": {"HttpServer", "Network", "Core"}}
TABLE_ROW = re.compile(r"^\| `(\w+)/` \| [^|]+ \| ([^|]+) \|$", re.M)


def table_links(page):
    """The folders and Qt modules each row of the page's table names."""
    rows = {}
    for folder, cell in TABLE_ROW.findall(page):
        words = [word.strip() for word in cell.split(",")]
        folders = sorted(word.strip("`") for word in words if word.startswith("`"))
        qt = sorted(word.removeprefix("Qt ") for word in words if word.startswith("Qt "))
        rows[folder] = (folders, qt)
    return rows


def qt_of(root, folder):
    """The Qt modules a folder's CMakeLists.txt links its libraries to, as its own links."""
    with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as file:
        text = file.read()
    lists = re.findall(r"target_link_libraries\(zentorra\w*\s+(?:PUBLIC|PRIVATE)([^)]*)\)", text)
    return {m for words in lists for m in re.findall(r"Qt6::(\w+)", words) if m in QT_BRINGS}


def qt_to_name(root, folder):
    """The Qt modules a folder links that none of the folders below it brings already."""
    below = set()
    for lower in reachable(folder):
        for module in qt_of(root, lower):
            below |= QT_BRINGS[module]
    return sorted(qt_of(root, folder) - below)


def rule_files(page):
    """The files the section on who owns which rule names, a bare name meaning rules/."""
    section = page.split("## Who owns which rule", 1)[1].split("\n## ", 1)[0]
    names = []
    for line in section.splitlines():
        if line.startswith("|"):
            names += re.findall(r"`([\w/]+\.(?:cpp|h))`", line.split("|")[2])
    return [name if "/" in name else "rules/" + name for name in names]


class ArchitecturePage(unittest.TestCase):
    root = None

    def page(self):
        with open(os.path.join(self.root, "docs", "architecture.md"), encoding="utf-8") as file:
            return file.read()

    def test_the_table_names_what_each_folder_links(self):
        rows = table_links(self.page())
        self.assertEqual(sorted(rows), sorted(LINKS), "folders of the table")
        for folder, (folders, qt) in rows.items():
            with self.subTest(folder=folder):
                self.assertEqual(folders, sorted(LINKS[folder]))
                self.assertEqual(qt, qt_to_name(self.root, folder))

    def test_the_homes_of_the_rules_are_where_the_page_says(self):
        missing = [name for name in rule_files(self.page())
                   if not os.path.isfile(os.path.join(self.root, name))]
        self.assertEqual(missing, [])

    def test_a_table_row_is_read_as_its_folders_and_qt_modules(self):
        row = "| `windows/` | `zentorra_windows` | `widgets`, `rules`, Qt Gui |\n"
        self.assertEqual(table_links(row), {"windows": (["rules", "widgets"], ["Gui"])})


if __name__ == "__main__":
    ArchitecturePage.root = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
