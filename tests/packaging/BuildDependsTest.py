#!/usr/bin/env python3
"""debian/control's Build-Depends follow what the build asks for: the CMake and the Qt version
the CMake files require are the least versions named, and every Qt module the build finds comes
from a package named there, at that version. Which package holds a Qt module is read from the
installed packages (dpkg), as the build on this machine finds it.

    BuildDependsTest.py SOURCE_DIR
"""
import glob
import os
import re
import subprocess
import sys
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1))


def cmake_files():
    """The CMake files of the sources, without build folders and the Windows-only ones."""
    for folder, subfolders, names in os.walk(SOURCE):
        top = folder == SOURCE
        subfolders[:] = [s for s in subfolders
                         if not s.startswith(".") and not (top and (s.startswith("build")
                                                                    or s == "debian"))]
        for name in names:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as file:
                    yield path, file.read()


def build_depends():
    """{package: (operator, version) or None} of Build-Depends, alternatives and profiles
    dropped."""
    with open(os.path.join(SOURCE, "debian", "control"), encoding="utf-8") as file:
        control = file.read()
    found = re.search(r"^Build-Depends:(.*?)(?=^\S)", control, re.MULTILINE | re.DOTALL)
    packages = {}
    for item in found.group(1).split(","):
        item = re.sub(r"<[^>]*>", "", item.split("|")[0]).strip()
        if not item:
            continue
        named = re.fullmatch(r"([a-z0-9.+-]+)(?::\S+)?\s*(?:\((\S+)\s+([^)\s]+)\))?", item)
        packages[named.group(1)] = (named.group(2), named.group(3)) if named.group(2) else None
    return packages


def owner(path):
    result = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True)
    return result.stdout.split(":")[0] if result.returncode == 0 else None


class BuildDepends(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.depends = build_depends()
        cls.files = dict(cmake_files())
        cls.qt_finds = [found for text in cls.files.values()
                        for found in re.finditer(r"find_package\(\s*Qt6\s+([0-9.]+)?([^)]*)\)",
                                                 text)]

    def assertAtLeast(self, package, version):
        self.assertIn(package, self.depends, f"{package} is no build dependency")
        self.assertEqual(self.depends[package], (">=", version),
                         f"{package} is not asked for at {version} or later")

    def test_cmake_at_the_version_the_build_requires(self):
        required = re.search(r"cmake_minimum_required\(VERSION\s+([0-9.]+)",
                             self.files[os.path.join(SOURCE, "CMakeLists.txt")]).group(1)
        self.assertAtLeast("cmake", required)

    def test_each_qt_module_from_a_package_at_the_qt_version_the_build_requires(self):
        versions = {found.group(1) for found in self.qt_finds if found.group(1)}
        self.assertEqual(len(versions), 1, f"the CMake files ask for Qt {versions}")
        version = versions.pop()
        modules = {module for found in self.qt_finds
                   for module in re.sub(r"\b(REQUIRED|COMPONENTS|OPTIONAL_COMPONENTS)\b", "",
                                        found.group(2)).split()}
        self.assertTrue(modules)
        for module in sorted(modules):
            with self.subTest(module=module):
                configs = glob.glob(f"/usr/lib/*/cmake/Qt6{module}")
                self.assertTrue(configs, f"Qt6{module} is not installed here")
                self.assertAtLeast(owner(configs[0]), version)


if __name__ == "__main__":
    unittest.main()
