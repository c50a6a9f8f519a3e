"""Turns the Japanese guide (Markdown) into one HTML page that a Windows user opens in the
browser, text unchanged: headings, paragraphs, lists, tables, code blocks, pictures, links, bold
and code spans, the constructs the guide uses. Links to other Markdown files of the source tree,
which the package does not hold, keep their text only.

    markdown_to_html.py GUIDE.md PAGE.html
"""
import html
import re
import sys
import unicodedata

STYLE = """body { font-family: "Yu Gothic UI", "Meiryo", sans-serif; max-width: 60em;
  margin: 2em auto; padding: 0 1em; line-height: 1.6; }
code, pre { font-family: Consolas, "MS Gothic", monospace; background: #f3f3f3; }
pre { padding: 0.6em; overflow-x: auto; }
table { border-collapse: collapse; } td, th { border: 1px solid #bbb; padding: 0.2em 0.6em; }
img { max-width: 100%; }"""


def inline(text):
    """The inline markup of one stretch of text, escaped."""
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for part in parts:
        if part.startswith("`") and part.endswith("`") and len(part) >= 2:
            out.append("<code>" + html.escape(part[1:-1]) + "</code>")
            continue
        part = html.escape(part, quote=False)
        part = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", part)
        part = re.sub(r"!\[([^\]]*)\]\(([^)\s]+)\)",
                      lambda m: f'<img src="{m[2]}" alt="{m[1]}">', part)
        part = re.sub(r"\[([^\]]+)\]\(([^)\s]+)\)", link, part)
        out.append(part)
    return "".join(out)


def link(match):
    text, target = match[1], match[2]
    if re.match(r"^[^:]*\.md(#.*)?$", target):
        return text
    return f'<a href="{target}">{text}</a>'


def wide(character):
    """Whether a character is set full-width in Japanese: kana, kanji, full-width marks."""
    return ord(character) >= 0x3000


def wide_mark(character):
    """A full-width mark (。、「（ and the like), which carries its own space."""
    return wide(character) and unicodedata.category(character)[0] in "PS"


def join_lines(lines):
    """Joins the lines of a paragraph as the guide writes a line: no space beside a full-width
    mark ("。ZIP", "Esc（") or between two Japanese characters, one between a Japanese word and a
    Latin one ("の ZIP") and between Latin words."""
    text = ""
    for line in (l.strip() for l in lines):
        if text and line:
            a, b = text[-1], line[0]
            if not (wide(a) and wide(b)) and not wide_mark(a) and not wide_mark(b):
                text += " "
        text += line
    return text


def table(rows):
    cells = [[c.strip() for c in r.strip().strip("|").split("|")] for r in rows]
    head, body = cells[0], cells[2:]
    out = ["<table>", "<tr>" + "".join(f"<th>{inline(c)}</th>" for c in head) + "</tr>"]
    out += ["<tr>" + "".join(f"<td>{inline(c)}</td>" for c in r) + "</tr>" for r in body]
    return out + ["</table>"]


def list_block(lines, ordered):
    """A list whose items may continue on indented lines."""
    items = []
    for line in lines:
        marker = re.match(r"^(\d+\.|[-*])\s+", line)
        if marker:
            items.append([line[marker.end():]])
        else:
            items[-1].append(line)
    tag = "ol" if ordered else "ul"
    return [f"<{tag}>"] + [f"<li>{inline(join_lines(i))}</li>" for i in items] + [f"</{tag}>"]


def blocks(lines):
    out, i = [], 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            end = next((j for j in range(i + 1, len(lines)) if lines[j].startswith("```")),
                       len(lines))
            out.append("<pre><code>" + html.escape("\n".join(lines[i + 1:end])) + "</code></pre>")
            i = end + 1
        elif re.match(r"^#{1,6} ", line):
            level = len(line) - len(line.lstrip("#"))
            out.append(f"<h{level}>{inline(line[level:].strip())}</h{level}>")
            i += 1
        elif not line.strip():
            i += 1
        else:
            end = i + 1
            while end < len(lines) and lines[end].strip() and not kind_starts(lines[end], line):
                end += 1
            out += block(lines[i:end])
            i = end
    return out


def kind_starts(line, first):
    """Whether a line ends the paragraph, list or table that began with the line first."""
    if line.startswith("```") or re.match(r"^#{1,6} ", line):
        return True
    if first.startswith("|"):
        return not line.startswith("|")
    if re.match(r"^(\d+\.|[-*])\s", first):
        return False
    return bool(re.match(r"^(\d+\.|[-*])\s|^\|", line))


def block(lines):
    first = lines[0]
    if first.startswith("|") and len(lines) >= 2 and re.match(r"^\|[-:| ]+\|?$", lines[1]):
        return table(lines)
    if re.match(r"^[-*]\s", first):
        return list_block(lines, ordered=False)
    if re.match(r"^\d+\.\s", first):
        return list_block(lines, ordered=True)
    return [f"<p>{inline(join_lines(lines))}</p>"]


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as guide:
        lines = guide.read().splitlines()
    title = next((l.lstrip("#").strip() for l in lines if l.startswith("# ")), "Zentorra")
    page = ["<!DOCTYPE html>", '<html lang="ja">', "<head>", '<meta charset="utf-8">',
            f"<title>{html.escape(title)}</title>", f"<style>{STYLE}</style>", "</head>", "<body>"]
    page += blocks(lines) + ["</body>", "</html>"]
    with open(target, "w", encoding="utf-8", newline="\r\n") as out:
        out.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
