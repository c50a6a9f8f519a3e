#!/usr/bin/env python3
"""The names by which the desktop, the software centres and Debian know the program agree: the
AppStream ID is the installed desktop entry's and icon's name and the running game's desktop
file name; the ID's reverse-DNS prefix is the developer's ID and names the homepage's host (an
ID io.github.NAME.App lives at NAME.github.io, its sources at github.com/NAME/); Debian's
control, copyright, upstream metadata and watch file give the same homepage and repository.

    IdentityAgreesTest.py SOURCE_DIR BUILT_METAINFO BUILT_DESKTOP_ENTRY
"""
import os
import re
import sys
import unittest
import xml.etree.ElementTree as ElementTree
from urllib.parse import urlparse

SOURCE, METAINFO, DESKTOP = (os.path.abspath(path) for path in sys.argv[1:4])
del sys.argv[1:4]


def read(*parts):
    with open(os.path.join(*parts), encoding="utf-8") as file:
        return file.read()


def field(text, name):
    """The value of a one-line field "Name: value" of a Debian control-style file."""
    found = re.search(rf"^{re.escape(name)}:[ \t]*(\S.*?)[ \t]*$", text, re.MULTILINE)
    return found.group(1) if found else None


def desktop_key(entry, key):
    """The value of a key "Key=value" of a desktop entry."""
    found = re.search(rf"^{re.escape(key)}=(.*)$", entry, re.MULTILINE)
    return found.group(1) if found else None


def host(url):
    return urlparse(url).hostname or ""


def github_repository(url):
    """owner/name of a github.com address, without .git; None for any other address."""
    parsed = urlparse(url or "")
    parts = parsed.path.strip("/").removesuffix(".git").split("/")
    if parsed.hostname != "github.com" or len(parts) < 2:
        return None
    return "/".join(parts[:2])


class IdentityAgrees(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.component = ElementTree.parse(METAINFO).getroot()
        cls.app_id = cls.component.findtext("id")
        cls.prefix = cls.app_id.rsplit(".", 1)[0]
        cls.homepage = cls.component.findtext("url[@type='homepage']")
        cls.control = read(SOURCE, "debian", "control")
        cls.metadata = read(SOURCE, "debian", "upstream", "metadata")

    def test_one_name_for_the_desktop(self):
        entry = read(DESKTOP)
        names = {
            "the desktop entry's file": os.path.basename(DESKTOP).removesuffix(".desktop"),
            "the metainfo's launchable": (self.component.findtext("launchable[@type='desktop-id']")
                                          or "").removesuffix(".desktop"),
            "the desktop entry's icon": desktop_key(entry, "Icon"),
            "the metainfo's file": os.path.basename(METAINFO).removesuffix(".metainfo.xml"),
        }
        started = re.search(r'setDesktopFileName\(QStringLiteral\("([^"]+)"\)\)',
                            read(SOURCE, "start", "CommandLine.cpp"))
        names["the running game's desktop file name"] = started.group(1) if started else None
        for where, name in names.items():
            with self.subTest(where=where):
                self.assertEqual(name, self.app_id)

    def test_the_developer_is_the_ids_prefix(self):
        developer = self.component.find("developer")
        self.assertIsNotNone(developer, "the metainfo names no <developer>")
        self.assertEqual(developer.get("id"), self.prefix)

    def test_the_homepage_is_the_ids_domain(self):
        domain = ".".join(reversed(self.prefix.split(".")))
        homepages = {
            "the metainfo": self.homepage,
            "debian/control": field(self.control, "Homepage"),
            "debian/upstream/metadata's Documentation": field(self.metadata, "Documentation"),
        }
        for where, url in homepages.items():
            with self.subTest(where=where):
                self.assertIsNotNone(url, f"{where} names no homepage")
                self.assertEqual(urlparse(url).scheme, "https", url)
                self.assertEqual(host(url), domain, url)
                self.assertEqual(url.rstrip("/"), self.homepage.rstrip("/"))

    def test_the_sources_are_where_the_id_says(self):
        if not self.prefix.startswith("io.github."):
            self.skipTest(f"{self.app_id} names no GitHub account")
        owner = self.prefix.split(".")[2]
        copyright_source = field(read(SOURCE, "debian", "copyright"), "Source")
        watch = read(SOURCE, "debian", "watch")
        addresses = {
            "debian/upstream/metadata's Repository": field(self.metadata, "Repository"),
            "debian/upstream/metadata's Repository-Browse": field(self.metadata,
                                                                  "Repository-Browse"),
            "debian/upstream/metadata's Bug-Database": field(self.metadata, "Bug-Database"),
            "debian/copyright's Source": copyright_source,
        }
        repositories = {where: github_repository(url) for where, url in addresses.items()}
        for where, repository in repositories.items():
            with self.subTest(where=where):
                self.assertIsNotNone(repository, f"{where} is no GitHub repository")
                self.assertEqual(repository.split("/")[0], owner)
                self.assertEqual(repository, repositories["debian/upstream/metadata's Repository"])
        repository = repositories["debian/upstream/metadata's Repository"]
        self.assertIn(f"github.com/repos/{repository}/", watch.replace("api.github.com", "github.com"))
        self.assertIn(f"github.com/{repository}/releases/download/", watch)


if __name__ == "__main__":
    unittest.main()
