"""Printing on the real desktop.

With a CUPS server of the test's own (its own configuration, spool and
socket in a temporary folder, listening on 127.0.0.1 only) holding a
cups-pdf queue and a stopped queue: the printer chosen in Qt's dialog by
keyboard, the check register, a search listing, the reconciliation report
and the yearly budget printed, and the PDF files the queue wrote read back
with pdftotext -layout; a print on the stopped queue fails with the
message and the next print works.

Without any printer: Print to File through the dialog twice, both files
kept; a print whose folder went away fails with the message, and the next
print to a file works.

The cups-pdf backend reads its settings only from /etc/cups; the queue's
own settings file there (cups-pdf-<queue>.conf, naming the test's folder
for the PDF files) lives only while the test runs. The test needs root
for that, as CI has. PW_KEEP_CUPS=1 keeps the server's folder (its log,
the jobs' files and the PDF files) for a look afterwards."""
import glob
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pwdesktop import MAIN_TITLE, Desktop, ScenarioError, main  # noqa: E402

PROBLEM = "There was a problem printing to your printer."


class Cups:
    """A cupsd of the test's own with a cups-pdf queue and a stopped one."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="pw-cups-")
        os.chmod(self.root, 0o755)
        self.out = os.path.join(self.root, "out")
        self.socket = os.path.join(self.root, "cups.sock")
        tag = str(os.getpid())
        self.pdf_queue = "pdf" + tag
        self.stopped_queue = "stopped" + tag
        self.queue_confs = []
        self.proc = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def env(self):
        return {"CUPS_SERVER": self.socket}

    def _run(self, *argv):
        r = subprocess.run(argv, env={**os.environ, **self.env()}, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if r.returncode != 0:
            raise ScenarioError(f"{' '.join(argv)} failed: {r.stdout.decode(errors='replace')}")
        return r.stdout.decode(errors="replace")

    def start(self):
        for tool in ("/usr/sbin/cupsd", "/usr/lib/cups/backend/cups-pdf", "lpadmin", "pdftotext"):
            if not shutil.which(tool) and not os.path.exists(tool):
                raise ScenarioError(f"{tool} is not installed (scripts/packages.sh installs it)")
        if os.geteuid() != 0:
            raise ScenarioError("the cups-pdf queue needs its settings file in /etc/cups: run as root")
        for d in ("spool", "cache", "state", "log", "out", "pdfspool"):
            os.makedirs(os.path.join(self.root, d))
        tmp = os.path.join(self.root, "tmp")
        os.makedirs(tmp)
        os.chmod(tmp, 0o1777)  # the filters run as lp
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        with open(os.path.join(self.root, "cupsd.conf"), "w") as f:
            f.write(f"Listen 127.0.0.1:{port}\nListen {self.socket}\nLogLevel debug\nBrowsing No\nPreserveJobFiles Yes\n"
                    "DefaultAuthType None\nWebInterface No\n"
                    "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n  Allow @LOCAL\n</Location>\n"
                    "<Location /admin>\n  Order allow,deny\n  Allow 127.0.0.1\n  Allow @LOCAL\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
        r = self.root
        with open(os.path.join(r, "cups-files.conf"), "w") as f:
            f.write(f"ServerRoot {r}\nRequestRoot {r}/spool\nCacheDir {r}/cache\nStateDir {r}/state\n"
                    f"TempDir {tmp}\nErrorLog {r}/log/error_log\nAccessLog {r}/log/access_log\n"
                    f"PageLog {r}/log/page_log\nSystemGroup root\n")
        for q in (self.pdf_queue, self.stopped_queue):
            conf = f"/etc/cups/cups-pdf-{q}.conf"
            self.queue_confs.append(conf)
            with open(conf, "w") as f:
                f.write(f"Out {self.out}\nSpool {r}/pdfspool\nLabel 1\n")
        self.proc = subprocess.Popen(["/usr/sbin/cupsd", "-f", "-c", os.path.join(r, "cupsd.conf"), "-s",
                                      os.path.join(r, "cups-files.conf")],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while not os.path.exists(self.socket):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise ScenarioError("cupsd did not start: " + self.log())
            time.sleep(0.1)
        ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
        for q in (self.pdf_queue, self.stopped_queue):
            self._run("lpadmin", "-p", q, "-E", "-v", f"cups-pdf:/{q}", "-P", ppd, "-o", "pdftops-renderer-default=pdftocairo")
        self._run("lpadmin", "-d", self.stopped_queue)
        self._run("cupsdisable", self.stopped_queue)

    def log(self):
        try:
            with open(os.path.join(self.root, "log", "error_log"), errors="replace") as f:
                return f.read()[-3000:]
        except OSError:
            return "(no log)"

    def wait_pdfs(self, count, timeout=60):
        """Waits until the queue has written `count` PDF files in all and no
        job is left; returns the files, oldest first."""
        deadline = time.monotonic() + timeout
        while True:
            files = sorted(glob.glob(os.path.join(self.out, "*.pdf")), key=os.path.getmtime)
            busy = self._run("lpstat", "-o", self.pdf_queue).strip()
            if len(files) >= count and not busy:
                time.sleep(0.3)  # the backend closes the file after it moved it in
                return files
            if time.monotonic() > deadline:
                raise ScenarioError(f"{len(files)} of {count} PDF files; jobs: {busy}\n{self.log()}")
            time.sleep(0.2)

    def spooled(self, job):
        """The document the program sent as job number `job` (the server
        keeps the jobs' files)."""
        return os.path.join(self.root, "spool", f"d{job:05d}-001")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        for conf in self.queue_confs:
            try:
                os.remove(conf)
            except FileNotFoundError:
                pass
        if not os.environ.get("PW_KEEP_CUPS"):
            shutil.rmtree(self.root, ignore_errors=True)
        else:
            print("kept", self.root)


def pdf_lines(path, pitch=7.2):
    """The printed lines of a PDF, as pdftotext -layout lays them out, without
    the left margin and the blanks at the ends."""
    text = subprocess.run(["pdftotext", "-layout", "-fixed", str(pitch), path, "-"], stdout=subprocess.PIPE, check=True).stdout
    lines = [l.rstrip() for l in text.decode("latin-1").replace("\f", "\n").split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    while lines and not lines[0]:
        lines.pop(0)
    margin = min((len(l) - len(l.lstrip()) for l in lines if l.strip()), default=0)
    return [l[margin:] for l in lines]


def page_size(path):
    info = subprocess.run(["pdfinfo", path], stdout=subprocess.PIPE, check=True).stdout.decode()
    for line in info.splitlines():
        if line.startswith("Page size:"):
            w, _, h = line.split(":", 1)[1].split()[:3]
            return float(w), float(h)
    raise ScenarioError(f"no page size in {path}")


def expect_lines(path, expected, what):
    got = pdf_lines(path)
    want = [l.rstrip() for l in expected]
    margin = min(len(l) - len(l.lstrip()) for l in want if l.strip())
    want = [l[margin:] for l in want]
    if got != want:
        raise ScenarioError(f"{what}: the PDF reads\n" + "\n".join(got) + "\n-- expected --\n" + "\n".join(want))


# The check register of January 2002 (tests/data), as it prints.
REGISTER = [
    "                               CHECK REGISTER",
    "                          (First Bank, Acct #12-34)",
    "",
    "#   DATE       CAT  DESCRIPTION              CK#     PAYMENT  DEPOSIT  BALANCE",
    "                    Balance Forward                                    1000.00",
    "1   Jan 3  02  rent Landlord                 101       12.50            987.50",
    "2   Jan 15 02  sal  Pay day                                    263.00  1250.50",
]


SEARCH = [
    " Search Transactions (Home)",
    " rent from 1 to 1/02",
    "",
    " DATE       CAT  DESCRIPTION              CHECK#   PAYMENT  DEPOSIT",
    " ---------  ---  -----------------------  ------  -------- --------",
    " Jan 3  02  rent Landlord                 101        12.50",
    "                                                  -------- --------",
    "                                         Total       12.50",
]

RECONCILIATION = [
    "     BANK RECONCILIATION - Jan 20, 02",
    "     First Bank, Acct #12-34",
    "",
    "     Bank balance                     1000.00",
    "      Less outstanding checks       -   12.50",
    "     Adjusted bank balance             987.50",
    "      Less checkbook balance        - 1250.50",
    "                                      -------",
    "     Difference (identify & adjust)   -263.00",
    "",
    "     Outstanding checks:",
    "              Check#      Amount",
    "              ------      ------",
    "              101          12.50",
    "                         -------",
    "     Total                 12.50",
]

# The yearly budget's heading, its rent line and its balance, in Times New
# Roman 8 (four points a column).
BUDGET_LINES = [
    "Jan         Feb         Mar         Apr         May         Jun         Jul         Aug         Sep         Oct"
    "         Nov         Dec        Total      %",
    "rent       125.00         .00         .00         .00         .00         .00         .00         .00         .00"
    "         .00         .00         .00      125.00    100",
    "Balance       -125.00         .00         .00         .00         .00         .00         .00         .00         .00"
    "         .00         .00         .00     -125.00",
]


def sideways(path):
    """Whether the PDF's page is wider than high as it is shown."""
    info = subprocess.run(["pdfinfo", path], stdout=subprocess.PIPE, check=True).stdout.decode()
    rot = 0
    for line in info.splitlines():
        if line.startswith("Page rot:"):
            rot = int(line.split(":", 1)[1])
    w, h = page_size(path)
    return (w > h) != (rot % 180 == 90)


def print_dialog(d, before):
    """Waits for Qt's print dialog opened from window `before`."""
    return d.wait_new_active(before, "Print")


def choose_queue(d, dialog, queue):
    """In Qt's print dialog, whose printer list has the focus when it opens:
    the queue typed by its name, then Print (the default button)."""
    d.type(queue)
    d.screenshot(f"dialog-{queue.rstrip('0123456789')}")
    d.key("Return")
    d.wait(lambda: d.active()[0] != dialog, 10, "the print dialog did not close")


def register_through_the_dialog(d, main_id, queue):
    """Transactions > Check Register > Print to: Printer > OK, then `queue`
    chosen in the dialog."""
    d.key("alt+t", "c")
    print_to = d.wait_title("Print to:")
    d.key("alt+p", delay_ms=400)
    d.key("Return")
    choose_queue(d, print_dialog(d, print_to), queue)


def search_listing(d):
    """Transactions > Search Transactions on the screen for the code rent in
    January: returns the listing's view."""
    d.key("alt+t", "s")
    d.wait_title("Print to:")
    d.key("space", "Return")           # Screen Display, OK
    d.wait_title("Search Transactions")
    for text in ("rent", "1", "1"):
        d.type(text)
        d.key("Return")
    d.key("Return")                    # Ok
    return d.wait_title("Search Transactions (Home)")


def reconcile_to_print_prompt(d, *outstanding_keys):
    """Transactions > Bank Reconciliation on Jan 20 with a bank balance of
    1000.00 and none done last month, on through the outstanding checks
    (where `outstanding_keys` are pressed before their OK) and No to the
    report's remarks. Returns the box that asks Print on Printer?"""
    d.key("alt+t", "b")
    d.wait_title("Bank Reconciliation (First Bank,  Acct #12-34)")
    d.type("20")
    d.key("Return")
    d.type("100000")
    d.key("Return", "Return")
    d.key_for_box("Return")            # Did you do Bank Recon last month?
    d.key("n")
    d.wait_title("Outsanding Checks")
    if outstanding_keys:
        d.key(*outstanding_keys)
    d.key("alt+o")
    d.wait_title("Bank Reconciliation - Jan 20, 02")
    box = d.key_for_box("alt+o")       # Add remarks?
    d.key("n")
    return d.wait_new_active(box, " ")  # Print on Printer?


def test_printing_through_a_cups_queue():
    if os.geteuid() != 0:
        # The queue's settings file must go into /etc/cups (see above); CI
        # runs as root.
        print("skipped test_printing_through_a_cups_queue: not root, so no cups-pdf queue of the test's own")
        return
    with Cups() as cups, Desktop("print-cups") as d:
        d.copy_test_data("0102.dat", "PW02.dat")
        d.launch(extra_env=cups.env())
        intro = d.active()[0]              # the title screen, titled " " too
        main_id = d.open_month("0102")

        # The check register on the stopped queue (the default printer)
        # fails with the message; the next print, on the cups-pdf queue,
        # works.
        register_through_the_dialog(d, main_id, cups.stopped_queue)
        d.wait(lambda: d.active()[1] == " " and d.active()[0] != intro, 10, "no message after the failed printout")
        d.screenshot("stopped-queue")
        d.key("Return")
        d.back_to(main_id, "the failed printout's message")
        register_through_the_dialog(d, main_id, cups.pdf_queue)
        d.back_to(main_id, "the check register's printout")
        register, = cups.wait_pdfs(1)
        expect_lines(register, REGISTER, "the check register")

        # A search listing: its view's Printer button prints at once on the
        # printer chosen.
        search_listing(d)
        d.key("alt+p", delay_ms=400)
        search = cups.wait_pdfs(2)[-1]
        expect_lines(search, SEARCH, "the search listing")
        d.wait_active("Search Transactions")   # the view closed after printing
        d.key("Escape")
        d.back_to(main_id, "the search")

        # The reconciliation report: Print on Printer? prints at once.
        box = reconcile_to_print_prompt(d, "o")
        d.key("y")
        box = d.wait_new_active(box, " ")  # Another Bank Reconciliation?
        d.key("n")
        d.wait_active(MAIN_TITLE)
        recon = cups.wait_pdfs(3)[-1]
        expect_lines(recon, RECONCILIATION, "the reconciliation report")

        # The yearly budget: a budget saved, then Print Budget through the
        # dialog; the job turns the page sideways by itself.
        d.key("alt+b", "p")
        d.wait_title("Prepare/Change Budget")
        d.type("1")
        d.key("Return")
        d.wait_title("Budget - Jan 02")
        d.type("12500")
        d.key("Return")
        d.key_for_box("alt+e")             # Print budget on printer?
        d.key_for_box("n")                 # Prepare/Change budget for next month?
        d.key_for_box("n")                 # Save changes to Budget now?
        d.key("y")
        d.back_to(main_id, "the budget")
        d.key("alt+b", "b")
        notice = d.wait_title("Print Budget")
        d.key("Return")
        dialog = print_dialog(d, notice)
        d.key("Return")                    # the cups-pdf queue, chosen before
        d.wait(lambda: d.active()[0] != dialog, 10, "the print dialog did not close")
        budget = cups.wait_pdfs(4)[-1]
        lines = [l.strip() for l in pdf_lines(budget, 4.0)]
        for want in BUDGET_LINES:
            if want not in lines:
                raise ScenarioError("the yearly budget lacks\n" + want + "\n-- it reads --\n" + "\n".join(lines))
        # The program sent the queue a page turned sideways; the queue laid
        # it on its upright paper turned, as a printer does.
        if not sideways(cups.spooled(4)):
            raise ScenarioError("the yearly budget was not turned sideways")
        d.quit()



NO_PRINTERS = {"CUPS_SERVER": "/nonexistent/pursewell-no-cups.sock"}


def file_in_dialog(d, dialog, path):
    """In Qt's print dialog with Print to File (PDF) as its only printer:
    past Properties to the output file box, the path typed over its text,
    then Print."""
    d.key("Tab", "Tab", "ctrl+a")
    d.type(path)
    d.screenshot("dialog-" + os.path.basename(path))
    d.key("Return")
    d.wait(lambda: d.active()[0] != dialog, 10, "the print dialog did not close")


def register_to_file(d, path):
    d.key("alt+t", "c")
    print_to = d.wait_title("Print to:")
    d.key("alt+p", delay_ms=400)
    d.key("Return")
    file_in_dialog(d, print_dialog(d, print_to), path)


def wait_file(d, path):
    d.wait(lambda: os.path.exists(path) and os.path.getsize(path) > 0, 10, f"{path} was not written")
    return path


def test_printing_to_files_without_a_printer():
    with Desktop("print-files") as d:
        d.copy_test_data("0102.dat", "PW02.dat")
        out = os.path.join(d.root, "printouts")
        os.makedirs(out)
        first, second = os.path.join(out, "register.pdf"), os.path.join(out, "again.pdf")
        d.launch(extra_env=NO_PRINTERS)
        main_id = d.open_month("0102")

        # Printed to a file through the dialog, twice: both files stay.
        register_to_file(d, first)
        d.back_to(main_id, "the first printout")
        expect_lines(wait_file(d, first), REGISTER, "the first printout")
        register_to_file(d, second)
        d.back_to(main_id, "the second printout")
        expect_lines(wait_file(d, second), REGISTER, "the second printout")
        expect_lines(first, REGISTER, "the first printout after the second")

        # The dialog itself asks before it prints over a file that exists
        # (No is its default): No, and the file is as it was.
        before = open(first, "rb").read()
        d.key("alt+t", "c")
        print_to = d.wait_title("Print to:")
        d.key("alt+p", delay_ms=400)
        d.key("Return")
        dialog = print_dialog(d, print_to)
        d.key("Tab", "Tab", "ctrl+a")
        d.type(first)
        d.key("Return")                    # Print (or first the file box's completion of the name)
        try:
            question = d.wait_new_active(dialog, "Print", timeout=3)
        except ScenarioError:
            d.key("Return")
            question = d.wait_new_active(dialog, "Print")
        d.screenshot("overwrite-question")
        d.key("n")
        d.back_to(dialog, "the overwrite question's No")
        d.key("Escape")                    # the dialog cancelled: back to Print to:
        d.wait_active("Print to:")
        d.key("Escape")
        d.back_to(main_id, "the dialog declined")
        if open(first, "rb").read() != before:
            raise ScenarioError("the dialog's No still replaced the earlier printout")

        # The search view's Printer button prints without the dialog: the
        # listing goes beside the last printout, which stays, and the user
        # is told where it went.
        view = search_listing(d)
        d.key("alt+p", delay_ms=400)
        told = d.wait_new_active(view, " ")   # The printout was saved as ...
        d.screenshot("saved-as")
        d.key("Return")
        d.wait_active("Search Transactions")
        d.key("Escape")
        d.back_to(main_id, "the search")
        expect_lines(wait_file(d, os.path.join(out, "again-2.pdf")), SEARCH, "the search listing")
        expect_lines(second, REGISTER, "the register after the search listing")

        # The folder of the printouts goes away (a stick pulled out): the
        # reconciliation's printout fails with the message, the
        # reconciliation still asks for another pass, and the next print
        # to a file works.
        shutil.rmtree(out)
        box = reconcile_to_print_prompt(d)
        d.key("y")
        box = d.wait_new_active(box, " ")  # There was a problem printing to your printer.
        d.screenshot("problem")
        d.key("Return")
        box = d.wait_new_active(box, " ")  # Another Bank Reconciliation?
        d.screenshot("another")
        d.key("n")
        d.wait_active(MAIN_TITLE)
        last = os.path.join(d.root, "after.pdf")
        register_to_file(d, last)
        d.back_to(main_id, "the printout after the failed one")
        expect_lines(wait_file(d, last), REGISTER, "the printout after the failed one")
        d.quit()



def test_a_direct_print_with_nothing_chosen_offers_the_dialog():
    with Desktop("print-direct") as d:
        d.copy_test_data("0102.dat", "PW02.dat")
        pdf = os.path.join(d.root, "search.pdf")
        d.launch(extra_env=NO_PRINTERS)
        main_id = d.open_month("0102")
        view = search_listing(d)
        d.key("alt+p", delay_ms=400)       # Printer: nothing chosen yet
        file_in_dialog(d, print_dialog(d, view), pdf)
        d.wait_active("Search Transactions")
        d.key("Escape")
        d.back_to(main_id, "the search")
        expect_lines(wait_file(d, pdf), SEARCH, "the search listing")
        d.quit()


if __name__ == "__main__":
    main([test_printing_through_a_cups_queue, test_printing_to_files_without_a_printer,
          test_a_direct_print_with_nothing_chosen_offers_the_dialog])
