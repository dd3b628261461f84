"""Reads a running program's accessibility tree over AT-SPI, as a screen reader does.

Runs under Debian's /usr/bin/python3, where python3-pyatspi installs its module. Run as a
program, it prints the label of a window, for shell scripts (see label_in_window):

    atspi_tree.py TITLE START
"""

import sys
import time

import pyatspi


def application(pid, timeout=10.0):
    """The AT-SPI application of the process pid, once it has registered on the bus."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    raise TimeoutError(f"no accessible application for process {pid}")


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


def label_in_window(title, start):
    """The name of the first label that begins with start in a window titled title, of any
    application on the bus, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for top in app:
            if top is not None and top.name == title:
                for node in descendants(top):
                    if node.getRole() == pyatspi.ROLE_LABEL and node.name.startswith(start):
                        return node.name
    return None


if __name__ == "__main__":
    label = label_in_window(sys.argv[1], sys.argv[2])
    if label is None:
        sys.exit(1)
    sys.stdout.write(label)
