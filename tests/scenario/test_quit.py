"""Every way out of the program asks "Are you sure?" once and ends it."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, ScenarioError, main  # noqa: E402


def count_quit_boxes(d, answer):
    """Answers the one "Are you sure?" box (title "Quit") and checks that no
    second one follows while the program ends."""
    first = d.wait_title("Quit")
    d.screenshot("are-you-sure")
    d.key(answer)
    deadline = time.monotonic() + 2.5
    while time.monotonic() < deadline and d.running():
        if [w for w in d.window_ids("Quit") if w != first]:
            d.screenshot("second-box")
            raise ScenarioError("a second \"Are you sure?\" box appeared")
        time.sleep(0.05)


def leave_by(name, how):
    with Desktop(f"quit-{name}") as d:
        d.start_sample()
        before = d.files()
        d.screenshot("main-window")
        how(d)
        count_quit_boxes(d, "y")
        d.expect_exit(0, within=2)
        assert d.files() == before, "leaving the sample wrote a file"


def picture_center(d, n):
    """Centre of picture button n (1..7) of the main window."""
    x, y, _, _ = d.geometry(d.window_ids(MAIN_TITLE)[0])
    return x + 6 + (n - 1) * 48 + 22, y + 44


def test_file_quit():
    leave_by("file-menu", lambda d: d.key("alt+f", "q"))


def test_door_picture():
    leave_by("door", lambda d: d.click(*picture_center(d, 7)))


def test_main_window_close_box():
    leave_by("close-box", lambda d: d.click_close_box(d.window_ids(MAIN_TITLE)[0]))


def test_window_manager_close_key():
    leave_by("alt-f4", lambda d: d.wm_close())


def test_title_screen_closed_by_window_manager():
    def close_title(d):
        main_id = d.window_ids(MAIN_TITLE)[0]
        title_ids = [w for w in d.window_ids(" ") if w != main_id]
        d.wm_close(title_ids[0])
    leave_by("title-screen", close_title)


def test_no_keeps_everything():
    with Desktop("quit-no") as d:
        d.start_sample()
        d.key("alt+f", "q")
        d.wait_title("Quit")
        d.key("n")
        d.wait_active(MAIN_TITLE)
        assert d.running()
        # and the program still answers its menus
        d.key("alt+f", "q")
        count_quit_boxes(d, "y")
        d.expect_exit(0, within=2)


def test_title_screen_close_box_before_a_month():
    with Desktop("quit-title-first") as d:
        d.copy_sample()
        d.launch()
        wid = d.wait_active(" ")
        d.screenshot("title")
        d.click_close_box(wid)
        d.expect_exit(0, within=2)
        assert d.files() == {"test.dat": d.files()["test.dat"]}


def test_unsaved_changes_saved_once():
    """A change left unsaved: Quit > Yes > Yes saves once and ends."""
    with Desktop("quit-unsaved") as d:
        main_id = d.start_month("0102", "0102.dat", "PW02.dat")
        d.key("alt+o", "o")            # Options > Country
        d.wait_title("Country Code")
        d.type("b")
        d.key_for_box("Return")         # Save changes to Options now?
        d.key("n")
        d.wait_active(MAIN_TITLE)
        assert "pursew.opt" not in d.files()
        d.key("alt+f", "q")
        d.wait_title("Quit")
        d.key_for_box("y")              # Transactions have not been saved.  Save them now?
        d.screenshot("save-question")
        d.key("y")
        d.expect_exit(0, within=2)
        assert d.file_text("pursew.opt").startswith('"","B"'), d.file_text("pursew.opt")


if __name__ == "__main__":
    main([test_file_quit, test_door_picture, test_main_window_close_box, test_window_manager_close_key,
          test_title_screen_closed_by_window_manager, test_no_keeps_everything,
          test_title_screen_close_box_before_a_month, test_unsaved_changes_saved_once])
