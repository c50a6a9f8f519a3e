#!/usr/bin/env python3
"""The HTML guide of the Windows packages, converted from the Japanese guide: a paragraph's lines
are joined as the guide writes within a line, with no space beside a full-width mark and none
between Japanese characters, and a space between a Japanese word and a Latin one.

    GuideConversionTest.py SOURCE_DIR
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1))
sys.path.insert(0, os.path.join(SOURCE, "packaging", "windows"))
import markdown_to_html  # noqa: E402


class JoinLines(unittest.TestCase):
    CASES = [
        # (lines, joined)
        (["止めて", "OK を押します。"], "止めて OK を押します。"),
        (["Esc", "（CANCEL）で選択を取り消します。"], "Esc（CANCEL）で選択を取り消します。"),
        (["すべてそこに置かれます。", "ZIP を展開せずに"], "すべてそこに置かれます。ZIP を展開せずに"),
        (["インストーラーと", "ZIP の2種類"], "インストーラーと ZIP の2種類"),
        (["ファイル名は", "`icdata.csv` のまま"], "ファイル名は `icdata.csv` のまま"),
        (["英語の説明を", "読めます。"], "英語の説明を読めます。"),
        (["English words", "on two lines"], "English words on two lines"),
        (["「詳細情報」を押してから", "「実行」を押します。"], "「詳細情報」を押してから「実行」を押します。"),
    ]

    def test_joins_as_a_line_of_the_guide(self):
        for lines, joined in self.CASES:
            with self.subTest(lines=lines):
                self.assertEqual(markdown_to_html.join_lines(lines), joined)


class ConvertedGuide(unittest.TestCase):
    def test_adds_no_space_beside_a_full_width_mark(self):
        guide = os.path.join(SOURCE, "README.ja.md")
        with tempfile.TemporaryDirectory() as folder:
            page = os.path.join(folder, "README.ja.html")
            subprocess.run([sys.executable,
                            os.path.join(SOURCE, "packaging", "windows", "markdown_to_html.py"),
                            guide, page], check=True)
            with open(page, encoding="utf-8") as f:
                text = re.sub(r"<[^>]+>", "", re.sub(r"<pre>.*?</pre>", "", f.read(), flags=re.S))
        with open(guide, encoding="utf-8") as f:
            source = re.sub(r"\*\*|`", "", f.read())
        for joined in ("Esc（CANCEL）", "置かれます。ZIP"):
            self.assertTrue(joined in text, joined)
        # A space beside a mark that the guide writes within one of its lines is its own.
        added = [m for m in re.findall(r"[^\s](?:[。、」）] | [（「])[^\s]", text)
                 if m not in source]
        self.assertEqual(added, [])


if __name__ == "__main__":
    unittest.main()
