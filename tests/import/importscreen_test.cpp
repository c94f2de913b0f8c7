// The review screen over a statement: its lines, codes typed in place,
// Accept and Cancel, and the command from the chosen file to the review.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "import/csvlayoutscreen.h"
#include "import/importscreen.h"
#include "platform/qt/qttestapp.h"
#include "support/closeways.h"
#include "support/testsupport.h"
#include "transactions/fixture.h"
#include "transactions/posting.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

// Tests the bank statement import at two levels. The first group builds an ImportReview from rows
// made in memory, hands it to an ImportScreen and drives the table and the buttons. The second
// runs ImportStatementCommand on sample files, from the file chosen through the CSV assistant or
// the account question to the review. Both lean on shared test hooks: the prompter is told which
// boxes to expect before the call that raises them, and WhenModal is given its handler before the
// command runs, because the command returns after its dialogs have closed.
StatementRow Row(int day, const std::string& payee, std::int64_t cents, const std::string& check = "") {
  StatementRow r;
  r.year = 2002, r.month = 3, r.day = day, r.payee = payee, r.checkNo = check;
  // Currency counts in ten-thousandths of a unit, so cents are multiplied by 100: -350 cents
  // becomes -35000 raw, which the table shows as -3.50.
  r.amount = Currency::FromRaw(cents * 100);
  // No file stands behind these rows, so the day doubles as the line number.
  r.line = day;
  return r;
}

// Starts from a book with one posted row and a statement of three: a repeat of the posted row, a
// payment with a check number and a deposit. Tests that need other rows or a fuller book change
// them before they build the ImportReview.
class ImportScreenTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    book = test::DefaultBook();
    test::AddRow(book, "res", "3.50");
    // Payee, day and amount now agree with the first statement row, which is what makes the review
    // call that row a duplicate.
    book.tr[1].trPayto = "Cafe";
    book.tr[1].trDay = 5;
    // The flag is cleared after the setup has changed the book, so that a test finding it set
    // knows that posting set it.
    book.transDirty = false;
    statement.rows = {Row(5, "Cafe", -350), Row(7, "Shop", -1200, "1043"), Row(15, "Payroll", 90000)};
  }
  Statement statement;
};

TEST_F(ImportScreenTest, ShowsEachRowWithItsCodeAndDuplicates) {
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  EXPECT_EQ(screen.windowTitle(), "Import Bank Statement");
  // The empty first column means the row is not ticked. A duplicate starts that way although its
  // code, res, is already proposed from the posted row of the same payee. The note counts book
  // rows from 1, as book.tr does.
  EXPECT_EQ(screen.LineTexts(0), (Lines{"", "05", "Cafe", "", "-3.50", "res", "", "", "Duplicate of row 1"}));
  EXPECT_EQ(screen.LineTexts(1), (Lines{"x", "07", "Shop", "1043", "-12.00", "", "", "", "No code"}));
  EXPECT_EQ(screen.LineTexts(2), (Lines{"x", "15", "Payroll", "", "900.00", "", "", "", "No code"}));
}

