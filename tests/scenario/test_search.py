"""Searching the year while the open month has a row not saved: the
question declined, a control-code search and a "!" payee search shown,
the view left by Esc and by the window manager's close, the criteria screen
by Esc. The unsaved row is still there afterwards, still marked unsaved, and
the save at quit writes it with totals that agree."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402

ENTRY_TITLE = "Enter/View Transactions"
CRITERIA_TITLE = "Search Transactions"
VIEW_TITLE = "Search Transactions (Home)"


def criteria(d, text, month_from, month_to, down=False):
    if down:
        d.key("Down")                      # from the category box to the payee kind
    d.type(text)
    d.key("Return")
    d.type(month_from)
    d.key("Return")
    d.type(month_to)
    d.key("Return", "Return")              # to Ok, then Ok


def test_search_keeps_the_unsaved_open_month():
    with Desktop("search") as d:
        main_id = d.start_month("0102", "0102.dat", "PW02.dat")

        # A row typed and not saved.
        d.key("alt+t", "a")
        d.wait_title(ENTRY_TITLE)
        for text in ("20", "rent", "Water Co", "4000", "quarter"):
            d.type(text)
            d.key("Return")
        d.key("Return")                    # Ok
        d.key_for_box("alt+e")             # Save changes to transactions now?
        d.key("n")
        d.back_to(main_id, "the main window")

        d.key_for_box("alt+t", "s")        # Transactions have not been saved.  Save them now?
        d.screenshot("save-question")
        d.key("n")
        d.wait_title("Print to:")
        d.key("space", "Return")           # Screen Display, OK
        d.wait_title(CRITERIA_TITLE)
        d.screenshot("criteria")
        criteria(d, "hou", "1", "2")       # a control code: its subsidiary rent
        d.wait_title(VIEW_TITLE)
        d.screenshot("control-code-listing")
        d.key("Escape")                    # Exit
        d.wait_title(CRITERIA_TITLE)
        criteria(d, "pay!", "1", "1", down=True)
        d.wait_title(VIEW_TITLE)
        d.screenshot("payee-listing")
        d.wm_close()                       # closed by the window manager
        d.wait_title(CRITERIA_TITLE)
        d.key("Escape")                    # Cancel
        d.back_to(main_id, "the main window")

        d.key("alt+f", "q")
        d.wait_title("Quit")
        d.key_for_box("y")                 # Transactions have not been saved.  Save them now?
        d.key("y")
        d.expect_exit(0, within=5)
        rows = d.file_text("0102.dat").splitlines()
        assert rows[1:] == ['3,2,51,"Landlord","101",12.5,0,"March, late"', '15,42,0,"Pay day","",0,263,""',
                            '20,2,0,"Water Co","102",40,0,"quarter"'], rows
        year = d.file_text("PW02.dat").splitlines()
        assert year[0] == "1210.5,1,1,3,", year[0]     # the file's 1250.50 less the new 40.00
        # The totals of January: hou (the control code) 52.50, rent 52.50, sal 263.
        totals_at = year.index('"end3"') + 1 + 12
        assert year[totals_at:totals_at + 3] == ["52.5", "52.5", "263"], year[totals_at:totals_at + 3]


if __name__ == "__main__":
    main([test_search_keeps_the_unsaved_open_month])
