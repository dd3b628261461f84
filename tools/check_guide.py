"""Checks that the developers' guide maps the tree: every folder and source file has a row in
the guide's tables (or, for the window's files, an item of its list), and nothing a row names
is gone. tools/lint runs it from the repository's root; it prints each fault and exits 1 on any.

A folder has a row when it, a folder above it or one below it is the first cell of a row of
the folders table. A source file (C++, Python or shell) has one when a row names its path, or
where its kind of file is listed by a shorter name:
- engine/: its name without .hpp or .cpp, first in a row of the engine's files;
- window/: that name, or its file name, first in an item of the window's list;
- tests/engine/: its file name, first in a row of the engine's tests;
- tests/window/test_<name>.cpp: window.<name> first in a row of the window's tests;
- tests/e2e/run_<name>: its file name in the Script column of the end-to-end tests;
- tests/fuzz/fuzz_<name>.cpp: fuzz.<name> first in a row of the other tests;
- any other: its file name in its folder's row of the folders table.
The reverse holds too: each of those first names stands for a file that is there, and every
path a table names in backticks that starts in one of the tree's own folders is there.
"""

import os
import re
import subprocess
import sys

GUIDE = "docs/DEVELOPING.md"


def tree():
    listed = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True, text=True).stdout.splitlines()
    files = {path for path in listed if os.path.isfile(path)}
    folders = set()
    for path in files:
        folder = os.path.dirname(path)
        while folder:
            folders.add(folder)
            folder = os.path.dirname(folder)
    return files, folders


def is_source(path):
    if path.endswith((".cpp", ".hpp", ".py", ".sh")):
        return True
    try:
        with open(path, "rb") as file:
            first = file.readline()
    except OSError:
        return False
    return re.match(rb"#!.*[/ ](ba)?sh(\s|$)", first) is not None


def cells(line):
    """The cells of a table row; a | inside backticks stays in its cell."""
    parts, cell, quoted = [], "", False
    for char in line.strip()[1:]:
        if char == "`":
            quoted = not quoted
        if char == "|" and not quoted:
            parts.append(cell.strip())
            cell = ""
        else:
            cell += char
    return parts


def names(cell):
    return re.findall(r"`([^`]+)`", cell)


class Guide:
    """The tables of the guide, each with the headings above it, and the window's list."""

    def __init__(self, path):
        self.tables = []  # (section, header cells, [(line number, cells)])
        self.window_items = []  # (line number, first name)
        section = ""
        table = None
        with open(path, encoding="utf-8") as file:
            for number, line in enumerate(file, 1):
                if line.startswith("#"):
                    section = line.strip("# \n")
                if line.startswith("|"):
                    if table is None:
                        table = (section, cells(line), [])
                        self.tables.append(table)
                    elif not re.match(r"\|[-| :]+\|\s*$", line):
                        table[2].append((number, cells(line)))
                    continue
                table = None
                item = re.match(r"- `([^`]+)`", line)
                if section == "The window" and item:
                    self.window_items.append((number, item.group(1)))

    def rows(self, section_start, *header):
        for section, head, rows in self.tables:
            if section.startswith(section_start) and head[: len(header)] == list(header):
                yield from rows

    def all_rows(self):
        for _, _, rows in self.tables:
            yield from rows


def main():
    files, folders = tree()
    guide = Guide(GUIDE)
    faults = []

    def gone(number, name):
        faults.append(f"{GUIDE}:{number}: `{name}` names nothing in the tree")

    # Rows of the folders table, by the folder they are for.
    folder_rows = {}
    for number, row in guide.rows("The folders", "Folder"):
        for name in names(row[0]):
            folder = name.rstrip("/")
            folder_rows[folder] = row
            if folder not in folders:
                gone(number, name)
    for folder in sorted(folders):
        related = [
            row for row in folder_rows
            if folder == row or folder.startswith(row + "/") or row.startswith(folder + "/")
        ]
        if not related:
            faults.append(f"{folder}/ has no row in the folders table of {GUIDE}")

    # Every path in backticks in a table that starts in one of the tree's own folders.
    tops = {path.split("/")[0] for path in files if "/" in path}
    named_paths = set()
    for number, row in guide.all_rows():
        for cell in row:
            for name in names(cell):
                if re.fullmatch(r"[\w.-]+(/[\w.-]+)*/?", name) and "/" in name:
                    path = name.rstrip("/")
                    named_paths.add(path)
                    if path.split("/")[0] in tops and path not in files | folders:
                        gone(number, name)

    # The shorter names each kind of file is listed by, and the files they stand for.
    listed = set()

    def first_names(rows, column=0):
        for number, row in rows:
            for name in names(row[column]) if len(row) > column else []:
                yield number, name

    def expect(number, name, candidates):
        present = [path for path in candidates if path in files or path in folders]
        listed.update(present)
        if not present:
            gone(number, name)

    for number, name in first_names(guide.rows("The engine's files", "File")):
        expect(number, name, [f"engine/{name}.hpp", f"engine/{name}.cpp"])
    for number, name in guide.window_items:
        expect(number, name,
               [f"window/{name}.hpp", f"window/{name}.cpp", f"window/{name.rstrip('/')}"])
    for number, name in first_names(guide.rows("The tests there are", "File", "Suites")):
        expect(number, name, [f"tests/engine/{name}"])
    for number, name in first_names(guide.rows("The tests there are", "Test", "What it covers")):
        if name.startswith("window."):
            # A run under other settings is named after its program: window.screens_small.
            parts = name[len("window."):].split("_")
            programs = [
                f"tests/window/test_{'_'.join(parts[:end])}.cpp"
                for end in range(len(parts), 0, -1)
            ]
            expect(number, name, [next((path for path in programs if path in files), "")])
    for number, name in first_names(guide.rows("The tests there are", "Test", "Script"), 1):
        expect(number, name, [f"tests/e2e/{name}"])
    for number, name in first_names(guide.rows("The tests there are", "Test", "What it does")):
        if name.startswith("fuzz."):
            expect(number, name, [f"tests/fuzz/fuzz_{name[len('fuzz.'):]}.cpp"])

    for path in sorted(filter(is_source, files)):
        folder, name = os.path.split(path)
        if path in listed or path in named_paths:
            continue
        row = folder_rows.get(folder)
        if row is not None and any(name in names(cell) for cell in row):
            continue
        faults.append(f"{path} has no row in {GUIDE}")

    for fault in faults:
        print(f"lint: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