TEST_F(ImportScreenTest, TypedCodesAreCheckedAndAcceptPostsTheCodedRows) {
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  auto* table = screen.findChild<QTableWidget*>("grdRows");
  ASSERT_TRUE(table);
  // The code exists but is for deposits, while the Shop row is -12.00. The message must be
  // expected before setText, because the check runs as soon as the cell changes.
  prompter.ExpectMessage("inc1 is a deposit code; the bank's row is a payment.", Answer::Ok);
  table->item(1, kColCode)->setText("INC1");
  // A refused code is taken out of the cell again, so the row still counts as having no code.
  EXPECT_EQ(screen.LineTexts(1)[kColCode], "");
  // Capitals are accepted and the code is stored in small letters. With a valid code the note "No
  // code" goes away too.
  table->item(1, kColCode)->setText("GRO");
  EXPECT_EQ(screen.LineTexts(1), (Lines{"x", "07", "Shop", "1043", "-12.00", "gro", "", "", ""}));
  // The one row is Payroll. Cafe is not counted, because as a duplicate it is not ticked; Shop has
  // just been given its code.
  prompter.ExpectMessage("1 row has no valid code and will not be posted.  Post the others?", Answer::Yes,
                         Buttons::YesNo);
  screen.findChild<QPushButton*>("cmdAccept")->click();
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_EQ(screen.posted(), 1);
  ASSERT_EQ(book.trCount, 2);
  EXPECT_EQ(book.tr[2].trPayto, "Shop");
  EXPECT_EQ(book.tr[2].trCheckNo, "1043");
  // The opening 1000 less the 3.50 already in the book and the 12.00 just posted leaves 984.50. A
  // wrongly posted duplicate or Payroll row would show here.
  EXPECT_EQ(book.checkbookBal, Currency::FromUnits(1000) - Currency::FromRaw(35000) - Currency::FromRaw(120000));
  EXPECT_TRUE(book.transDirty);
}

TEST_F(ImportScreenTest, ACodeStillBeingTypedIsTakenByTheAccessKey) {
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  screen.show();
  // Without an active window focusWidget() would not return the cell's editor, so the test stops
  // here if the window does not become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  auto* table = screen.findChild<QTableWidget*>("grdRows");
  table->setCurrentCell(1, kColCode);
  table->editItem(table->item(1, kColCode));
  // Qt creates the cell editor itself and gives it the focus, so the test gets hold of it through
  // the focus widget.
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, "gro");
  // The count of 1 is the proof: had the text in the open editor been missed, Shop would lack a
  // code as well and the question would speak of 2 rows.
  prompter.ExpectMessage("1 row has no valid code and will not be posted.  Post the others?", Answer::Yes);
  // Called directly, with no click and no change of focus, as an access key would do it. The
  // editor is still open, so accepting has to take its text before the codes are checked.
  screen.AcceptClicked();
  EXPECT_EQ(screen.posted(), 1);
  EXPECT_EQ(book.tr[2].trPayto, "Shop");
}

