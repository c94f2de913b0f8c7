"""A new book typed from nothing, rows with the longest amounts, walked
through again, saved and quit: the files hold exactly what was typed."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, main  # noqa: E402

GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden", "new_book")
ENTRY_TITLE = "Enter/View Transactions"


def type_row(d, day, code, payee, amount, memo):
    """A new row from its day field on: Enter moves on field by field, and
    Enter on Ok finishes the row."""
    d.type(day)
    d.key("Return")
    d.type(code)
    d.key("Return")
    d.type(payee)
    d.key("Return")
    d.type(amount)
    d.key("Return")
    d.type(memo)
    d.key("Return")   # to Ok
    d.key("Return")   # Ok: the next new row


def set_up_new_book(d):
    d.launch()
    d.key("Return")
    d.wait_title("Open File")
    d.type("0126")
    d.key_for_box("Return")               # ..., are on disk.  Is this first input to the program?
    d.screenshot("first-input")
    d.key("y")
    d.wait_title("Create/Verify Checking Account")
    for text in ("Household", "First Bank", "12-345"):
        d.type(text)
        d.key("Return")
    d.type("100000")                      # 1000.00
    d.key("Return")
    d.screenshot("account")
    d.key("Return")                       # OK
    d.wait_title("Country Code")
    d.type("u")
    d.key("Return")
    d.wait_title("Establish/Change Category Codes")  # the establishing message
    d.key("Return")
    d.wait_title("Establish/Change Category Codes")
    d.screenshot("codes")
    d.key_for_box("alt+e")                # Exit: Print codes on printer?
    d.key_for_box("n")                    # Save account information now?
    d.key("y")
    return d.wait_title(MAIN_TITLE, 20)


def test_new_book_with_the_longest_amounts():
    with Desktop("new-book") as d:
        main_id = set_up_new_book(d)
        d.screenshot("main-window")
        d.key("alt+t", "a")
        d.wait_title(ENTRY_TITLE)
        type_row(d, "5", "ngas", "Gas Board", "12345678", "eight digits")
        type_row(d, "6", "inc1", "Salary", "9999999.", "longest deposit")
        type_row(d, "7", "hou", "Refund", "-9999999", "negative")
        d.screenshot("rows-typed")
        # Back to the first row, and Enter through every field of every row
        # without typing: a payment row has seven stops (day, code, check
        # number, payee, amount, memo, Ok), a deposit row six.
        d.key("Page_Up", "Page_Up", "Page_Up")
        d.screenshot("first-row")
        for stops in (7, 6, 7):
            for _ in range(stops):
                d.key("Return")
        d.screenshot("walked-back")
        d.key_for_box("alt+e")            # Exit: Save changes to transactions now?
        d.key("y")
        d.back_to(main_id, "the main window")
        d.screenshot("saved")
        d.quit()
        # Beside the book, only the backups of the files its saves replaced.
        files = sorted(n for n in os.listdir(d.data) if n != "backup")
        backups = os.path.join(d.data, "backup")
        if os.path.lexists(backups):
            assert os.path.isdir(backups) and not os.path.islink(backups), "backup is not a folder"
            for kept in os.listdir(backups):
                assert re.fullmatch(r"\d{4}-\d\d-\d\d_\d{6}(-\d+)?", kept), f"backup/{kept}"
                assert set(os.listdir(os.path.join(backups, kept))) <= {"0126.dat", "PW26.dat", "recurpmt.dat"}
        expected = sorted(os.listdir(GOLDEN))
        assert files == expected, f"files {files}, expected {expected}"
        for name in expected:
            with open(os.path.join(GOLDEN, name), "rb") as f:
                want = f.read()
            got = d.file_text(name).encode("latin-1")
            assert got == want, f"{name} differs:\n{got.decode('latin-1')}\nexpected:\n{want.decode('latin-1')}"


if __name__ == "__main__":
    main([test_new_book_with_the_longest_amounts])
