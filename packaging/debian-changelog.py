#!/usr/bin/env python3
"""Writes the Debian changelog of the package from CHANGELOG.md: one entry per released version.

Usage: debian-changelog.py CHANGELOG.md "NAME <ADDRESS>" OUTPUT
A version's section opens with "## [1.0.0] - 2026-12-20"; its "- " items become the entry's "* " items.
"""
import datetime
import email.utils
import re
import sys


def entries(text):
    heading = re.compile(r"^## \[(\d[^\]]*)\] - (\d{4}-\d{2}-\d{2})$")
    current = None
    for line in text.splitlines():
        if line.startswith("## "):
            match = heading.match(line)
            current = {"version": match[1], "date": match[2], "items": []} if match else None
            if current:
                yield current
        elif current is not None:
            if line.startswith("- "):
                current["items"].append([line[2:].strip()])
            elif line.startswith("  ") and current["items"] and line.strip():
                current["items"][-1].append(line.strip())


def main():
    source, maintainer, output = sys.argv[1:4]
    with open(source, encoding="utf-8") as file:
        found = list(entries(file.read()))
    if not found:
        sys.exit(f"{source}: no section '## [VERSION] - YYYY-MM-DD'")
    lines = []
    for entry in found:
        if not entry["items"]:
            sys.exit(f"{source}: version {entry['version']} lists no changes")
        lines += [f"tessaline ({entry['version']}) unstable; urgency=medium", ""]
        for item in entry["items"]:
            lines.append("  * " + item[0])
            lines += ["    " + more for more in item[1:]]
        day = datetime.datetime.fromisoformat(entry["date"]).replace(tzinfo=datetime.timezone.utc)
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(day)}", ""]
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n".join(lines))


main()
