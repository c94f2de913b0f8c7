"""Save As and Delete Files on the real desktop.

Save As: a temporary copy to the drive a: (a folder set in the drive
settings), giving up at the drive b: that points nowhere (the screen stays
open), the screen left by Esc and by the window manager's close, and a move
to a: that the options file remembers; Folder... points b: elsewhere. Delete Files: the year field takes only
digits, another year's files go and the outstanding checks file stays, the
screen is left by Esc and by the window manager's close, deleting the open
year ends the program, and the sample deletes nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402

SAVE_AS = "Save file in:"
DELETE = "Delete Files from Disk:"
BUDGET = "".join('" 250"\r\n"end"\r\n""\r\n' for _ in range(12))


def open_january(d):
    return d.start_month("0102", "0102.dat", "PW02.dat", "recurpmt.dat")


def with_stick(d):
    """A folder for a: in the drive settings; b: points to no folder."""
    stick = os.path.join(d.root, "stick")
    os.makedirs(stick)
    os.makedirs(os.path.join(d.config, "pursewell"))
    with open(os.path.join(d.config, "pursewell", "drives"), "w") as f:
        f.write(f"a={stick}\nb={os.path.join(d.root, 'nothing-here')}\n")
    with open(os.path.join(d.data, "BU02.dat"), "w", newline="") as f:
        f.write(BUDGET)
    return stick


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


def back_to_main(d, main_id):
    d.back_to(main_id, "the main window")


def test_save_as_copy_give_up_and_move():
    with Desktop("saveas") as d:
        stick = with_stick(d)
        main_id = open_january(d)

        # Help and back; left by Esc, then by the window manager: nothing
        # written on a:.
        d.key("alt+f", "a")
        d.wait_title(SAVE_AS)
        d.screenshot("save-as")
        d.key("alt+h", delay_ms=400)
        d.wait_title("Help message")
        d.key("Return")                         # Continue
        d.wait_title(SAVE_AS)
        d.key("Escape")
        back_to_main(d, main_id)
        d.key("alt+f", "a")
        d.wait_title(SAVE_AS)
        d.wm_close()
        back_to_main(d, main_id)
        assert os.listdir(stick) == [], os.listdir(stick)

        # b: points nowhere: giving up keeps the screen open, nothing moves.
        d.key("alt+f", "a")
        save_id = d.wait_title(SAVE_AS)
        d.key("Up")                             # b:
        d.key_for_box("Return")                 # Save: Floppy disk is not ready.
        d.screenshot("not-ready")
        d.key("Escape")                         # Cancel
        d.wait(lambda: d.active()[0] == save_id, 10, "the Save As screen did not stay open")

        # a: with Temporary Change: a copy there, the data stay here.
        d.key("Up")                             # a:
        d.key("alt+t")
        d.screenshot("temporary-change")
        d.key("Return", delay_ms=400)           # Save
        back_to_main(d, main_id)
        for name in ("0102.dat", "PW02.dat", "recurpmt.dat", "BU02.dat"):
            assert read(os.path.join(stick, name)) == d.file_text(name), name
        assert d.file_text("BU02.dat") == BUDGET
        assert d.file_text("pursew.opt").startswith('"",'), d.file_text("pursew.opt")

        # a: without it: the book moves, and the options file says so.
        d.key("alt+f", "a")
        d.wait_title(SAVE_AS)
        d.key("Up", "Up")                       # a:
        d.key("Return")
        back_to_main(d, main_id)
        assert d.file_text("pursew.opt").startswith('"a:",'), d.file_text("pursew.opt")
        assert read(os.path.join(stick, "BU02.dat")) == BUDGET

        # Folder... points b: at a new folder, kept in the drive settings.
        card = os.path.join(d.root, "card")
        os.makedirs(card)
        d.key("alt+f", "a")
        d.wait_title(SAVE_AS)
        d.key("Down")                           # b:
        d.key("alt+f", delay_ms=400)
        d.wait_title("Drive Settings")
        d.key("ctrl+a")
        d.type(card)
        d.screenshot("folder-of-b")
        d.key("Return")
        d.wait_title(SAVE_AS)
        d.screenshot("b-set")
        d.key("Escape")
        back_to_main(d, main_id)
        assert f"b={card}\n" in read(os.path.join(d.config, "pursewell", "drives"))

        # The Save As saved the book: Quit asks nothing more.
        d.key("alt+f", "q")
        d.wait_title("Quit")
        d.key("y")
        d.expect_exit(0, within=5)


def test_delete_files_of_another_year_then_of_the_open_one():
    with Desktop("deletefiles") as d:
        for name in ("0103.dat", "PW03.dat", "BU03.dat", "outc0103.dat"):
            with open(os.path.join(d.data, name), "w") as f:
                f.write("x\r\n")
        main_id = open_january(d)

        # Left by Esc, then by the window manager: nothing deleted.
        before = d.files()
        d.key("alt+o", "f")
        d.wait_title(DELETE)
        d.key("Escape")
        back_to_main(d, main_id)
        d.key("alt+o", "f")
        d.wait_title(DELETE)
        d.wm_close()
        back_to_main(d, main_id)
        assert d.files() == before

        # Only digits reach the field; year 03 goes, its checks file stays.
        d.key("alt+o", "f")
        d.wait_title(DELETE)
        d.type("*0?3")
        d.screenshot("year-typed")
        d.key_for_box("Return")                 # All files for 03 will be deleted.
        d.screenshot("are-you-sure")
        d.key_for_box("y")                      # Files for 03 have been deleted.
        d.key("Return")
        back_to_main(d, main_id)
        assert sorted(d.files()) == ["0102.dat", "PW02.dat", "outc0103.dat", "recurpmt.dat"], sorted(d.files())

        # The open year: its files go and the program ends.
        d.key("alt+o", "f")
        d.wait_title(DELETE)
        d.type("02")
        d.key_for_box("Return")                 # All files for 02 will be deleted.
        d.key_for_box("y")                      # Files for 02 have been deleted.
        d.key("Return")
        d.expect_exit(0, within=5)
        assert sorted(d.files()) == ["outc0103.dat", "recurpmt.dat"], sorted(d.files())


def test_the_sample_deletes_nothing():
    with Desktop("deletefiles-sample") as d:
        main_id = d.start_sample()
        before = d.files()
        d.key("alt+o", "f")
        d.wait_title(DELETE)
        d.type("02")
        d.key_for_box("Return")                 # All files for 02 will be deleted.
        d.key("y")
        back_to_main(d, main_id)
        assert d.files() == before
        d.quit(within=5)


if __name__ == "__main__":
    main([test_save_as_copy_give_up_and_move, test_delete_files_of_another_year_then_of_the_open_one,
          test_the_sample_deletes_nothing])
