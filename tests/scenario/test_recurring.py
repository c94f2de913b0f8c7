"""Recurring payments: one inserted in the Change Recurring Payments screen
and saved, the screen left by Esc and by the window manager's close; on the
entry screen F5 refuses a control code, drops the new payment into a row,
Esc closes the list, and F6 saves a typed row as another recurring payment.
The files hold exactly that."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402

EDITOR_TITLE = "Change Recurring Payments"
ENTRY_TITLE = "Enter/View Transactions"


def open_january(d):
    # hou is a control code with the subsidiary rent; the recurring payments
    # are Landlord (hou) and Insurer (ins, no such code).
    return d.start_month("0102", "0102.dat", "PW02.dat", "recurpmt.dat")


def test_recurring_payments_kept_and_dropped_into_rows():
    with Desktop("recurring") as d:
        main_id = open_january(d)

        # The editor: Insert after the first entry, then Esc (Exit) saves.
        d.key("alt+o", "r")
        editor_id = d.wait_title(EDITOR_TITLE)
        d.screenshot("editor")
        d.key("alt+i")
        d.type("rent")
        d.key("Return")
        d.type("Landlord Ltd")
        d.key("Return")
        d.type("65000")
        d.key("Return")                    # the amount becomes 650.00, the focus OK
        d.key("Return")                    # OK
        d.screenshot("inserted")
        d.key_for_box("Escape")            # Save changes to Options now?
        d.key("y")
        d.back_to(main_id, "the main window")
        assert d.file_text("recurpmt.dat") == (
            '"hou","Landlord",450\r\n"rent","Landlord Ltd",650\r\n"ins","Insurer",0\r\n'), d.file_text("recurpmt.dat")

        # Opened again and closed by the window manager: nothing changed, nothing asked.
        d.key("alt+o", "r")
        d.wait_title(EDITOR_TITLE)
        d.wm_close()
        d.back_to(main_id, "the main window")

        # The entry screen: F5 on the new row's empty code field.
        d.key("alt+t", "a")
        d.wait_title(ENTRY_TITLE)
        d.type("9")
        d.key("Return")                    # to the code field
        d.key("F5")
        d.screenshot("f5-list")
        d.key_for_box("Return")            # Landlord: Code hou in Landlord is invalid
        d.screenshot("control-code-refused")
        d.key("Return")
        d.wait_title(ENTRY_TITLE)
        d.key("F5")                        # the first is offered again
        d.key("Down", "Return")            # Landlord Ltd: posted, the focus to the memo
        d.type("April")
        d.key("Return", "Return")          # Ok, the next row
        d.key("Return")                    # day 9 again, to the code field
        d.key("F5")
        d.key("Escape")                    # the list closes, the code field again
        d.type("rent")
        d.key("Return")
        d.type("Gas Board")
        d.key("Return")
        d.type("1234")
        d.key("Return", "Return")          # no memo; to Ok
        d.key_for_box("F6")                # Include amount paid ($ 12.34) in recurring payment?
        d.screenshot("f6-question")
        d.key("y")
        d.wait_title(ENTRY_TITLE)
        d.key("Return")                    # Ok
        d.screenshot("rows-entered")
        d.key_for_box("alt+e")             # Save changes to transactions now?
        d.key("y")
        d.back_to(main_id, "the main window")

        d.quit()
        rows = d.file_text("0102.dat").splitlines()
        assert rows[3:] == ['9,2,0,"Landlord Ltd","102",650,0,"April"', '9,2,0,"Gas Board","103",12.34,0,""'], rows
        assert d.file_text("recurpmt.dat") == (
            '"hou","Landlord",450\r\n"rent","Landlord Ltd",650\r\n"ins","Insurer",0\r\n'
            '"rent","Gas Board",12.34\r\n'), d.file_text("recurpmt.dat")


if __name__ == "__main__":
    main([test_recurring_payments_kept_and_dropped_into_rows])
