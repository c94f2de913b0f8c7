"""The program under a dark desktop theme: Qt's KDE platform theme reading a
Breeze Dark colour scheme from kdeglobals, as on a Plasma desktop set to dark.
The main window takes the dark palette; the screens that fix their light
grey keep black text on it and white boxes with black text, and the focus is
ringed. Screenshots of each screen are kept for a look."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402

# The colours of KDE's Breeze Dark scheme that Qt's KDE theme reads.
KDEGLOBALS = """[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
"""

DARK_DESKTOP = {
    "QT_QPA_PLATFORMTHEME": "kde",
    "KDE_SESSION_VERSION": "5",
    "KDE_FULL_SESSION": "true",
    "XDG_CURRENT_DESKTOP": "KDE",
    "QT_STYLE_OVERRIDE": "Fusion",
}


def pixel(path, x, y):
    """The RGB of one pixel of a screenshot (PNG written by pwdesktop)."""
    import struct
    import zlib
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width = struct.unpack(">I", body[:4])[0]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3 + 1
    row = raw[y * stride:(y + 1) * stride]
    assert row[0] == 0, "pwdesktop writes rows without a filter"
    return tuple(row[1 + x * 3:4 + x * 3])


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def test_screens_in_a_dark_theme():
    with Desktop("dark-theme") as d:
        with open(os.path.join(d.config, "kdeglobals"), "w") as f:
            f.write(KDEGLOBALS)
        d.copy_sample()
        d.launch(extra_env=DARK_DESKTOP)
        d.screenshot("title")
        d.open_sample()
        main_id = d.wait_title("   Pursewell")
        shot = d.screenshot("main-window")
        x, y, _, _ = d.geometry(main_id)
        # Below the picture buttons lies the main window's own background.
        assert luminance(pixel(shot, x + 40, y + 200)) < 0.1, "the dark theme did not reach the program"

        d.key("alt+t", "a")
        d.wait_title("Enter/View Transactions")
        d.key("Page_Up")
        d.screenshot("entry")
        d.key("alt+e")
        d.back_to(main_id, "the entry screen")

        d.key("alt+t", "c")
        d.wait_title("Print to:")
        d.screenshot("print-to")
        d.key("alt+s", delay_ms=400)
        d.key_for_box("Return", title=None)
        d.screenshot("check-register")
        d.key("Escape")
        d.back_to(main_id, "the check register")

        d.key("alt+b", "p")
        d.wait_title("Prepare/Change Budget")
        d.screenshot("budget-month")
        d.type("1")
        d.key("Return")
        d.wait(lambda: d.active_title().startswith("Budget - Jan"), 10, "the budget did not open")
        d.type("12500")                   # over budget: the balance turns red
        d.key("Return")
        d.screenshot("budget")
        d.key_for_box("Escape", title="Cancel changes")
        d.screenshot("budget-cancel-question")
        d.key("y")                        # Budget changes will be deleted.
        d.back_to(main_id, "the budget")

        d.quit()


if __name__ == "__main__":
    main([test_screens_in_a_dark_theme])
