"""Checks the developers' guide against the tree. tools/lint runs it from the repository's root,
and so does the test docs.guide; it prints each fault, naming the guide's line where there is
one, and exits 1 on any, or 77 (skipped) outside a git checkout, as it reads git ls-files.

Every folder and script has a row in the guide's tables (or, for the window's files, an item of
its list), and nothing a row names is gone. A folder has a row when it, a folder above it or one
below it is the first cell of a row of the folders table. A script is a C++, Python or shell
file by its name, or any file whose first line is a #! line; it has a row when a row names its
path, or where its kind of file is listed by a shorter name:
- engine/: its name without .hpp or .cpp, first in a row of the engine's files;
- window/: that name, or its file name, first in an item of the window's list;
- tests/engine/: its file name, first in a row of the engine's tests;
- tests/window/test_<name>.cpp: window.<name> first in a row of the window's tests;
- tests/e2e/run_<name>: its file name in the Script column of the end-to-end tests;
- tests/fuzz/fuzz_<name>.cpp: fuzz.<name> first in a row of the other tests;
- any other: its file name in its folder's row of the folders table.
The reverse holds too: each of those first names stands for a file that is there.

Includes: the "Includes from the engine" cell of an engine file's row, and the "Includes from
the window" and "Includes from the engine" cells of a row of the window's includes, name
exactly the files that the file's header and source include in quotes (but its own header), and
only files on rows above its own.

Tests: with the dev and the fuzz trees configured (build/dev, build/fuzz), every ctest test has
its row in the tables of "The tests there are" (an engine test by its suite, in the Suites
column), and every suite and test that any table names exists in one of the two trees; a tree
that is missing is said, and what needs it goes unchecked.

Every other name a table gives in backticks, a path or an identifier, occurs in the tree
outside docs/: a path as a file or folder (or, outside the tree's own folders, in a file's
text), an identifier as a word of some file's text.
"""

import json
import os
import re
import subprocess
import sys

GUIDE = "docs/DEVELOPING.md"
# The trees whose tests the guide names: every test but the fuzz targets' is in dev.
TEST_TREES = ("build/dev", "build/fuzz")
# The first part of a test's name in each layer but the engine's (window.look, e2e.wayland).
TEST_LAYERS = ("window", "e2e", "fuzz", "install", "data", "docs")
SKIPPED = 77