TEST_F(ImportScreenTest, TabLeavesTheTableFromACellAndFromItsEditor) {
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  auto* table = screen.findChild<QTableWidget*>("grdRows");
  ASSERT_EQ(QApplication::focusWidget(), table);
  // A QTableWidget by default uses Tab to go from cell to cell, which would trap keyboard users in
  // the table. Here Tab has to go on to the Accept button, and Shift+Tab below has to go round to
  // Cancel.
  QTest::keyClick(table, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdAccept");
  table->setFocus();
  QTest::keyClick(table, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdCancel");
  // A code typed and left by Tab is taken, and the focus is on the buttons.
  table->setFocus();
  table->setCurrentCell(1, kColCode);
  table->editItem(table->item(1, kColCode));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, "gro");
  // The key goes to the editor and not to the table, so this takes another path than the first
  // Tab: the text must be stored and the focus must then leave the table as well.
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(screen.LineTexts(1)[kColCode], "gro");
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdAccept");
}

TEST_F(ImportScreenTest, ACodeTypedIsProposedToThePayeesOtherRows) {
  // "SHOP " differs from "Shop" in case and by a blank at the end and must still count as the same
  // payee. The third row is the same payee with the opposite sign, the fourth another payee with
  // the same sign.
  statement.rows = {Row(7, "Shop", -1200), Row(9, "SHOP ", -800), Row(12, "Shop", 500), Row(14, "Other", -100)};
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  // Setting the item's text raises the table's change signal just as a finished edit does, so no
  // editor is needed.
  screen.findChild<QTableWidget*>("grdRows")->item(0, kColCode)->setText("gro");
  EXPECT_EQ(screen.LineTexts(1)[kColCode], "gro");  // the same payee, a payment too
  EXPECT_EQ(screen.LineTexts(1)[kColNote], "");
  EXPECT_EQ(screen.LineTexts(2)[kColCode], "");  // a refund: a deposit
  EXPECT_EQ(screen.LineTexts(3)[kColCode], "");
}

TEST_F(ImportScreenTest, NoToTheQuestionKeepsTheReviewOpen) {
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  // Two rows, Shop and Payroll, because the unticked duplicate is left out of the count. Nothing
  // is coded here, yet the question is still asked and No must leave the book with its one row.
  prompter.ExpectMessage("2 rows have no valid code and will not be posted.  Post the others?", Answer::No);
  screen.AcceptClicked();
  EXPECT_EQ(screen.posted(), 0);
  EXPECT_EQ(book.trCount, 1);
}

TEST_F(ImportScreenTest, TextsThatHadToChangeAreNoted) {
  // The first 23 characters are "Shop with a name longer", so the cut happens to fall at the end
  // of a word.
  statement.rows[1].payee = "Shop with a name longer than the field";
  // The row's own note, here telling that a euro sign was replaced, is shown after "Text changed:"
  // and before the notes about cut fields.
  statement.rows[1].note = "\xE2\x82\xAC as EUR";
  statement.rows[2].memo = "A memo that runs past the end of its field";
  // A check number loses its front and not its end: 123456789 keeps 3456789, the digits that tell
  // neighbouring checks apart.
  statement.rows.push_back(Row(20, "Gas", -500, "123456789"));
  ImportReview review(book, files, "march.ofx", statement);
  ImportScreen screen(ctx, review, "march.ofx");
  EXPECT_EQ(screen.LineTexts(1)[kColPayee], "Shop with a name longer");
  EXPECT_EQ(screen.LineTexts(1)[kColNote], "No code; Text changed: \xE2\x82\xAC as EUR; Payee cut to 23 characters");
  EXPECT_EQ(screen.LineTexts(2)[kColNote], "No code; Memo cut to 25 characters");
  EXPECT_EQ(screen.LineTexts(3)[kColNote], "No code; Check number cut to its last 7 digits");
}

// Whether the rows fit is told before anything is posted.
TEST_F(ImportScreenTest, AMonthWithoutRoomForEveryRowSaysSoFirst) {
  // The array has to grow before trCount is raised by hand, otherwise the count would cover rows
  // that do not exist. The rows between are left as they are, since the test needs their number
  // and not their content.
  ASSERT_TRUE(EnsureCapacity(book, kMaxCapacity));
  book.trCount = kMaxCapacity - 1;
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  auto* table = screen.findChild<QTableWidget*>("grdRows");
  // Both ticked rows get a code, so the question about rows without a code does not come up and
  // the one about room is the first.
  table->item(1, kColCode)->setText("gro");
  table->item(2, kColCode)->setText("inc1");
  prompter.ExpectMessage("1 of the 2 rows to post does not fit in March 2002, which has room for 1 more.  Post the first 1?",
                         Answer::No, Buttons::YesNo, Icon::Question);
  // No must post nothing at all, not even the row that would fit.
  screen.AcceptClicked();
  EXPECT_EQ(screen.posted(), 0);
  EXPECT_EQ(book.trCount, kMaxCapacity - 1);
  prompter.ExpectMessage("1 of the 2 rows to post does not fit in March 2002, which has room for 1 more.  Post the first 1?",
                         Answer::Yes, Buttons::YesNo, Icon::Question);
  // The same screen is accepted a second time, which shows that No left the review usable and its
  // codes in place.
  screen.AcceptClicked();
  EXPECT_EQ(screen.posted(), 1);
  EXPECT_EQ(book.trCount, kMaxCapacity);
  // The room goes to the rows in statement order: Shop of the 7th takes the last place and Payroll
  // of the 15th is left out.
  EXPECT_EQ(book.tr[kMaxCapacity].trPayto, "Shop");
}

TEST_F(ImportScreenTest, AFullMonthPostsNothing) {
  ASSERT_TRUE(EnsureCapacity(book, kMaxCapacity));
  book.trCount = kMaxCapacity;
  // The 20th has the same payee and amount as the posted row of the 5th but is 15 days away, so it
  // is not held for a duplicate and both rows count as rows to post.
  statement.rows = {Row(20, "Cafe", -350), Row(25, "Cafe", -400)};  // the payee's code proposed, no code typed
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  // With no room at all there is nothing to choose, so this is a plain message with Ok and not the
  // question asked when some rows fit.
  prompter.ExpectMessage("March 2002 has no room for another row: the 2 rows to post do not fit, and nothing is posted.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  screen.AcceptClicked();
  EXPECT_EQ(screen.posted(), 0);
  EXPECT_EQ(book.trCount, kMaxCapacity);
}

TEST_F(ImportScreenTest, CancelChangesNothing) {
  // A full copy, so totals and balance can be compared after the screen has closed.
  const Book before = book;
  ImportReview review(book, files, "march.qif", statement);
  ImportScreen screen(ctx, review, "march.qif");
  auto* table = screen.findChild<QTableWidget*>("grdRows");
  table->item(1, kColCode)->setText("gro");
  // Ticking the duplicate as well gives the review two rows ready to post. Ticks and codes must
  // stay in the review until Accept.
  table->item(0, kColTake)->setCheckState(Qt::Checked);
  screen.findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_EQ(screen.result(), QDialog::Rejected);
  EXPECT_EQ(book.trCount, before.trCount);
  EXPECT_EQ(book.catTotal, before.catTotal);
  EXPECT_EQ(book.checkbookBal, before.checkbookBal);
  EXPECT_FALSE(book.transDirty);
}

// The review and the CSV assistant close by their own commands; Cancel,
// Esc and the close box post nothing and read nothing.
TEST_F(ImportScreenTest, EachWayOutOfTheReviewAndTheCsvAssistant) {
  using test::CloseWay;
  const char* const csv = "Date,Payee,Amount\n03/05/2002,Cafe,-3.50\n";
  // One way to close one of the two dialogs, with the result that it must give.
  struct Case {
    bool review;  // else the CSV assistant
    test::CloseCase close;
  };
  const Case cases[] = {
      {true, {CloseWay::kCommand, "cmdAccept", QDialog::Accepted}},
      {true, {CloseWay::kCommand, "cmdCancel", QDialog::Rejected}},
      {true, {CloseWay::kEsc, "", QDialog::Rejected}},
      {true, {CloseWay::kCloseBox, "", QDialog::Rejected}},
      {false, {CloseWay::kCommand, "cmdRead", QDialog::Accepted}},
      {false, {CloseWay::kCommand, "cmdCancel", QDialog::Rejected}},
      {false, {CloseWay::kEsc, "", QDialog::Rejected}},
      {false, {CloseWay::kCloseBox, "", QDialog::Rejected}},
  };
  const Book before = book;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.review ? "the review " : "the CSV assistant ") + test::CloseCaseName(c.close));
    // The Accept case posts rows, so each case starts again from the untouched book. The review is
    // built after this, because it compares the statement with the book's rows.
    book = before;
    ImportReview review(book, files, "march.qif", statement);
    std::unique_ptr<QDialog> screen;
    if (c.review) {
      screen = std::make_unique<ImportScreen>(ctx, review, "march.qif");
      // Codes for the rows taken: Accept has nothing to ask.
      auto* table = screen->findChild<QTableWidget*>("grdRows");
      table->item(1, kColCode)->setText("gro");
      table->item(2, kColCode)->setText("inc1");
    } else {
      screen = std::make_unique<CsvLayoutScreen>(ctx, "march.csv", csv,
                                                 GuessCsvMapping(csv, DateOrder::MonthDayYear), false);
    }
    test::ExpectCloses(*screen, c.close);
    // Whichever way a dialog closes, the book must be back in its idle state, or later commands
    // would find a dialog still marked as open.
    EXPECT_EQ(book.uiState, kUiIdle);
    const bool accepted = c.close.result == QDialog::Accepted;
    if (c.review) {
      // The dialog is held as a QDialog, and the cast is right because c.review also chose the
      // class that was created above. Rows are posted exactly when the result is Accepted.
      EXPECT_EQ(static_cast<ImportScreen&>(*screen).posted() > 0, accepted);
      EXPECT_EQ(book.trCount > before.trCount, accepted);
      EXPECT_EQ(book.transDirty, accepted);
    } else {
      EXPECT_EQ(static_cast<CsvLayoutScreen&>(*screen).read().ok, accepted);
    }
  }
}

