"""Runs inside Xvfb: starts Coilix, waits for its window, closes it with WM_DELETE_WINDOW and
checks that Settings.bin holds the defaults."""

import os
import subprocess
import sys
import time

from Xlib import X, display, protocol

program, data = sys.argv[1], sys.argv[2]
settings = os.path.join(data, "coilix", "Settings.bin")
proc = subprocess.Popen([program])


def find_window(d):
    root = d.screen().root
    for _ in range(200):
        for w in root.query_tree().children:
            if w.get_wm_name() == "Coilix":
                return w
        time.sleep(0.05)
    return None


d = display.Display()
window = find_window(d)
if window is None:
    proc.kill()
    sys.exit("no window titled Coilix appeared")
geometry = window.get_geometry()
if (geometry.width, geometry.height) != (600, 600):
    proc.kill()
    sys.exit(f"window is {geometry.width} x {geometry.height}, not 600 x 600")
if os.path.exists(settings):
    proc.kill()
    sys.exit("Settings.bin was written before the window closed")

protocols = d.intern_atom("WM_PROTOCOLS")
delete = d.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                     data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(event)
d.flush()
try:
    code = proc.wait(timeout=20)
except subprocess.TimeoutExpired:
    proc.kill()
    sys.exit("the program did not end after its window was closed")
if code != 0:
    sys.exit(f"the program ended with {code}")

with open(settings, "rb") as f:
    data_bytes = f.read()
expected = bytearray(200)
expected[12], expected[13], expected[16], expected[20] = 0xF4, 0x01, 1, 1
if data_bytes != bytes(expected):
    sys.exit(f"Settings.bin differs from the defaults: {data_bytes.hex()}")
print("Settings.bin holds the defaults")