def tree():
    try:
        # Only from the top of a checkout: inside another repository's folder, that one would list.
        top = subprocess.run(["git", "rev-parse", "--show-prefix"], check=True,
                             capture_output=True, text=True).stdout.strip()
        if top:
            return None
        listed = subprocess.run(
            ["git", "ls-files", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True, text=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return None
    files = {path for path in listed if os.path.isfile(path)}
    folders = set()
    for path in files:
        folder = os.path.dirname(path)
        while folder:
            folders.add(folder)
            folder = os.path.dirname(folder)
    return files, folders


def first_line(path):
    try:
        with open(path, "rb") as file:
            return file.readline()
    except OSError:
        return b""


def is_script(path):
    return path.endswith((".cpp", ".hpp", ".py", ".sh")) or first_line(path).startswith(b"#!")


def quoted_includes(path):
    """The files a C++ file includes in quotes, by name."""
    with open(path, encoding="utf-8", errors="replace") as file:
        return re.findall(r'^\s*#\s*include\s*"([^"]+)"', file.read(), re.MULTILINE)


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

    def tables_with(self, section_start, *header):
        for section, head, rows in self.tables:
            if section.startswith(section_start) and head[: len(header)] == list(header):
                yield head, rows

    def rows(self, section_start, *header):
        for _, rows in self.tables_with(section_start, *header):
            yield from rows

    def all_rows(self):
        for _, _, rows in self.tables:
            yield from rows


def ctest_tests(build):
    """The tests of a configured tree, each as its name and, for an engine test, its suite;
    None when the tree is missing."""
    if not os.path.isfile(os.path.join(build, "CTestTestfile.cmake")):
        return None
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                           check=True, capture_output=True, text=True).stdout
    tests = {}
    for test in json.loads(shown)["tests"]:
        command = test.get("command") or [""]
        suite = None
        if os.path.basename(command[0]) == "engine_tests":
            chosen = [arg for arg in command if arg.startswith("--gtest_filter=")]
            # A parameterised case is Prefix/Suite.Case/N.
            case = chosen[0].split("=", 1)[1] if chosen else test["name"]
            suite = case.split(".")[0].split("/")[-1]
        tests[test["name"]] = suite
    return tests


def main():
    listing = tree()
    if listing is None:
        print("check_guide: not in a git checkout, so there is no tree to check the guide against")
        return SKIPPED
    files, folders = listing
    guide = Guide(GUIDE)
    faults = []

    def fault(number, text):
        faults.append(f"{GUIDE}:{number}: {text}" if number else text)

    def gone(number, name):
        fault(number, f"`{name}` names nothing in the tree")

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
            fault(0, f"{folder}/ has no row in the folders table of {GUIDE}")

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

    # Every backticked path in a table: one in the tree's own folders is there.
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

    for path in sorted(filter(is_script, files)):
        folder, name = os.path.split(path)
        if path in listed or path in named_paths:
            continue
        row = folder_rows.get(folder)
        if row is not None and any(name in names(cell) for cell in row):
            continue
        kind = "script (its first line is #!)" if not path.endswith(
            (".cpp", ".hpp", ".py", ".sh")) else "file"
        fault(0, f"{path}, a {kind}, has no row in {GUIDE}")

    check_includes(guide, files, fault)
    check_tests(guide, files, fault)
    check_names(guide, files, folders, fault)

    for line in faults:
        print(f"lint: {line}", file=sys.stderr)
    return 1 if faults else 0


def check_includes(guide, files, fault):
    """Each row's include cells against what its files include, and their order."""
    layers = {"engine": "the engine", "window": "the window"}

    def own_files(folder, *endings):
        return {os.path.splitext(os.path.basename(path))[0] for path in files
                if os.path.dirname(path) == folder and path.endswith(endings)}

    # A layer's headers, which its files and those above include, and its files with or without
    # a header (the window's main.cpp has none).
    stems = {folder: own_files(folder, ".hpp") for folder in layers}
    sources = {folder: own_files(folder, ".hpp", ".cpp") for folder in layers}

    def includes_of(folder, name):
        """The files a row stands for, and what they include of each layer."""
        stem = os.path.splitext(name)[0]
        own = [path for path in dict.fromkeys(
            (f"{folder}/{stem}.hpp", f"{folder}/{stem}.cpp", f"{folder}/{name}")) if path in files]
        found = {layer: set() for layer in layers}
        for path in own:
            for included in quoted_includes(path):
                header = os.path.splitext(included)[0]
                for layer in layers:
                    if included.endswith(".hpp") and header in stems[layer] and not (
                            layer == folder and header == stem):
                        found[layer].add(header)
        return own, found

    tables = [("engine", "The engine's files", "Includes from the engine"),
              ("window", "The window", "Includes from the window")]
    for folder, section, column_name in tables:
        seen_table = False
        for head, rows in guide.tables_with(section, "File"):
            if column_name not in head:
                continue
            seen_table = True
            columns = {layer: head.index(f"Includes from {where}")
                       for layer, where in layers.items() if f"Includes from {where}" in head}
            above = set()
            covered = set()
            for number, row in rows:
                row_names = names(row[0])
                if not row_names:
                    continue
                name = row_names[0]
                own, found = includes_of(folder, name)
                if not own:
                    fault(number, f"`{name}` names nothing in {folder}/")
                stem = os.path.splitext(name)[0]
                covered.add(stem)
                for layer, column in columns.items():
                    cell = row[column] if len(row) > column else ""
                    claimed = {os.path.splitext(n)[0] for n in names(cell)}
                    if claimed != found[layer]:
                        shown = ", ".join(f"`{n}`" for n in sorted(found[layer])) or "nothing"
                        fault(number, f"`{name}`: \"Includes from {layers[layer]}\" says "
                              f"{cell or 'nothing'}, but its files include {shown}")
                    if layer == folder:
                        later = found[layer] - above
                        if later:
                            fault(number, f"`{name}` includes "
                                  + ", ".join(f"`{n}`" for n in sorted(later))
                                  + ", on no row above its own")
                above.add(stem)
            for stem in sorted(sources[folder] - covered):
                fault(0, f"{folder}/{stem} has no row in the table with \"{column_name}\" of "
                      f"{GUIDE}")
        if not seen_table:
            fault(0, f"{GUIDE} has no table with an \"{column_name}\" column under \"{section}\"")


def is_test_name(name, basenames):
    """Whether a name in backticks reads as a test of a layer (window.look), not a file."""
    return (name.split(".")[0] in TEST_LAYERS and re.fullmatch(r"\w+(\.[\w-]+)+", name)
            is not None and name not in basenames)


def check_tests(guide, files, fault):
    """The ctest tests against the rows of "The tests there are", and every test a table names
    against the trees."""
    basenames = {os.path.basename(path) for path in files}
    trees = {build: ctest_tests(build) for build in TEST_TREES}
    missing = [build for build, tests in trees.items() if tests is None]
    for build in missing:
        print(f"check_guide: {build} is not configured: the tests only it has go unchecked")
    present = {name: suite for tests in trees.values() if tests for name, suite in tests.items()}
    if not present:
        return

    suites = {}  # suite -> line of the guide
    tests = {}  # test -> line of the guide, for every test a table names
    rowed = set()  # the tests named in the tables of "The tests there are"
    for number, row in guide.rows("The tests there are", "File", "Suites"):
        for name in names(row[1]) if len(row) > 1 else []:
            suites.setdefault(name, number)
    for section, head, rows in guide.tables:
        for number, row in rows:
            for column, cell in enumerate(row):
                for name in names(cell):
                    in_test_column = (section == "The tests there are" and column == 0
                                      and head[0] == "Test")
                    if in_test_column or is_test_name(name, basenames):
                        tests.setdefault(name, number)
                        if section == "The tests there are":
                            rowed.add(name)

    for name, suite in sorted(present.items()):
        if suite is not None:
            if suite not in suites:
                fault(0, f"the engine's suite {suite} (ctest {name}) has no row in the engine's "
                      f"tests of {GUIDE}")
        elif name not in rowed:
            fault(0, f"the test {name} has no row in the tables of \"The tests there are\" "
                  f"in {GUIDE}")
    if missing:
        print("check_guide: so the tests the guide names are not looked for in the trees")
        return
    present_suites = {suite for suite in present.values() if suite is not None}
    for name, number in sorted(suites.items()):
        if name not in present_suites:
            fault(number, f"the engine has no suite `{name}` in {' or '.join(TEST_TREES)}")
    for name, number in sorted(tests.items()):
        if name not in present:
            fault(number, f"there is no test `{name}` in {' or '.join(TEST_TREES)}")


def check_names(guide, files, folders, fault):
    """Every other path or identifier a table gives in backticks occurs outside docs/."""
    words = set()
    text = []
    for path in sorted(files):
        if path.startswith("docs/"):
            continue
        try:
            with open(path, encoding="utf-8", errors="replace") as file:
                content = file.read()
        except OSError:
            continue
        if "\0" in content:
            continue
        text.append(content)
        words.update(re.findall(r"[A-Za-z_]\w*", content))
    text = "\n".join(text)
    basenames = {os.path.basename(path) for path in files | folders}
    # A program is often named after its source: fuzz_line after tests/fuzz/fuzz_line.cpp.
    words.update(os.path.splitext(name)[0] for name in basenames)

    for number, row in guide.all_rows():
        for cell in row:
            for name in names(cell):
                if is_test_name(name, basenames) or name == "e2e":
                    continue  # check_tests looks for it
                call = re.fullmatch(r"([A-Za-z_]\w*(?:::[A-Za-z_]\w*)*)(<\w+>)?(\(.*\))?", name)
                if call:
                    if not all(part in words for part in call.group(1).split("::")):
                        fault(number, f"`{name}` occurs nowhere in the tree outside docs/")
                    continue
                # The build trees are made, not kept: build/dev/... is no file of the tree.
                if re.fullmatch(r"[\w.-]+(/[\w.-]+)*/?", name) and not name.startswith("build/"):
                    path = name.rstrip("/")
                    if (path not in files and path not in folders and path not in basenames
                            and path not in text):
                        fault(number, f"`{name}` occurs nowhere in the tree outside docs/")


if __name__ == "__main__":
    sys.exit(main())
