"""What the program's window shows, read from its pixels, for the tests of the real program.

The probes are the 600 x 600 layout's: the menu boxes' top edges at y 120, 240, 360 and 480,
which run from x 100 to 500; the YES and NO boxes' top edges at y 300; the PAUSE title in the
middle; the name box at (10, 420)-(590, 460).
"""

from Xlib import X


class ScreenError(Exception):
    pass


class Picture:
    def __init__(self, window):
        image = window.get_image(0, 0, 600, 600, X.ZPixmap, 0xFFFFFFFF)
        if len(image.data) != 600 * 600 * 4:
            raise ScreenError(f"unexpected image format: {len(image.data)} bytes for 600 x 600")
        self.data = image.data

    def rgb(self, x, y):
        i = (y * 600 + x) * 4
        return self.data[i + 2], self.data[i + 1], self.data[i]

    def dark(self, x, y):
        return sum(self.rgb(x, y)) < 3 * 96

    def white(self, x, y):
        return min(self.rgb(x, y)) >= 0xF0

    def edge(self, x, y):
        """A dark line crosses the column x within 4 pixels of y."""
        return any(self.dark(x, row) for row in range(y - 4, y + 5))

    def menu_rows(self):
        # Three columns, so that a food or a snake on one of them is not taken for a box.
        return [all(self.edge(x, y) for x in (200, 300, 400)) for y in (120, 240, 360, 480)]


def painted(p):
    """Anything drawn: every picture of the program has a white corner."""
    return p.white(5, 5)


def main_menu(p):
    return p.menu_rows() == [True, True, True, True]


def game_menu(p):
    return p.menu_rows() == [False, True, True, False]


def ink_in_the_middle(p):
    return sum(p.dark(x, y) for y in range(250, 350) for x in range(150, 450))


def playing(p):
    return p.menu_rows() == [False] * 4 and ink_in_the_middle(p) < 1000


def paused(p):
    return p.menu_rows() == [False] * 4 and ink_in_the_middle(p) > 2000


def yes_no_question(p):
    rows = p.menu_rows()
    return p.edge(120, 300) and p.edge(480, 300) and not rows[0] and not rows[3]


def name_box(p):
    frame = (all(not p.white(x, y) for x in range(20, 581, 10) for y in (420, 459)) and
             all(not p.white(x, y) for y in range(425, 456, 5) for x in (10, 589)))
    return frame and all(p.white(x, 440) for x in range(300, 581, 10))


def agreement(p):
    """The cream background of the agreement, right of its heading."""
    return p.rgb(500, 20) == (255, 251, 240)
