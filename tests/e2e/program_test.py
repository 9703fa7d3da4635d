"""Runs inside Xvfb: starts Coilix on an empty data folder, ends it in the way the scenario
says, and checks that Settings.bin holds the defaults.

Scenarios:
  close      the window is closed as a window manager would (WM_DELETE_WINDOW)
  menu-exit  the player starts a game, pauses it, goes to the main menu by the MENU tab and
             leaves with EXIT, then YES
  record     at the fastest speed, a game runs into the wall; the player types a name and
             presses Enter; the highscores, statistics and achievements are kept on close
"""

import os
import subprocess
import sys
import time

from Xlib import X, display, protocol

program, data, scenario = sys.argv[1], sys.argv[2], sys.argv[3]
folder = os.path.join(data, "coilix")
settings = os.path.join(folder, "Settings.bin")
defaults = bytearray(200)
defaults[12], defaults[13], defaults[16], defaults[20] = 0xF4, 0x01, 1, 1
if scenario == "record":
    os.makedirs(folder)
    fastest = bytearray(defaults)
    fastest[12], fastest[13] = 0, 0  # speedDelay 0: a tick every millisecond
    with open(settings, "wb") as f:
        f.write(fastest)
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
if scenario != "record" and os.path.exists(settings):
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
elif scenario == "record":
    wid = window.id
    xdotool("windowfocus", "--sync", wid)
    xdotool("key", "--window", wid, "b")
    time.sleep(3.0)  # 30 ticks to the wall, with room for a slow machine
    xdotool("key", "--window", wid, "ctrl+a")
    xdotool("type", "--window", wid, "Tester")
    xdotool("key", "--window", wid, "Return")
    # The highscore timer records the game within a second of Enter.
    for _ in range(100):
        if os.path.exists(os.path.join(folder, "Highscores.bin")):
            break
        time.sleep(0.1)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    d.flush()
else:
    fail(f"unknown scenario {scenario}")

try:
    code = proc.wait(timeout=20)
except subprocess.TimeoutExpired:
    fail("the program did not end")
if code != 0:
    sys.exit(f"the program ended with {code}")

if scenario == "record":
    with open(os.path.join(folder, "Highscores.bin"), "rb") as f:
        table = f.read()
    if len(table) != 320 or table[:7] != b"\x06Tester":
        sys.exit(f"Highscores.bin does not hold the game first: {table[:32].hex()}")
    with open(os.path.join(folder, "Statistics.bin"), "rb") as f:
        statistics = f.read()
    if len(statistics) != 56 or statistics[0] != 1:
        sys.exit(f"Statistics.bin does not count one game: {statistics.hex()}")
    with open(os.path.join(folder, "Achievements.bin"), "rb") as f:
        achievements = f.read()
    if len(achievements) != 22 * 112 or achievements[112 + 104] != 1:
        sys.exit("Achievements.bin does not hold \"First experience\"")
    print("record: the game is in Highscores.bin, Statistics.bin and Achievements.bin")
    sys.exit(0)

with open(settings, "rb") as f:
    content = f.read()
expected = defaults
if scenario == "menu-exit":
    # The game that was paused has run for a moment: its clock and distance are kept.
    content = content[:24] + bytes(8) + content[32:]
if content != bytes(expected):
    sys.exit(f"Settings.bin differs from the defaults: {content.hex()}")
print(f"{scenario}: Settings.bin holds the defaults")
