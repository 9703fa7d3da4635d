"""Runs inside Xvfb: starts Coilix on an empty data folder, ends it in the way the scenario
says, and checks that Settings.bin holds the defaults.

Scenarios:
  close      the window is closed as a window manager would (WM_DELETE_WINDOW)
  menu-exit  the player starts a game, pauses it, goes to the main menu by the MENU tab and
             leaves with EXIT, then YES
  record     at the fastest speed, a game runs into the wall; the player types a name and
             presses Enter; the highscores, statistics and achievements are kept on close
  saved-game the player saves a paused game with the SAVE GAME tab and closes; the program
             started again continues the game with P

On an empty folder the first-run agreement comes first: the box is ticked and "Continue" pressed.
"""

import os
import subprocess
import sys
import time

from Xlib import X, display, protocol

import saved_pair
import screen
from screen import agreement, game_menu, main_menu, name_box, paused, playing, yes_no_question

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
first_run = not os.path.exists(folder)
proc = subprocess.Popen([program])


def fail(message):
    proc.kill()
    sys.exit(message)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def find_window():
    """The id of the program's window once it is mapped."""
    try:
        found = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Coilix$"],
            capture_output=True, text=True, check=True, timeout=20)
    except subprocess.TimeoutExpired:
        fail("no window titled Coilix appeared")
    return int(found.stdout.split()[0])


def picture():
    try:
        return screen.Picture(window)
    except screen.ScreenError as error:
        fail(str(error))


def wait_for(what, shows, timeout=20):
    deadline = time.monotonic() + timeout
    while not shows(picture()):
        if proc.poll() is not None:
            fail(f"the program ended while waiting for {what}")
        if time.monotonic() > deadline:
            fail(f"{what} did not appear within {timeout} s")
        time.sleep(0.02)


def wait_for_file(path, timeout=20):
    deadline = time.monotonic() + timeout
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            fail(f"{os.path.basename(path)} was not written within {timeout} s")
        time.sleep(0.02)


def click(x, y):
    xdotool("mousemove", "--sync", "--window", wid, x, y, "click", "1")


def close_window():
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    d.flush()


def start_up():
    """Finds the window after the splash and, on a first run, accepts the agreement."""
    global wid, window
    wid = find_window()
    window = d.create_resource_object("window", wid)
    geometry = window.get_geometry()
    if (geometry.width, geometry.height) != (600, 600):
        fail(f"window is {geometry.width} x {geometry.height}, not 600 x 600")
    xdotool("windowfocus", "--sync", wid)
    if first_run:
        wait_for("the agreement", agreement)
        for name in ("License_EN.txt", "License_RU.txt"):
            if not os.path.exists(os.path.join(folder, name)):
                fail(f"{name} was not put into the data folder")
        click(90, 587)  # the box
        click(37, 587)  # Continue
    wait_for("the main menu", main_menu)


d = display.Display()
start_up()
if scenario != "record" and os.path.exists(settings):
    fail("Settings.bin was written before the program ended")

if scenario == "close":
    close_window()
elif scenario == "menu-exit":
    click(300, 150)
    wait_for("the GAME menu", game_menu)
    click(300, 300)
    wait_for("the game", playing)
    xdotool("key", "--window", wid, "space")
    wait_for("the pause screen", paused)
    click(580, 10)  # the MENU tab
    wait_for("the main menu over the paused game", main_menu)
    click(300, 530)
    wait_for("the exit confirmation", yes_no_question)
    click(175, 330)  # YES
elif scenario == "record":
    xdotool("key", "--window", wid, "b")
    wait_for("the name box under GAME OVER", name_box)
    xdotool("key", "--window", wid, "ctrl+a")
    xdotool("type", "--window", wid, "Tester")
    xdotool("key", "--window", wid, "Return")
    # The highscore timer records the game within a second of Enter.
    wait_for_file(os.path.join(folder, "Highscores.bin"))
    close_window()
elif scenario == "saved-game":
    xdotool("key", "--window", wid, "b")
    wait_for("the game", playing)
    xdotool("key", "--window", wid, "space")
    wait_for("the pause screen", paused)
    click(20, 588)  # SAVE GAME
    wait_for_file(os.path.join(folder, "Game.bin"))
    with open(os.path.join(folder, "Game.bin"), "rb") as f:
        saved = f.read()
    close_window()
    if proc.wait(timeout=20) != 0:
        sys.exit("the program did not end cleanly")
    first_run = False
    proc = subprocess.Popen([program])
    start_up()
    xdotool("key", "--window", wid, "p")
    wait_for("the saved game", playing)
    close_window()
else:
    fail(f"unknown scenario {scenario}")

try:
    code = proc.wait(timeout=20)
except subprocess.TimeoutExpired:
    fail("the program did not end")
if code != 0:
    sys.exit(f"the program ended with {code}")

if scenario == "saved-game":
    with open(os.path.join(folder, "Game.bin"), "rb") as f:
        again = f.read()
    if len(saved) != 4 * 28 or len(again) != len(saved) or again[:28] != saved[:28]:
        sys.exit(f"Game.bin does not hold the same game: {saved.hex()} / {again.hex()}")
    print("saved-game: the game saved, continued after a restart and saved again on close")
    sys.exit(0)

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
    # The game that was paused has run for a moment: its clock and distance are kept, and it was
    # saved on the way out, with its copy of the settings.
    # The copy is tied to that Game.bin by its tag.
    expected = defaults[:100] * 2
    if not os.path.exists(os.path.join(folder, "Game.bin")):
        sys.exit("the paused game was not saved on EXIT")
    with open(os.path.join(folder, "Game.bin"), "rb") as f:
        game = f.read()
    if saved_pair.copy_tag(content) != saved_pair.game_tag(game):
        sys.exit(f"the copy in Settings.bin is not tied to Game.bin: {content.hex()}")
    content = saved_pair.without_tag(content)
    content = content[:24] + bytes(8) + content[32:124] + bytes(8) + content[132:]
if content != bytes(expected):
    sys.exit(f"Settings.bin differs from the defaults: {content.hex()}")
print(f"{scenario}: Settings.bin holds the defaults")
