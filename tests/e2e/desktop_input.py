#!/usr/bin/python3
"""Presses keys and clicks the pointer through the compositor itself, the way a person's keyboard
and mouse reach it, so that the compositor's own shortcuts and title bars see them as well as the
focused window does. KWin takes them over its org_kde_kwin_fake_input Wayland protocol (offered
to every client when started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1), mutter over its remote
desktop D-Bus API on the session bus.

usage: desktop_input.py kwin|mutter

It keeps one input device for as long as it runs (a device that comes and goes takes the
keyboard focus with it), prints "ready", and then takes commands on standard input, answering
each with "done" once the compositor has taken its events (KWin has handled them by then; mutter
may still be passing them on, so a test waits for what they do):

    key KEY...          presses each KEY as xdotool names it: Tab, shift+Tab, super+Up
    move X Y            moves the pointer to X, Y on the screen
    click X Y [COUNT]   clicks the left button there COUNT times, once by default
"""

import os
import socket
import struct
import sys

# Linux input event codes (linux/input-event-codes.h) of the keys the tests press.
KEY_CODES = {
    "tab": 15, "return": 28, "ctrl": 29, "a": 30, "shift": 42, "c": 46, "alt": 56, "space": 57,
    "f8": 66, "f10": 68, "up": 103, "page_up": 104, "left": 105, "right": 106, "down": 108,
    "super": 125,
}
BTN_LEFT = 0x110


def key_presses(names):
    """Each KEY as the (code, pressed) events that press its modifiers, the key, and release them."""
    events = []
    for name in names:
        codes = [KEY_CODES[part.lower()] for part in name.split("+")]
        events += [(code, True) for code in codes] + [(code, False) for code in reversed(codes)]
    return events


class FakeInput:
    """A client of the compositor's Wayland socket that speaks the few messages it needs."""

    # Object ids: the client numbers its objects from 2 on, without gaps.
    DISPLAY, REGISTRY = 1, 2

    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.last_id = self.REGISTRY
        self.buffer = b""
        self.send(self.DISPLAY, 1, self.uint(self.REGISTRY))  # wl_display.get_registry
        name = None
        for interface, opcode, body in self.until_synced():
            if interface == self.REGISTRY and opcode == 0:  # wl_registry.global
                global_name, length = struct.unpack_from("=II", body)
                if body[8 : 8 + length - 1] == b"org_kde_kwin_fake_input":
                    name = global_name
        if name is None:
            sys.exit("the compositor offers no org_kde_kwin_fake_input")
        # wl_registry.bind, then org_kde_kwin_fake_input.authenticate
        self.device = self.new_id()
        self.send(self.REGISTRY, 0, self.uint(name) + self.string("org_kde_kwin_fake_input")
                  + self.uint(4) + self.uint(self.device))
        self.send(self.device, 0, self.string("burgmaker tests") + self.string("end-to-end test"))

    def new_id(self):
        self.last_id += 1
        return self.last_id

    @staticmethod
    def uint(value):
        return struct.pack("=I", value)

    @staticmethod
    def fixed(value):
        return struct.pack("=i", round(value * 256))

    @staticmethod
    def string(text):
        data = text.encode() + b"\0"
        return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)

    def send(self, target, opcode, body=b""):
        self.socket.sendall(struct.pack("=II", target, (8 + len(body)) << 16 | opcode) + body)

    def until_synced(self):
        """The events that arrive until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(self.DISPLAY, 0, self.uint(callback))  # wl_display.sync
        while True:
            while len(self.buffer) < 8:
                data = self.socket.recv(65536)
                if not data:
                    sys.exit("the compositor closed the connection")
                self.buffer += data
            target, size_opcode = struct.unpack_from("=II", self.buffer)
            size = size_opcode >> 16
            while len(self.buffer) < size:
                self.buffer += self.socket.recv(65536)
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if target == self.DISPLAY and size_opcode & 0xFFFF == 0:
                sys.exit(f"the compositor refused a request: {body!r}")
            if target == callback:
                return
            yield target, size_opcode & 0xFFFF, body

    def sync(self):
        for _ in self.until_synced():
            pass

    def finish(self):
        self.socket.close()

    def key(self, code, pressed):
        self.send(self.device, 10, self.uint(code) + self.uint(int(pressed)))

    def move(self, x, y):
        self.send(self.device, 9, self.fixed(x) + self.fixed(y))

    def button(self, pressed):
        self.send(self.device, 2, self.uint(BTN_LEFT) + self.uint(int(pressed)))


class RemoteDesktop:
    """A remote desktop session of mutter's; it has no screen cast, so the pointer moves only
    relative to where it is, and a move far up and left first puts it in the screen's corner."""

    def __init__(self):
        from gi.repository import Gio, GLib

        self.variant = GLib.Variant
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.session = self.call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                                 "CreateSession")[0]
        self.notify("Start")

    def call(self, path, interface, method, arguments=None):
        reply = self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method,
                                   arguments, None, 0, -1, None)
        return reply.unpack()

    def notify(self, method, signature=None, *values):
        arguments = self.variant(signature, values) if signature else None
        self.call(self.session, "org.gnome.Mutter.RemoteDesktop.Session", method, arguments)

    def sync(self):
        """Every call has had its answer: mutter has the events, though perhaps not handled yet."""

    def finish(self):
        self.notify("Stop")

    def key(self, code, pressed):
        self.notify("NotifyKeyboardKeycode", "(ub)", code, pressed)

    def move(self, x, y):
        self.notify("NotifyPointerMotionRelative", "(dd)", -100000.0, -100000.0)
        self.notify("NotifyPointerMotionRelative", "(dd)", float(x), float(y))

    def button(self, pressed):
        self.notify("NotifyPointerButton", "(ib)", BTN_LEFT, pressed)


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in ("kwin", "mutter"):
        sys.exit(__doc__)
    device = FakeInput() if sys.argv[1] == "kwin" else RemoteDesktop()
    print("ready", flush=True)
    for line in sys.stdin:
        command, *arguments = line.split()
        if command == "key":
            for code, pressed in key_presses(arguments):
                device.key(code, pressed)
        elif command in ("move", "click"):
            device.move(float(arguments[0]), float(arguments[1]))
            clicks = 0 if command == "move" else int(arguments[2]) if len(arguments) > 2 else 1
            for _ in range(clicks):
                device.button(True)
                device.button(False)
        else:
            sys.exit(f"unknown command: {line}")
        device.sync()
        print("done", flush=True)
    device.finish()


if __name__ == "__main__":
    main()
