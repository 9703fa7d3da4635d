"""The tie between Game.bin and the settings copy in Settings.bin's second record, computed here
on its own so that the tests check the program's tag rather than repeat it: a 32-bit FNV-1a hash
of Game.bin's bytes (never 0), kept little-endian in the copy's bytes 11 and 17..19."""

import os

RECORD = 100


def game_tag(game):
    tag = 2166136261
    for byte in game:
        tag = ((tag ^ byte) * 16777619) & 0xFFFFFFFF
    return tag or 1


def copy_tag(settings_file):
    """The tag of the copy in Settings.bin's bytes; None when the file holds no second record."""
    if settings_file is None or len(settings_file) < 2 * RECORD:
        return None
    copy = settings_file[RECORD:2 * RECORD]
    return int.from_bytes(bytes([copy[11], copy[17], copy[18], copy[19]]), "little")


def without_tag(settings_file):
    """Settings.bin's bytes with the copy's tag bytes zeroed."""
    out = bytearray(settings_file)
    for offset in (11, 17, 18, 19):
        out[RECORD + offset] = 0
    return bytes(out)


def saved(data):
    """Whether the data folder `data` holds a saved game whole: Game.bin beside a Settings.bin whose
    copy is its own, the pending Settings.bin having taken its place. The files' times cannot
    tell: the pending file is written before Game.bin, and its rename keeps its time."""
    def read(name):
        try:
            with open(os.path.join(data, name), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    game = read("Game.bin")
    return (game is not None and not os.path.exists(os.path.join(data, "Settings.bin.pending"))
            and copy_tag(read("Settings.bin")) == game_tag(game))
