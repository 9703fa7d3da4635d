"""The real program as a native Wayland client, drawn as under X11.

A headless Weston of the test's own (pixman renderer, a 1024 x 768 output, --debug for its
screenshots and scene graph) and an Xvfb display run side by side, and the program starts on both
at once, twice:
  1. on empty data folders: the maker's logo, the title picture, then the first-run agreement;
  2. past the first run: the logo, the title picture, then the main menu. The X11 program keeps
     its folder; the Wayland one gets a new folder holding the Settings.bin the X11 run wrote.
Each side must show the three pictures in that order. The Wayland window is the program's own
xdg_toplevel in Weston's scene graph (a native client: Weston runs no XWayland and the program
has no DISPLAY); its opaque part, the 600 x 600 client area, must hold in the screenshot the same
pixels as the X11 window at each picture. The decorations differ and are left out; but at the
agreement and at the menu the Wayland window must have Qt's title bar and frame with the caption
(Weston draws none for a client), and the program must have loaded no library of the OpenGL
driver, which a window drawn in software does not need.

Weston's headless backend has no input devices. The X11 program is closed as a window manager
would; the Wayland one gets SIGTERM, which must end it as a close does: status 0, with
Settings.bin, Statistics.bin and Achievements.bin written into its data folder.

  wayland_test.py PROGRAM
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X
from Xlib.error import XError

import screen
from driver import Driver, Failure

SIZE = 600
OUTPUT = (1024, 768)
WRITTEN = {"Settings.bin": 200, "Statistics.bin": 56, "Achievements.bin": 22 * 112}
program = sys.argv[1]
# Offline, so that no update offer comes over the pictures.
base_env = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
base_env.update(COILIX_UPDATE_URL="", COILIX_FEEDBACK_URL="")


class Picture(screen.Picture):
    """The client area as RGB bytes, for the probes of screen.py."""

    def __init__(self, rgb):
        self.data = rgb

    def rgb(self, x, y):
        i = (y * SIZE + x) * 3
        return tuple(self.data[i:i + 3])


def logo(p):
    """The teal disc of the maker's logo on white."""
    r, g, b = p.rgb(300, 100)
    return p.white(0, 0) and r < 64 and g > 128 and b > 128


def title(p):
    """The green snake of the title picture on white."""
    r, g, b = p.rgb(200, 300)
    return p.white(0, 0) and g > 2 * r and g > 2 * b


def main_menu(p):
    """The menu's boxes on white: a window not yet drawn may be black, which the boxes' probes
    would take for their edges."""
    return screen.main_menu(p) and p.white(50, 300)