// Runs the whole command on files. A test opens the month, sets the account number, chooses the
// file, announces the boxes and dialogs it expects and then starts the command.
class ImportCommandTest : public test::ScreenTest {
 protected:
  // Puts a function that returns the sample's path in place of the file dialog. The path is
  // captured by value because the function is called after Choose has returned; a later Choose
  // replaces it.
  void Choose(const std::string& file) {
    const std::string path = test::TestData("import/" + file).string();
    ctx.chooseStatement = [path](QWidget*) { return path; };
  }
  // The default book, March 2026 open.
  void OpenMarch2026() {
    book = test::DefaultBook();
    book.SetCurMmyy("0326");
  }
  // Imports `file` into March 2026 of the account `account` and expects the
  // statement refused with `message` and nothing imported.
  void ExpectRefused(const std::string& account, const std::string& file, const std::string& message) {
    OpenMarch2026();
    // The number is set after OpenMarch2026, which replaces the whole book and would wipe it out.
    book.acctNumber = account;
    Choose(file);
    prompter.ExpectMessage(message, Answer::Ok, Buttons::Ok, Icon::Exclamation);
    ImportStatementCommand(ctx, nullptr);
    EXPECT_EQ(book.trCount, 0);
  }
  // Runs Import Bank Statement and returns the first line of its review,
  // which is then cancelled.
  Lines FirstLineOfTheReview() {
    Lines first;
    // The handler works while the command is still waiting on the dialog. It must close the
    // review, or the command would not return; the line is copied out first, because the screen is
    // gone afterwards.
    test::WhenModal<ImportScreen>([&](ImportScreen* s) {
      first = s->LineTexts(0);
      s->CancelClicked();
    });
    ImportStatementCommand(ctx, nullptr);
    return first;
  }
};

