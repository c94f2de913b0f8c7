"""A save cut off by a crash is finished by starting the program again, and
a month file and a year file of different saves are named, never opened."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, main  # noqa: E402

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden", "new_book")
SET = ["0126.dat", "PW26.dat", "pursew.opt", "recurpmt.dat"]


def golden(name):
    with open(os.path.join(GOLDEN, name), "rb") as f:
        return f.read()


def write(d, name, data):
    with open(os.path.join(d.data, name), "wb") as f:
        f.write(data)


def open_month(d, mmyy):
    d.wait_active(" ", 20)
    d.key("Return")
    d.wait_title("Open File")
    d.type(mmyy)


def test_a_crash_is_mended_by_starting_again():
    with Desktop("interrupted-save") as d:
        for name in SET:
            d.copy_file(os.path.join(GOLDEN, name))
        # The state a kill leaves after the journal was written: the old
        # month in place, the new one in its temporary, a stray temporary of
        # an earlier crash beside them. The journal has the absolute form
        # the previous version wrote; its paths lie in its own folder.
        write(d, "0126.dat", golden("0126.dat").replace(b"Household", b"Old name"))
        temp = os.path.join(d.data, ".0126.dat.Ab12Cd")
        write(d, ".0126.dat.Ab12Cd", golden("0126.dat"))
        target = os.path.join(d.data, "0126.dat")
        write(d, ".pursew.jnl",
              f"pursewell save journal 1\nF\t{temp}%0A{target}\t\t\t0126.dat\nend\n".encode())
        write(d, ".PW26.dat.Zz99Yy", b"half a year")
        d.launch()                        # A save that was cut off has been finished; ... 0126.dat
        assert sorted(os.listdir(d.data)) == sorted(SET), f"left: {sorted(os.listdir(d.data))}"
        assert d.file_text("0126.dat").encode("latin-1") == golden("0126.dat"), "the save was not completed"
        notice = d.active()[0]
        d.screenshot("recovery-notice")
        d.key("Return")
        d.wait_new_active(notice, " ", 20)
        open_month(d, "0126")
        d.key("Return")
        d.wait_title(MAIN_TITLE, 20)
        d.screenshot("month-open")
        d.quit()


def test_files_of_different_saves_are_named_and_not_opened():
    with Desktop("different-saves") as d:
        for name in SET:
            d.copy_file(os.path.join(GOLDEN, name))
        write(d, "0126.dat", golden("0126.dat").replace(b"123456.78", b"123456.79"))
        before = d.files()
        d.launch()
        open_month(d, "0126")
        d.key_for_box("Return")           # The files 0126.dat and PW26.dat do not belong to the same save
        d.screenshot("different-saves")
        d.key("Return")
        d.wait_title("Open File")
        d.key("Escape")                   # Cancel before any month is open ends the program
        d.expect_exit(0, within=5)
        assert d.files() == before, "a file was changed"


if __name__ == "__main__":
    main([test_a_crash_is_mended_by_starting_again, test_files_of_different_saves_are_named_and_not_opened])
