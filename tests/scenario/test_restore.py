"""File > Restore from Backup... on the real desktop: January changed and
saved twice (the program keeps a backup at each save), the older save
chosen in the list by keys and the question answered Yes; the book's files
are then byte for byte the ones first copied in, the balance a screen reader
reads in the main window is January's first one again, and the files the
restore replaced are kept as a backup of their own. Esc leaves the screen
and changes nothing."""
import hashlib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, ScenarioError, main  # noqa: E402
from test_screenreader import AccessibilityBus  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RESTORE = "Restore from Backup"
ENTRY_TITLE = "Enter/View Transactions"
BOOK = ("0102.dat", "PW02.dat", "recurpmt.dat")


def data_bytes(name):
    with open(os.path.join(HERE, "..", "data", name), "rb") as f:
        return f.read()


def book_hashes(d):
    """Name -> sha256 of each of the book's files in the data folder."""
    return {n: hashlib.sha256(d.file_text(n).encode("latin-1")).hexdigest() for n in BOOK}


def kept_saves(d):
    folder = os.path.join(d.data, "backup")
    names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    for n in names:
        assert re.fullmatch(r"\d{4}-\d\d-\d\d_\d{6}(-\d+)?", n), f"backup/{n}"
    return names


def add_row_and_save(d, main_id, day, payee, amount):
    """A payment of code rent typed into a new row, then Exit and Yes to the save."""
    d.key("alt+t", "a")
    d.wait_title(ENTRY_TITLE)
    d.type(day)
    d.key("Return")
    d.type("rent")
    d.key("Return")
    d.type(payee)
    d.key("Return")
    d.type(amount)
    d.key("Return", "Return")          # no memo; to Ok
    d.key("Return")                    # Ok
    d.key_for_box("alt+e")             # Save changes to transactions now?
    d.key("y")
    d.back_to(main_id, "the main window")


def shown_balance(bus):
    read = bus.read_window(MAIN_TITLE)
    return [t for t in read if re.search(r"\d\.\d\d$", t)]


def test_restore_the_older_save_from_the_menus():
    with Desktop("restore") as d:
        bus = AccessibilityBus(d.env)
        try:
            d.env = bus.env
            main_id = d.start_month("0102", *BOOK)
            first_balance = shown_balance(bus)
            assert first_balance == ["Bal: $ 1250.50"], first_balance

            add_row_and_save(d, main_id, "9", "Gas Board", "1234")
            add_row_and_save(d, main_id, "10", "Water Board", "5000")
            assert len(kept_saves(d)) == 2, kept_saves(d)
            assert "Water Board" in d.file_text("0102.dat")
            assert shown_balance(bus) != first_balance, "the two rows moved the balance"
            second = book_hashes(d)

            # Esc leaves the screen: nothing changes.
            d.key("alt+f", "b")
            restore_id = d.wait_title(RESTORE)
            d.key("Escape")
            d.back_to(main_id, "the main window")
            assert book_hashes(d) == second
            assert len(kept_saves(d)) == 2

            # The older save: the files as first copied in.
            d.key("alt+f", "b")
            restore_id = d.wait_title(RESTORE)
            listed = bus.read_window(RESTORE)
            lines = [t for t in listed if re.match(r"\d+ \w{3} \d{4} \d\d:\d\d:\d\d", t)]
            assert len(lines) == 2, listed
            assert "Jan 2002" in lines[1] and "$ 1250.50" in lines[1] and "$ 1238.16" in lines[0], lines
            d.screenshot("restore-list")
            d.key("Down")
            d.key_for_box("Return", title="Restore from Backup")  # Restore the book as it was saved on ...?
            d.screenshot("restore-question")
            d.key("y")
            d.wait(lambda: d.active()[0] != restore_id and d.active()[0] == main_id, 10,
                   "the main window did not come back after the restore")
            d.screenshot("restored")

            for name in BOOK:
                got = d.file_text(name).encode("latin-1")
                if got != data_bytes(name):
                    raise ScenarioError(f"{name} is not the file first copied in:\n{got.decode('latin-1')}")
            assert shown_balance(bus) == first_balance, (shown_balance(bus), first_balance)
            # The files the restore replaced are the newest backup.
            saves = kept_saves(d)
            assert len(saves) == 3, saves
            newest = os.path.join(d.data, "backup", saves[-1])
            with open(os.path.join(newest, "0102.dat"), "rb") as f:
                assert b"Water Board" in f.read()
            d.quit()
        finally:
            bus.stop()


if __name__ == "__main__":
    main([test_restore_the_older_save_from_the_menus])