TEST_F(ImportCommandTest, AStatementOfAnotherAccountIsRefused) {
  ExpectRefused("87654321", "march-sgml.ofx",
                "march-sgml.ofx is the statement of account 12345678, not of this account (87654321). Nothing is "
                "imported.");
}

TEST_F(ImportCommandTest, RowsOfOtherMonthsAreNamedThenTheReviewOpens) {
  OpenMarch2026();
  // The file writes the account as 12345678. The hyphen must not matter in the comparison, or the
  // statement would be refused.
  book.acctNumber = "1234-5678";
  Choose("march-xml.qfx");
  // The row of February is shown in the review, greyed, not in a box before it.
  Lines first, last;
  bool lastEnabled = true;
  std::string label;
  test::WhenModal<ImportScreen>([&](ImportScreen* s) {
    first = s->LineTexts(0);
    last = s->LineTexts(3);
    lastEnabled = s->LineEnabled(3);
    label = s->findChild<QLabel*>("Label1")->text().toStdString();
    s->CancelClicked();
  });
  ImportStatementCommand(ctx, nullptr);
  EXPECT_EQ(first, (Lines{"x", "03", "City Power & Light", "1043", "-125.50", "", "", "March bill", "No code"}));
  // The row of another month still shows its day, 28, but is not ticked, and its note gives the
  // full date in place of "No code".
  EXPECT_EQ(last, (Lines{"", "28", "Late posting", "", "-9.99", "", "", "", "2/28/2026: not in March 2026, not imported"}));
  EXPECT_FALSE(lastEnabled);
  EXPECT_EQ(label, "march-xml.qfx: 3 rows of March 2026; 1 row of another month, greyed, is not imported");
  EXPECT_EQ(book.trCount, 0);
  EXPECT_EQ(book.uiState, kUiIdle);
}