class X11:
    name = "X11"

    def __init__(self, env):
        self.driver = Driver(env)
        self.driver.start_display()
        self.env = env
        self.pid_atom = self.driver.display.intern_atom("_NET_WM_PID")

    def start(self, data):
        self.proc = self.driver.proc = subprocess.Popen(
            [program], env=dict(self.env, QT_QPA_PLATFORM="xcb", XDG_DATA_HOME=data))

    def grab(self):
        """The client area of the program's shown 600 x 600 window, or None while it has none.
        Without a window manager its windows are the root's children."""
        for window in self.driver.display.screen().root.query_tree().children:
            try:
                pid = window.get_full_property(self.pid_atom, X.AnyPropertyType)
                if pid is None or pid.value[0] != self.proc.pid:
                    continue
                geometry = window.get_geometry()
                if (window.get_attributes().map_state != X.IsViewable or
                        (geometry.width, geometry.height) != (SIZE, SIZE)):
                    continue
                image = window.get_image(0, 0, SIZE, SIZE, X.ZPixmap, 0xFFFFFFFF).data
            except XError:
                continue  # the window went meanwhile
            if len(image) != SIZE * SIZE * 4:
                raise Failure(f"unexpected X image format: {len(image)} bytes")
            self.driver.window = window
            rgb = bytearray(SIZE * SIZE * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = image[2::4], image[1::4], image[0::4]
            return bytes(rgb)
        return None

    def end(self):
        self.driver.close_window()
        self.driver.expect_end("after its window was closed")


class Wayland:
    name = "Wayland"

    def __init__(self, env, base):
        runtime = os.path.join(base, "runtime")
        os.mkdir(runtime)
        os.chmod(runtime, 0o700)  # Wayland's libraries refuse a runtime folder others can open
        self.shots = os.path.join(base, "shots")
        os.mkdir(self.shots)
        self.log = os.path.join(base, "weston.log")
        # The shell's animations would catch a window half faded in, zoomed or dimmed; a plain
        # background without the panel and its clock keeps the screenshots quick.
        config = os.path.join(base, "weston.ini")
        with open(config, "w") as f:
            f.write("[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                    "focus-animation=none\nbackground-image=\nbackground-color=0xff204060\n"
                    "panel-position=none\n")
        socket = f"coilix-test-{os.getpid()}"
        self.env = dict(env, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket)
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
             f"--config={config}", f"--socket={socket}", f"--width={OUTPUT[0]}",
             f"--height={OUTPUT[1]}", f"--log={self.log}"],
            env=dict(env, XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL,
            stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 30
        while not os.path.exists(os.path.join(runtime, socket)):
            if self.weston.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise Failure(f"Weston did not open its socket:\n{self.log_tail()}")
            time.sleep(0.02)

    def log_tail(self):
        try:
            with open(self.log) as f:
                return "".join(f.readlines()[-30:])
        except OSError:
            return ""

    def start(self, data):
        self.data = data
        self.proc = subprocess.Popen(
            [program], env=dict(self.env, QT_QPA_PLATFORM="wayland", XDG_DATA_HOME=data))

    def run(self, *command):
        try:
            return subprocess.run(command, env=self.env, cwd=self.shots, check=True,
                                  capture_output=True, timeout=30).stdout
        except subprocess.SubprocessError as error:
            raise Failure(f"{command[0]} failed: {error}\n{self.log_tail()}")

    def view(self):
        """The program's 600 x 600 client area in Weston's scene graph, as (surface, x, y), or
        None while it has none. A framed window's client area is its surface's opaque part; a
        window without a frame is its whole surface (which Qt leaves without an opaque part when
        it draws no frame), so that check_window can tell that the frame is missing."""
        graph = self.run("weston-debug", "scene-graph").decode()
        number = r"\((-?\d+), (-?\d+)\)"
        for block in graph.split("View ")[1:]:
            head = re.match(rf"\d+ \(role xdg_toplevel, PID {self.proc.pid}, surface ID (\d+)",
                            block)
            if head is None:
                continue
            area = (re.search(rf"\[opaque: {number} -> {number}\]", block) or
                    re.search(rf"position: {number} -> {number}\s*\[(?:fully|not) opaque\]", block))
            if area is None:
                continue
            x, y, right, bottom = map(int, area.groups())
            if (right - x, bottom - y) == (SIZE, SIZE):
                if x < 0 or y < 0 or right > OUTPUT[0] or bottom > OUTPUT[1]:
                    raise Failure(f"the window lies partly off the output: {area.group(0)}")
                return head.group(1), x, y
        return None

    def grab(self):
        """The client area in a screenshot, or None while the program shows no window there or
        its window changed between the two looks at the scene graph."""
        where = self.view()
        if where is None:
            return None
        self.run("weston-screenshooter")
        shot = glob.glob(os.path.join(self.shots, "wayland-screenshot-*.png"))
        if len(shot) != 1:
            raise Failure(f"weston-screenshooter left {shot} in {self.shots}")
        pixels = self.run("stream", "-map", "rgb", "-storage-type", "char", shot[0], "-")
        os.remove(shot[0])
        if len(pixels) != OUTPUT[0] * OUTPUT[1] * 3:
            raise Failure(f"the screenshot is not {OUTPUT[0]} x {OUTPUT[1]}: {len(pixels)} bytes")
        if self.view() != where:
            return None
        _, x, y = where
        starts = (((y + row) * OUTPUT[0] + x) * 3 for row in range(SIZE))
        return b"".join(pixels[start:start + SIZE * 3] for start in starts)

    def check_window(self):
        """The shown window has Qt's title bar and frame around its client area, with the
        program's caption (Weston draws none for a client), and the program has loaded no OpenGL
        driver: its windows are drawn in software, and the driver would cost tens of megabytes."""
        graph = self.run("weston-debug", "scene-graph").decode()
        number = r"\((-?\d+), (-?\d+)\)"
        found = re.search(rf"\(role xdg_toplevel, PID {self.proc.pid}, surface ID \d+, "
                          rf"top-level window '([^']*)'[^\n]*\n\s*position: {number} -> {number}"
                          rf"\s*\[opaque: {number} -> {number}\]", graph)
        if found is None:
            raise Failure(f"no framed window of the program in Weston's scene graph:\n{graph}")
        title = found.group(1)
        outer, inner = list(map(int, found.groups()[1:5])), list(map(int, found.groups()[5:9]))
        # The frame's top holds the title bar: well above the client area.
        if not (outer[0] < inner[0] and outer[1] + 20 <= inner[1] and outer[2] > inner[2] and
                outer[3] > inner[3]):
            raise Failure(f"the window has no title bar and frame: {outer} around {inner}")
        if title != "Coilix":
            raise Failure(f"the window's caption is {title!r}, not 'Coilix'")
        with open(f"/proc/{self.proc.pid}/maps") as f:
            mapped = {os.path.basename(line.split()[-1]) for line in f if "/" in line}
        driver = sorted(name for name in mapped if re.match(
            r"(.*_dri\.so|libLLVM|libEGL_mesa|libgbm|libwayland-egl)", name))
        if driver:
            raise Failure(f"the program loaded the OpenGL driver: {', '.join(driver)}")

    def end(self):
        """SIGTERM ends the program as closing its window does."""
        self.proc.send_signal(signal.SIGTERM)
        try:
            code = self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the Wayland program did not end on SIGTERM")
        if code != 0:
            raise Failure(f"the Wayland program ended with {code} on SIGTERM, not 0")
        folder = os.path.join(self.data, "coilix")
        for name, size in WRITTEN.items():
            path = os.path.join(folder, name)
            if not os.path.exists(path):
                raise Failure(f"the Wayland program did not write {name} on SIGTERM")
            if os.path.getsize(path) != size:
                raise Failure(f"{name} holds {os.path.getsize(path)} bytes, not {size}")

    def stop(self):
        self.weston.terminate()
        self.weston.wait()


def difference(a, b):
    """How two client areas differ: the number of pixels, the largest difference of a channel
    and the box that holds them."""
    count, most, box = 0, 0, [SIZE, SIZE, -1, -1]
    for y in range(SIZE):
        row = slice(y * SIZE * 3, (y + 1) * SIZE * 3)
        if a[row] == b[row]:
            continue
        for x in range(SIZE):
            i = (y * SIZE + x) * 3
            if a[i:i + 3] != b[i:i + 3]:
                count += 1
                most = max(most, *(abs(a[i + k] - b[i + k]) for k in range(3)))
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    return f"{count} of {SIZE * SIZE} pixels differ, by up to {most}, within {box[:2]}-{box[2:]}"


def keep(name, rgb):
    """Writes a client area as a PPM file into the current folder, for a look after a failure."""
    with open(name, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (SIZE, SIZE) + rgb)
    return os.path.abspath(name)


def stage(number, sides, folders, final, final_name):
    """Starts the program on both sides, waits until each has shown the logo, the title picture
    and the final picture in that order and both show the same final picture, compares the
    pictures and ends both programs. Returns the failure of the Wayland program's end."""
    names = ["the logo", "the title picture", final_name]
    probes = dict(zip(names, (logo, title, final)))
    seen = {side: [] for side in sides}
    last = {side: {} for side in sides}
    for side, folder in zip(sides, folders):
        side.start(folder)
    deadline = time.monotonic() + 40
    while True:
        for side in sides:
            if side.proc.poll() is not None:
                raise Failure(f"the {side.name} program ended with {side.proc.returncode} "
                              f"after {seen[side] or 'no picture'}")
            pixels = side.grab()
            if pixels is None:
                continue
            shown = next((name for name in names if probes[name](Picture(pixels))), None)
            if shown is None:
                continue
            if seen[side][-1:] != [shown]:
                seen[side].append(shown)
            last[side][shown] = pixels
        # The final picture may still change (a text laid out in steps): both must settle on it.
        ready = all(seen[side][-1:] == [final_name] for side in sides)
        if ready and last[sides[0]][final_name] == last[sides[1]][final_name]:
            break
        if time.monotonic() > deadline:
            break
        time.sleep(0.02)
    for side in sides:
        if seen[side] != names:
            raise Failure(f"the {side.name} program showed {seen[side]}, not {names}")
    # On both sides Qt draws the window into an image of its own with the same fonts, and the
    # compositor (pixman, scale 1, no animations) copies it unchanged: every pixel must agree,
    # as it did in every run measured, under load and with AddressSanitizer too.
    for i, name in enumerate(names):
        x11, wayland = (last[side][name] for side in sides)
        if x11 != wayland:
            files = [keep(f"wayland_test_{number}_{i}_{side.name}.ppm", last[side][name])
                     for side in sides]
            raise Failure(f"{name} differs between X11 and Wayland: "
                          f"{difference(x11, wayland)}; see {' and '.join(files)}")
    sides[1].check_window()
    sides[0].end()
    try:
        sides[1].end()
    except Failure as error:
        return str(error)
    return None


def main():
    started = time.monotonic()
    failures = []
    with tempfile.TemporaryDirectory() as base:
        x11 = wayland = None
        try:
            x11 = X11(dict(base_env, XDG_RUNTIME_DIR=base))
            wayland = Wayland(base_env, base)
            sides = (x11, wayland)
            times = [time.monotonic()]
            print(f"Xvfb and Weston ready: {times[-1] - started:.1f} s", flush=True)

            x_data, w_first, w_kept = (os.path.join(base, n) for n in ("x11", "w1", "w2"))
            for folder in (x_data, w_first):
                os.mkdir(folder)
            failures.append(stage(1, sides, (x_data, w_first), screen.agreement,
                                  "the agreement"))
            times.append(time.monotonic())
            print(f"first run, to the agreement: {times[-1] - times[-2]:.1f} s", flush=True)

            kept = os.path.join(x_data, "coilix", "Settings.bin")
            if not os.path.exists(kept):
                raise Failure("the X11 program wrote no Settings.bin on close")
            os.makedirs(os.path.join(w_kept, "coilix"))
            shutil.copy(kept, os.path.join(w_kept, "coilix"))
            failures.append(stage(2, sides, (x_data, w_kept), main_menu, "the main menu"))
            times.append(time.monotonic())
            print(f"second run, to the main menu: {times[-1] - times[-2]:.1f} s", flush=True)
        except Failure as error:
            failures.append(str(error))
        finally:
            for side in (x11, wayland):
                proc = getattr(side, "proc", None)
                if proc is not None and proc.poll() is None:
                    proc.kill()
                    proc.wait()
            if wayland is not None:
                wayland.stop()
            if x11 is not None:
                x11.driver.stop()
    print(f"total: {time.monotonic() - started:.1f} s")
    failures = [f for f in failures if f]
    if failures:
        sys.exit("\n".join(failures))
    print("the program drew its logo, title, agreement and main menu on Wayland as on X11, "
          "and ended on SIGTERM with its files written")


main()
