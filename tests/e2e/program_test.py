"""Runs inside Xvfb: starts Coilix on an empty data folder, ends it in the way the scenario
says, and checks that Settings.bin holds the defaults.

Scenarios:
  close      the window is closed as a window manager would (WM_DELETE_WINDOW)
  menu-exit  the player starts a game, pauses it, goes to the main menu by the MENU tab and
             leaves with EXIT, then YES
"""

import os
import subprocess
import sys
import time

from Xlib import X, display, protocol

program, data, scenario = sys.argv[1], sys.argv[2], sys.argv[3]
settings = os.path.join(data, "coilix", "Settings.bin")
proc = subprocess.Popen([program])


def fail(message):
    proc.kill()
    sys.exit(message)


def find_window(d):
    root = d.screen().root
    for _ in range(200):
        for w in root.query_tree().children:
            if w.get_wm_name() == "Coilix":
                return w
        time.sleep(0.05)
    return None


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)
    time.sleep(0.3)


d = display.Display()
window = find_window(d)
if window is None:
    fail("no window titled Coilix appeared")
geometry = window.get_geometry()
if (geometry.width, geometry.height) != (600, 600):
    fail(f"window is {geometry.width} x {geometry.height}, not 600 x 600")
if os.path.exists(settings):
    fail("Settings.bin was written before the program ended")

if scenario == "close":
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    d.flush()
elif scenario == "menu-exit":
    wid = window.id
    xdotool("windowfocus", "--sync", wid)
    for x, y in [(300, 150), (300, 300)]:  # GAME, then NEW GAME
        xdotool("mousemove", "--window", wid, x, y, "click", "1")
    xdotool("key", "--window", wid, "space")
    for x, y in [(580, 10), (300, 530), (175, 330)]:  # MENU tab, EXIT, YES
        xdotool("mousemove", "--window", wid, x, y, "click", "1")
else:
    fail(f"unknown scenario {scenario}")

try:
    code = proc.wait(timeout=20)
except subprocess.TimeoutExpired:
    fail("the program did not end")
if code != 0:
    sys.exit(f"the program ended with {code}")

with open(settings, "rb") as f:
    content = f.read()
expected = bytearray(200)
expected[12], expected[13], expected[16], expected[20] = 0xF4, 0x01, 1, 1
if scenario == "menu-exit":
    # The game that was paused has run for a moment: its clock and distance are kept.
    content = content[:24] + bytes(8) + content[32:]
if content != bytes(expected):
    sys.exit(f"Settings.bin differs from the defaults: {content.hex()}")
print(f"{scenario}: Settings.bin holds the defaults")