TEST_F(ImportCommandTest, OfTwoAccountsTheBooksIsTaken) {
  OpenMarch2026();
  book.acctNumber = "1234-5678";
  // The file holds a savings and a checking account. The book's number matches the second, so its
  // two rows are taken and no question is asked.
  Choose("two-accounts.ofx");
  Lines payees;
  test::WhenModal<ImportScreen>([&](ImportScreen* s) {
    for (int i = 0; i < s->findChild<QTableWidget*>("grdRows")->rowCount(); ++i) payees.push_back(s->LineTexts(i)[kColPayee]);
    s->CancelClicked();
  });
  ImportStatementCommand(ctx, nullptr);
  EXPECT_EQ(payees, (Lines{"City Power", "ACME PAYROLL"}));
}

TEST_F(ImportCommandTest, OfTwoAccountsWithoutTheBooksTheUserChooses) {
  OpenMarch2026();
  // The QIF file gives names but no numbers for its accounts, so 555 can neither be matched nor
  // ruled out and the user is asked.
  book.acctNumber = "555";
  Choose("two-accounts.qif");
  const std::string prompt =
      "two-accounts.qif holds the statements of 2 accounts:\n\n1   (no number)  Checking  (1 row)\n"
      "2   (no number)  Savings  (1 row)\n\nType the number in the list of the statement of this account (555).";
  // A number outside the list is answered with a message and the same question again, until 2
  // picks the savings account with its one Interest row.
  prompter.ExpectInput(prompt, "3")
      .ExpectMessage("Type a number from 1 to 2.", Answer::Ok)
      .ExpectInput(prompt, "2");
  EXPECT_EQ(FirstLineOfTheReview(), (Lines{"x", "31", "Interest", "", "3.12", "", "", "", "No code"}));
  // Cancelling the choice imports nothing.
  prompter.ExpectInput(prompt, std::nullopt);
  ImportStatementCommand(ctx, nullptr);
}

TEST_F(ImportCommandTest, OfTwoAccountsOfOtherNumbersNoneIsOffered) {
  // Unlike the QIF file, this one numbers its accounts. As neither is 555, the statement is
  // refused outright and no list is offered.
  ExpectRefused("555", "two-accounts.ofx",
                "two-accounts.ofx holds the statements of accounts 87654321, 12345678, none of them this account "
                "(555). Nothing is imported.");
}

TEST_F(ImportCommandTest, ABookWithoutANumberChoosesAmongTheAccounts) {
  OpenMarch2026();
  // With no number in the book there is nothing to compare, so even numbered accounts lead to the
  // question, and its text ends without a number in brackets.
  book.acctNumber = "";
  Choose("two-accounts.ofx");
  prompter.ExpectInput(
      "two-accounts.ofx holds the statements of 2 accounts:\n\n1   87654321  SAVINGS  (1 row)\n"
      "2   12345678  CHECKING  (2 rows)\n\nType the number in the list of the statement of this account.",
      "1");
  EXPECT_EQ(FirstLineOfTheReview(), (Lines{"x", "31", "Interest", "", "3.12", "", "", "", "No code"}));
}

TEST_F(ImportCommandTest, ACutFileIsRefusedBeforeTheReview) {
  OpenMarch2026();
  Choose("cut-in-row.ofx");
  // The cut is noticed while reading, so the user gets this message and no review with only a part
  // of the rows.
  prompter.ExpectMessage("cut-in-row.ofx is not a complete statement (the file ends inside a transaction).", Answer::Ok,
                         Buttons::Ok, Icon::Exclamation);
  ImportStatementCommand(ctx, nullptr);
  EXPECT_EQ(book.trCount, 0);
}

