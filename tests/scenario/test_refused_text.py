"""Text the data files cannot hold, and the question before a year's files
go, on the real desktop.

A euro sign typed into the account name on a real window is refused (the
field keeps the Latin-1 letters around it, and the month file gets exactly
those); Enter at Delete Files' "Are you sure?" answers No, so the year's
files stay."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402

ACCOUNT = "Create/Verify Checking Account"
DELETE = "Delete Files from Disk:"

# The US keyboard with the euro sign, e acute, the pound sign and u umlaut on
# the keys F13 to F16. xdotool types a character that no key has by mapping
# a spare key for a moment, and the program may read that key after the
# mapping is gone; with these on keys of their own every one arrives.
KEYMAP = """xkb_keymap {
  xkb_keycodes { include "evdev+aliases(qwerty)" };
  xkb_types { include "complete" };
  xkb_compat { include "complete" };
  xkb_symbols {
    include "pc+us+inet(evdev)"
    key <FK13> { [ EuroSign ] };
    key <FK14> { [ eacute ] };
    key <FK15> { [ sterling ] };
    key <FK16> { [ udiaeresis ] };
  };
  xkb_geometry { include "pc(pc105)" };
};
"""


def load_keymap(d):
    """Loads KEYMAP into the X server (xkbcomp comes with Xvfb), before the
    program starts and reads the keyboard."""
    subprocess.run(["xkbcomp", "-w", "0", "-", d.env["DISPLAY"]], input=KEYMAP.encode(), env=d.env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def test_a_euro_sign_typed_into_the_account_name_is_refused():
    with Desktop("refused-text") as d:
        load_keymap(d)
        main_id = d.start_month("0102", "0102.dat", "PW02.dat", "recurpmt.dat")
        d.key("alt+o", "a")                     # Options > Change Account or Bank Name
        d.wait_title(ACCOUNT)
        d.type("Caf\u00e9 ")                    # the first key types over the name
        d.type("\u20ac")                        # refused
        d.type("\u00a3")                        # Latin-1 letters go through the same
        d.type("\u00fc")                        # remapped keys as the euro sign
        d.key_for_box("alt+o")                  # OK: Save changes to Options now?
        d.screenshot("save-question")
        d.key("y")
        d.back_to(main_id, "the account screen")
        account = d.file_text("0102.dat").splitlines()[0]
        assert account == '150,1,101,"Caf\u00e9 \u00a3\u00fc","First Bank","12-34"', account
        d.quit()


def test_enter_at_the_delete_question_deletes_nothing():
    with Desktop("delete-default-no") as d:
        for name in ("0103.dat", "PW03.dat", "BU03.dat"):
            with open(os.path.join(d.data, name), "w") as f:
                f.write("x\r\n")
        main_id = d.start_month("0102", "0102.dat", "PW02.dat", "recurpmt.dat")
        before = d.files()
        d.key("alt+o", "f")
        d.wait_title(DELETE)
        d.type("03")
        d.key_for_box("Return")                 # All files for 03 will be deleted. Are you sure?
        d.screenshot("are-you-sure")
        d.key("Return")                         # the default button: No
        d.back_to(main_id, "the delete screen")
        assert d.files() == before, sorted(d.files())
        d.quit()


if __name__ == "__main__":
    main([test_a_euro_sign_typed_into_the_account_name_is_refused, test_enter_at_the_delete_question_deletes_nothing])
