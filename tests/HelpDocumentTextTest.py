#!/usr/bin/python3
"""The help PDF's text as pdftotext reads it: a viewer's search finds each word of the Markdown source.

Usage: HelpDocumentTextTest.py <help.md> <help.pdf>
A font ligature set without its text ("ti" in Carlito) reads back as a gap: "section" becomes "sec on".
"""
import re
import subprocess
import sys

# The words the ligatures broke first, looked for by themselves so that a failure names them.
SEARCHED = ["section", "listing", "written", "fibers", "first", "settings", "fifteen"]


def latin_words(text):
    return set(re.findall(r"[A-Za-z]+", text))


def chinese_characters(text):
    return set(re.findall(r"[\u4e00-\u9fff]", text))


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_path, pdf_path = sys.argv[1], sys.argv[2]
    with open(source_path, encoding="utf-8") as source:
        # What the build fills in (@VERSION@) is not the source's own text.
        markdown = re.sub(r"@[A-Z_]+@", "", source.read())
    extracted = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf_path, "-"], check=True,
                               capture_output=True, text=True).stdout

    failures = []
    found = latin_words(extracted)
    for word in SEARCHED:
        if word not in found:
            failures.append(f"'{word}' is not found in the document's text")
    missing = sorted(latin_words(markdown) - found)
    if missing:
        failures.append("words of the source not found in the document: " + ", ".join(missing))
    unread = sorted(chinese_characters(markdown) - chinese_characters(extracted))
    if unread:
        failures.append("characters of the source not found in the document: " + "".join(unread))
    ligatures = sorted(set(re.findall(r"[\ufb00-\ufb06]", extracted)))
    if ligatures:
        failures.append("ligature characters in the text: " + " ".join(ligatures))

    for failure in failures:
        print(f"{pdf_path}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
