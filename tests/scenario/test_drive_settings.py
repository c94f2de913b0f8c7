"""A drive settings file that is not one (a FIFO, a link to a device, lines
of no setting) is named in a message box before the first window, and the
program then starts as usual, with the drives not ready."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import Desktop, main  # noqa: E402


def settings_file(d):
    folder = os.path.join(d.config, "pursewell")
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, "drives")


def starts_after_naming_the_file(d, label):
    d.copy_sample()
    d.launch()                          # waits for the first window: the message box
    windows = d.clients()
    assert len(windows) == 1, f"more than the message box before it was answered: {windows}"
    box = windows[0][0]
    width = d.geometry(box)[2]
    d.screenshot(label)
    d.key("Return")                     # OK
    title = d.wait_new_active(box, " ")  # the title screen, maximised
    assert d.geometry(title)[2] > width, "the title screen did not follow the message"
    d.open_sample()
    d.quit()


def test_a_fifo_is_named_not_waited_on():
    with Desktop("drive-settings-fifo") as d:
        os.mkfifo(settings_file(d))
        starts_after_naming_the_file(d, "fifo-named")


def test_a_link_to_dev_zero_is_named_not_read():
    with Desktop("drive-settings-zero") as d:
        os.symlink("/dev/zero", settings_file(d))
        starts_after_naming_the_file(d, "dev-zero-named")


def test_a_damaged_file_is_named_and_left_as_it_is():
    with Desktop("drive-settings-damaged") as d:
        path = settings_file(d)
        with open(path, "wb") as f:
            f.write(b"a=/media/me/STICK\nc=/somewhere\n")
        starts_after_naming_the_file(d, "damaged-named")
        with open(path, "rb") as f:
            assert f.read() == b"a=/media/me/STICK\nc=/somewhere\n", "the damaged file was changed"


if __name__ == "__main__":
    main([test_a_fifo_is_named_not_waited_on, test_a_link_to_dev_zero_is_named_not_read,
          test_a_damaged_file_is_named_and_left_as_it_is])