TEST_F(ImportCommandTest, AFileThatIsNoStatement) {
  book = test::DefaultBook();
  book.bankName = "First Bank";
  const std::string path = test::TestData("0102.dat").string();
  ctx.chooseStatement = [path](QWidget*) { return path; };
  std::string status;
  test::WhenModal<CsvLayoutScreen>([&](CsvLayoutScreen* s) {
    status = s->StatusText();
    // The default layout is set in place of whatever was guessed, so the error text below does not
    // depend on the guess.
    s->ShowLayout(CsvMapping{});
    prompter.ExpectMessage("0102.dat is not a bank statement (row 1, line 2: the date 3 is not a date).", Answer::Ok);
    s->ReadClicked();  // the form stays
    EXPECT_TRUE(s->isVisible());
    s->CancelClicked();
  });
  // Runs to the end once the handler has cancelled. A layout that did not read anything must leave
  // no layout file behind.
  ImportStatementCommand(ctx, nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir / kImportLayoutFile));
}

TEST_F(ImportCommandTest, AFifoOrAMissingFileIsRefusedAtOnce) {
  book = test::DefaultBook();
  const std::string fifo = (dir / "pipe.ofx").string();
  // Opening a FIFO for reading waits until something writes to it. The command has to see what
  // kind of file it is before such an open, or the test would hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ctx.chooseStatement = [fifo](QWidget*) { return fifo; };
  prompter.ExpectMessage("pipe.ofx is not a file a bank statement can be in.", Answer::Ok);
  ImportStatementCommand(ctx, nullptr);
  const std::string missing = (dir / "gone.qif").string();
  ctx.chooseStatement = [missing](QWidget*) { return missing; };
  prompter.ExpectMessage("gone.qif cannot be read.", Answer::Ok);
  ImportStatementCommand(ctx, nullptr);
}

TEST_F(ImportCommandTest, ATooLargeFileIsRefusedWithTheLimit) {
  book = test::DefaultBook();
  const std::string big = (dir / "big.ofx").string();
  test::WriteBytes(big, "");
  // One byte over the limit, 67,108,865 bytes, so the test also pins where the limit lies.
  std::filesystem::resize_file(big, 64u * 1024u * 1024u + 1u);  // sparse: no 64 MB written
  ctx.chooseStatement = [big](QWidget*) { return big; };
  prompter.ExpectMessage("big.ofx is larger than 64 MB, the largest bank statement the program reads.", Answer::Ok);
  ImportStatementCommand(ctx, nullptr);
}

