"""Reads a running program's accessibility tree over AT-SPI, as a screen reader does.

Runs under Debian's /usr/bin/python3, where python3-pyatspi installs its module. Run as a
program, it prints, for shell scripts (through e2e_support.sh), the label of a window (see
label_in_window), the text of one of its text objects (see text_in_window), where its focus is
(see focus_in_window) or all that it holds (see controls_in_window), and fails if there is none:

    atspi_tree.py TITLE START
    atspi_tree.py --text TITLE NAME
    atspi_tree.py --focus TITLE
    atspi_tree.py --controls TITLE
"""

import sys

import pyatspi


def descendants(node):
    """Every object under node, depth first."""
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name=None):
    """The first object under root with the role (a pyatspi.ROLE_... value) and, if given, the name."""
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def related(node, relation):
    """The objects that node has the relation (a pyatspi.RELATION_... value) to."""
    targets = []
    for entry in node.getRelationSet():
        if entry.getRelationType() == relation:
            targets += [entry.getTarget(i) for i in range(entry.getNTargets())]
    return targets


def focused(root):
    """The object under root that has the keyboard focus, or None."""
    for node in descendants(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def text_of(node):
    """The whole text of an object that offers AT-SPI's Text interface."""
    text = node.queryText()
    return text.getText(0, text.characterCount)


def windows(title):
    """The windows titled title, of any application on the bus."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for top in app:
            if top is not None and top.name == title:
                yield top


def label_in_window(title, start):
    """The name of the first label that begins with start in a window titled title, or None."""
    for top in windows(title):
        for node in descendants(top):
            if node.getRole() == pyatspi.ROLE_LABEL and node.name.startswith(start):
                return node.name
    return None


def text_in_window(title, name):
    """The text of the text object named name in a window titled title, or None."""
    for top in windows(title):
        node = find(top, pyatspi.ROLE_TEXT, name)
        if node is not None:
            return text_of(node)
    return None


def described(node):
    """An object as "ROLE: NAME", with the role's AT-SPI name."""
    return f"{node.getRoleName()}: {node.name}"


def focus_in_window(title):
    """Where the keyboard focus is in a window titled title that is the active one, as "ROLE:
    NAME" (the role's AT-SPI name), or None. Qt's own view of the focus: keys sent to a window
    before the toolkit counts it active may reach a box that does not know it has the focus."""
    for top in windows(title):
        if top.getState().contains(pyatspi.STATE_ACTIVE):
            node = focused(top)
            if node is not None:
                return described(node)
    return None


def controls_in_window(title):
    """What a window titled title holds, one line for each object, the window first, as
    "ROLE: NAME"; a line "checked: ROLE: NAME" for each object checked and "active: ROLE: NAME"
    for the window when it is the active one; and "ROLE: NAME labels ROLE: NAME, ..." and
    "ROLE: NAME labelled by ROLE: NAME, ..." for the objects that a label names. None when there
    is no such window."""
    lines = []
    for top in windows(title):
        lines.append(described(top))
        if top.getState().contains(pyatspi.STATE_ACTIVE):
            lines.append("active: " + described(top))
        for node in descendants(top):
            lines.append(described(node))
            if node.getState().contains(pyatspi.STATE_CHECKED):
                lines.append("checked: " + described(node))
            for relation, verb in ((pyatspi.RELATION_LABEL_FOR, "labels"),
                                   (pyatspi.RELATION_LABELLED_BY, "labelled by")):
                targets = related(node, relation)
                if targets:
                    lines.append(f"{described(node)} {verb} "
                                 + ", ".join(described(target) for target in targets))
    return "\n".join(lines) if lines else None


if __name__ == "__main__":
    if sys.argv[1] == "--text":
        found = text_in_window(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "--focus":
        found = focus_in_window(sys.argv[2])
    elif sys.argv[1] == "--controls":
        found = controls_in_window(sys.argv[2])
    else:
        found = label_in_window(sys.argv[1], sys.argv[2])
    if found is None:
        sys.exit(1)
    sys.stdout.write(found)
