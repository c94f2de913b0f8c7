"""The program as a desktop starts it: by its menu entry's command from /,
in its own data folder; and its picture buttons worked from the keyboard."""
import os
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, SAMPLE, Desktop, main  # noqa: E402

ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                     "org.pursewell.Pursewell.desktop")


def menu_command():
    """The arguments of the menu entry's Exec line, after the program's name."""
    with open(ENTRY) as f:
        line = next(l for l in f if l.startswith("Exec="))
    words = shlex.split(line[len("Exec="):])
    assert words[0] == "pursewell", words
    return words[1:]


def test_started_from_the_menu_it_works_in_its_own_data_folder():
    with Desktop("menu-start") as d:
        # The sample where an installation puts it, found through XDG_DATA_DIRS.
        share = os.path.join(d.root, "share")
        os.makedirs(os.path.join(share, "pursewell"))
        with open(SAMPLE, "rb") as f, open(os.path.join(share, "pursewell", "test.dat"), "wb") as g:
            g.write(f.read())
        own = os.path.join(d.home, "Pursewell")
        cwd = os.path.join(d.root, "elsewhere")  # a menu's working directory, which holds nothing of ours
        os.makedirs(cwd)
        d.launch(args=menu_command(), cwd=cwd, extra_env={"XDG_DATA_DIRS": share})
        d.open_sample()                       # "test" opens the sample copied into ~/Pursewell
        main_id = d.wait_title(MAIN_TITLE)
        d.screenshot("main-window")
        with open(os.path.join(own, "test.dat"), "rb") as f, open(SAMPLE, "rb") as g:
            assert f.read() == g.read(), "the sample in ~/Pursewell"
        d.quit()
        assert os.listdir(cwd) == [], f"files in the menu's working directory: {os.listdir(cwd)}"


def test_picture_buttons_from_the_keyboard():
    with Desktop("picture-keys") as d:
        main_id = d.start_sample()
        # The focus starts on the first picture, Add Transactions; Tab moves
        # along the pictures: Search Transactions, Check Register.
        d.key("Tab", "Tab")
        d.key("space")
        d.wait_title("Print to:")
        d.screenshot("check-register-print-to")
        d.key("Escape")                       # Cancel: nothing more
        d.back_to(main_id, "the main window")
        d.key("Tab", "Tab", "Tab", "Tab")     # Monthly/YTD Report, Budget Analysis, Save, Quit
        d.key_for_box("space", title="Quit")
        d.screenshot("quit")
        d.key("y")
        d.expect_exit(0, within=2)


if __name__ == "__main__":
    main([test_started_from_the_menu_it_works_in_its_own_data_folder, test_picture_buttons_from_the_keyboard])
