"""At the scales a desktop sets (QT_SCALE_FACTOR 1.5 and 2 on a 1920x1080
screen), the entry screen, the check register and a bar chart open inside
the screen, and the entry screen is worked by real Tab presses: from Ok on
to the buttons, and back from the day with Shift+Tab."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, ScenarioError, main  # noqa: E402

ENTRY_TITLE = "Enter/View Transactions"


def expect_on_screen(d, wid, what):
    """The window with its frame lies inside the screen."""
    x, y, w, h = d.geometry(wid)
    left, right, top, bottom = d.frame_extents(wid)
    sw, sh = d.size
    if x - left < 0 or y - top < 0 or x + w + right > sw or y + h + bottom > sh:
        raise ScenarioError(f"{what}: the window {w}x{h} at {x},{y} (frame {left},{right},{top},{bottom}) "
                            f"does not fit the screen {sw}x{sh}")


def entry_by_tab(d, main_id, scale):
    d.key("alt+t", "a")
    entry = d.wait_title(ENTRY_TITLE)
    expect_on_screen(d, entry, f"the entry screen at {scale}")
    d.screenshot("entry")
    d.key("Return")                       # the day: to the code field
    d.key("F1")
    d.screenshot("code-list")
    d.type("gro")
    d.key("Return")                       # the payee
    d.type("Market")
    d.key("Return")
    d.type("4520")
    d.key("Return")
    d.type("food")
    d.key("Return")                       # the focus on Ok
    d.screenshot("ok")
    d.key("Tab", "Tab")                   # Exit, then Help
    d.screenshot("help-button-focused")
    d.key("Return")                       # presses Help (on Ok, Enter would finish the row)
    d.wait_title("Help message")
    d.key("Return")                       # Continue: the day has the focus again
    d.wait(lambda: d.active()[0] == entry, 10, "the entry screen did not come back after help")
    d.key("shift+Tab")                    # back from the day: Prev, the last button of a new row
    d.screenshot("prev-button-focused")
    d.key("shift+Tab", "shift+Tab")       # Help, Exit
    d.screenshot("exit-button-focused")
    d.key("Return")                       # presses Exit
    d.back_to(main_id, "after the entry screen, the main window")


def report_fits(d, main_id, name, keys, scale):
    d.key(*keys)
    d.wait_title("Print to:")
    d.key("alt+s", delay_ms=400)
    view = d.key_for_box("Return", title=None)
    expect_on_screen(d, view, f"{name} at {scale}")
    d.screenshot(name)
    d.key("Escape")
    d.back_to(main_id, f"after {name}, the main window")


def run(scale):
    with Desktop(f"scaling-{scale}", 1920, 1080) as d:
        d.copy_sample()
        d.launch(extra_env={"QT_SCALE_FACTOR": scale})
        d.open_sample()
        main_id = d.wait_title(MAIN_TITLE)
        d.screenshot("main-window")
        entry_by_tab(d, main_id, scale)
        report_fits(d, main_id, "check-register", ("alt+t", "c"), scale)
        d.key("alt+r", "r")               # the monthly bar chart
        chart = d.wait_new_active(main_id, None)
        expect_on_screen(d, chart, f"the bar chart at {scale}")
        d.screenshot("monthly-chart")
        d.key("Escape")
        d.back_to(main_id, "after the chart, the main window")
        d.quit()


def test_scale_one_and_a_half():
    run("1.5")


def test_scale_two():
    run("2")


if __name__ == "__main__":
    main([test_scale_one_and_a_half, test_scale_two])
