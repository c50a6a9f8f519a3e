#!/usr/bin/env python3
"""Each folder is one library, and a library includes only the folders it links, directly or
through the libraries below it. The table is the diagram of docs/architecture.md; an include
that runs against it (upwards, or sideways to a library not linked) fails this test with its
line, and so does a folder of sources that the table does not know."""
import os
import re
import sys
import tempfile
import unittest

# Each library's folder and the folders it links directly, from the bottom up.
LINKS = {
    "state": [],
    "files": ["state"],
    "record": ["files", "state"],
    "rules": ["record", "files", "state"],
    "cli": [],
    "look": [],
    "results": ["record", "look"],
    "course": ["rules", "results", "cli"],
    "phones": ["state"],
    "start": ["files", "cli"],
    "sound": ["rules", "start"],
    "soundmodule": ["sound"],
    "widgets": ["look"],
    "board": ["widgets", "rules"],
    "windows": ["widgets", "rules", "results", "sound", "start"],
    "stage": ["board", "windows"],
    "console": ["board", "windows"],
    "app": ["console", "stage", "sound", "start", "phones"],
}
# Folders of sources that are no library: they may use any of them.
ABOVE_ALL = {"tests", "bench"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def reachable(folder):
    seen, todo = set(), [folder]
    while todo:
        for below in LINKS[todo.pop()]:
            if below not in seen:
                seen.add(below)
                todo.append(below)
    return seen


def source_folders(root):
    for entry in sorted(os.listdir(root)):
        path = os.path.join(root, entry)
        if entry.startswith(".") or entry.startswith("build") or not os.path.isdir(path):
            continue
        if any(name.endswith((".cpp", ".h")) for _, _, names in os.walk(path) for name in names):
            yield entry


def cmake_links(root):
    """The folders each folder's libraries link, as its CMakeLists.txt says."""
    owner, linked = {}, {}
    for folder in LINKS:
        with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as file:
            text = file.read()
        for target in re.findall(r"add_library\((\w+)", text):
            owner[target] = folder
        linked[folder] = re.findall(r"target_link_libraries\(\w+\s+(?:PUBLIC|PRIVATE)([^)]*)\)",
                                    text)
    links = {}
    for folder, lists in linked.items():
        names = {name for words in lists for name in words.split() if name in owner}
        links[folder] = sorted({owner[name] for name in names} - {folder})
    return links


def wrong_includes(root, folder):
    allowed = reachable(folder) | {folder}
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            for match in INCLUDE.finditer(text):
                included = match.group(1)
                if "/" not in included:
                    # A header of the same folder, beside the file.
                    if not os.path.exists(os.path.join(directory, included)):
                        yield f"{os.path.relpath(path, root)}: \"{included}\" names no folder"
                    continue
                target = included.split("/")[0]
                if target not in allowed:
                    line = text.count("\n", 0, match.start()) + 1
                    yield (f"{os.path.relpath(path, root)}:{line}: {folder}/ includes "
                           f"\"{included}\", but does not link {target}/")


class FolderLinks(unittest.TestCase):
    root = None

    def test_the_table_is_drawn_without_circles(self):
        for folder in LINKS:
            self.assertNotIn(folder, reachable(folder), f"{folder}/ links itself in a circle")

    def test_every_folder_of_sources_is_a_library_of_the_table(self):
        unknown = [f for f in source_folders(self.root) if f not in LINKS and f not in ABOVE_ALL]
        self.assertEqual(unknown, [], "folders of sources missing from the table")

    def test_each_library_includes_only_what_it_links(self):
        found = [line for folder in LINKS for line in wrong_includes(self.root, folder)]
        self.assertEqual(found, [], "\n" + "\n".join(found))

    def test_the_table_is_what_the_build_links(self):
        self.assertEqual(cmake_links(self.root), {f: sorted(links) for f, links in LINKS.items()})

    def test_an_include_against_the_links_is_caught(self):
        cases = [
            ('#include "console/frmMain.h"', 1),  # the board reaching up to its window
            ('#include "stage/frmStage.h"', 1),  # sideways, to a library it does not link
            ('#include "state/GameState.h"', 0),  # down, through the rules it links
            ('#include "Missing.h"', 1),  # a bare name that is not beside it
        ]
        for line, faults in cases:
            with self.subTest(line=line), tempfile.TemporaryDirectory() as root:
                os.mkdir(os.path.join(root, "board"))
                with open(os.path.join(root, "board", "View.cpp"), "w", encoding="utf-8") as f:
                    f.write(line + "\n")
                self.assertEqual(len(list(wrong_includes(root, "board"))), faults)


if __name__ == "__main__":
    FolderLinks.root = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
