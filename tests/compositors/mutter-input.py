#!/usr/bin/python3
# Keys and pointer for a headless mutter through its remote-desktop D-Bus API, which needs no
# screen cast for these. Runs inside the root on mutter's session bus (the session lasts as
# long as this connection). Prints "ready", then answers each command line on standard input
# with "ok" or "error ...", as tests/wayland/client/WlVirtualInput.cpp does:
#   key <keysym name> down|up|tap
#   nudge <dx> <dy>                   the pointer by (dx, dy) logical pixels
#   button left|right|middle down|up|click
import sys

from gi.repository import Gio, GLib

# The keysyms the tests press (xkbcommon's values).
KEYSYMS = {"Return": 0xFF0D, "space": 0x20, "Escape": 0xFF1B, "Down": 0xFF54, "Up": 0xFF52,
           "Tab": 0xFF09, "Super_L": 0xFFEB, "Alt_L": 0xFFE9, "Shift_L": 0xFFE1,
           "Control_L": 0xFFE3, **{f"F{n}": 0xFFBE + n - 1 for n in range(1, 13)}}
BUTTONS = {"left": 0x110, "right": 0x111, "middle": 0x112}

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(path, interface, method, args=None, reply=None):
    return bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, args,
                         GLib.VariantType(reply) if reply else None,
                         Gio.DBusCallFlags.NONE, 10000, None)


session = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
               "CreateSession", None, "(o)").unpack()[0]
SESSION = "org.gnome.Mutter.RemoteDesktop.Session"
call(session, SESSION, "Start")


def run(words):
    if words[0] == "key" and len(words) == 3 and words[1] in KEYSYMS:
        keysym = KEYSYMS[words[1]]
        if words[2] in ("down", "tap"):
            call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, True)))
        if words[2] in ("up", "tap"):
            call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, False)))
        return ""
    if words[0] == "nudge" and len(words) == 3:
        call(session, SESSION, "NotifyPointerMotionRelative",
             GLib.Variant("(dd)", (float(words[1]), float(words[2]))))
        return ""
    if words[0] == "button" and len(words) == 3 and words[1] in BUTTONS:
        if words[2] in ("down", "click"):
            call(session, SESSION, "NotifyPointerButton", GLib.Variant("(ib)", (BUTTONS[words[1]], True)))
        if words[2] in ("up", "click"):
            call(session, SESSION, "NotifyPointerButton", GLib.Variant("(ib)", (BUTTONS[words[1]], False)))
        return ""
    return "unknown command: " + " ".join(words)


# mutter adds the virtual keyboard to the seat at its first key: a Shift now, so that no key a
# test presses arrives while a client is still being given the keyboard.
run(["key", "Shift_L", "tap"])
run(["nudge", "0", "0"])
print("ready", flush=True)
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    try:
        why = run(words)
    except GLib.Error as error:
        why = error.message
    print("ok" if not why else "error " + why, flush=True)
call(session, SESSION, "Stop")