// The assistant: the guess shown the first time; a layout that does not
// read is refused with the error naming the layout and not remembered; the
// one that read is remembered for files of that shape and shown next time.
TEST_F(ImportCommandTest, TheCsvLayoutIsRememberedPerFileShapeOnceItRead) {
  OpenMarch2026();
  Choose("eu-split.csv");
  const CsvMapping good = [] {
    CsvMapping m;
    m.dateColumn = 1, m.payeeColumn = 2, m.amountColumn = 0, m.paymentColumn = 3, m.depositColumn = 4, m.memoColumn = 5;
    m.dateOrder = DateOrder::DayMonthYear, m.decimalComma = true, m.delimiter = ';', m.headerLines = 2;
    return m;
  }();
  CsvMapping shown;
  std::string source;
  int lines = 0;
  test::WhenModal<CsvLayoutScreen>([&](CsvLayoutScreen* s) {
    shown = s->Layout();
    source = s->findChild<QLabel*>("lblSource")->text().toStdString();
    CsvMapping wrong = good;
    // The first row, of 3 March, reads the same in both orders. The error therefore comes at row
    // 2, where 15.03.2026 would need a month 15.
    wrong.dateOrder = DateOrder::MonthDayYear;
    s->ShowLayout(wrong);
    EXPECT_EQ(s->StatusText(),
              "eu-split.csv, row 2 (line 4): the date 15.03.2026 does not match the date order month/day/year of the "
              "layout.");
    prompter.ExpectMessage(s->StatusText(), Answer::Ok, Buttons::Ok, Icon::Exclamation);
    s->ReadClicked();
    EXPECT_FALSE(std::filesystem::exists(dir / kImportLayoutFile));  // nothing kept of a failed read
    s->ShowLayout(good);
    EXPECT_EQ(s->StatusText(), "The layout reads 4 rows.");
    s->ReadClicked();
    // The handler for the review is set from inside the assistant's own, because the review opens
    // after the assistant has closed and before the command returns.
    test::WhenModal<ImportScreen>([&](ImportScreen* review) {
      lines = review->findChild<QTableWidget*>("grdRows")->rowCount();
      review->CancelClicked();
    });
  });
  ImportStatementCommand(ctx, nullptr);
  EXPECT_EQ(shown, good);  // the guess
  EXPECT_EQ(source, "Layout of eu-split.csv: guessed from the file; check it against the preview.");
  EXPECT_EQ(lines, 4);  // three of March, one of February
  const std::string shape = CsvShapeKey(test::ReadBytes(test::TestData("import/eu-split.csv")), good);
  EXPECT_EQ(RememberedCsvLayout(files, shape), CsvMappingText(good));
  // The file holds exactly one line: shape, tab, layout text and line end. The review was
  // cancelled, so it is the successful read that makes a layout remembered and not the posting.
  EXPECT_EQ(test::ReadBytes(dir / kImportLayoutFile), shape + "\t" + CsvMappingText(good) + "\r\n");

  // The next time the form shows the layout remembered; another shape of
  // file gets its own guess.
  test::WhenModal<CsvLayoutScreen>([&](CsvLayoutScreen* s) {
    source = s->findChild<QLabel*>("lblSource")->text().toStdString();
    s->CancelClicked();
  });
  ImportStatementCommand(ctx, nullptr);
  EXPECT_EQ(source, "Layout of eu-split.csv: the one last read for files of this shape.");
  Choose("us-signed.csv");
  test::WhenModal<CsvLayoutScreen>([&](CsvLayoutScreen* s) {
    source = s->findChild<QLabel*>("lblSource")->text().toStdString();
    s->CancelClicked();
  });
  ImportStatementCommand(ctx, nullptr);
  EXPECT_EQ(source, "Layout of us-signed.csv: guessed from the file; check it against the preview.");
}

TEST_F(ImportCommandTest, ADamagedLayoutFileIsNamedAndNotWrittenOver) {
  OpenMarch2026();
  // The first line is well formed and the second has no tab. The damage is reported by its line
  // number, and the good first line is not used either.
  test::WriteBytes(dir / kImportLayoutFile, "header Date delimiter 44\tdate=1 amount=3\r\nno tab here\r\n");
  Choose("us-signed.csv");
  prompter.ExpectMessage(
      "pwimport.opt is damaged (line 2): the CSV layouts in it are not used, and it is not written over.", Answer::Ok);
  test::WhenModal<CsvLayoutScreen>([&](CsvLayoutScreen* s) {
    // The guessed layout reads, which would normally save it. The comparison at the end shows that
    // the damaged file still has the same bytes.
    s->ReadClicked();
    test::WhenModal<ImportScreen>([&](ImportScreen* review) { review->CancelClicked(); });
  });
  ImportStatementCommand(ctx, nullptr);
  EXPECT_EQ(test::ReadBytes(dir / kImportLayoutFile), "header Date delimiter 44\tdate=1 amount=3\r\nno tab here\r\n");
}

TEST_F(ImportCommandTest, TheSampleRemembersNoLayout) {
  OpenMarch2026();
  // In test mode a layout that reads is used for this import but not saved, so no layout file may
  // appear.
  book.testMode = true;
  Choose("us-signed.csv");
  test::WhenModal<CsvLayoutScreen>([&](CsvLayoutScreen* s) {
    s->ReadClicked();
    test::WhenModal<ImportScreen>([&](ImportScreen* review) { review->CancelClicked(); });
  });
  ImportStatementCommand(ctx, nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir / kImportLayoutFile));
}

}  // namespace
}  // namespace pw
