// The set-up chain of a new book and of a new year, run the way the user
// runs it: the account, the country, the codes, the class review and the
// save prompt; and the files it leaves.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "codes/catcodescreen.h"
#include "codes/classcodescreen.h"
#include "codes/screenkeys.h"
#include "core/amounts.h"
#include "core/datafiles.h"
#include "main/checkacctscreen.h"
#include "main/countryscreen.h"
#include "main/setupchain.h"
#include "support/testsupport.h"
#include "testing/recordingprintservice.h"
#include "testing/fixedclock.h"

namespace pw {
namespace {

using test::GTestPrompter;

// Runs the set-up screens as real modal dialogs and checks the book and the files they leave. Each
// test fills the fixture's book as if a month had just been opened, queues handlers and expected
// prompts, and then starts the chain. The handlers nest: the account handler registers the one for
// the country screen, which registers the one for the codes screen, each before the key press that
// opens the next screen. Answers are queued the same way, before the click that raises the
// question. File contents are compared byte for byte.
Currency M(const char* text) { return AmountValue(text); }

// The code section of the year file of a book with the default codes and
// no class codes.
const std::initializer_list<std::string> kDefaultCodeLines = {
    "\"hou\",\"\",\"Housing\"",         "\"uti\",\"C\",\"Utilities\"",       "\"ele\",\" 2\",\"Electricity\"",
    "\"ngas\",\" 2\",\"Natural Gas\"",  "\"wat\",\" 2\",\"Water & Sewer\"",  "\"tel\",\"\",\"Telephone\"",
    "\"ins\",\"\",\"Insurance\"",       "\"sav\",\"\",\"Savings\"",          "\"cha\",\"\",\"Charge Accts\"",
    "\"cas\",\"\",\"Cash\"",            "\"gro\",\"\",\"Groceries\"",        "\"aut\",\"C\",\"Automobile\"",
    "\"gas\",\" 12\",\"Gasoline\"",     "\"ser\",\" 12\",\"Service/Repair\"", "\"pmt\",\" 12\",\"Payments\"",
    "\"otha\",\" 12\",\"Other Auto\"",  "\"ent\",\"\",\"Entertainment\"",    "\"res\",\"\",\"Restaurant\"",
    "\"clo\",\"\",\"Clothing\"",        "\"don\",\"\",\"Donation\"",         "\"med\",\"\",\"Medical\"",
    "\"equ\",\"\",\"Equipment\"",       "\"mis\",\"\",\"Miscellaneous\"",    "\"end\",\"\",\"\"",
    "\"inc1\",\"\",\"Income1\"",        "\"inc2\",\"\",\"Income2\"",         "\"inc3\",\"\",\"Income3\"",
    "\"inc4\",\"\",\"Income4\"",        "\"int\",\"\",\"Interest\"",         "\"inv\",\"\",\"Investment\"",
    "\"sale\",\"\",\"Sales\"",          "\"oth\",\"\",\"Other\"",            "\"end2\"",
    "\"end3\""};

class SetupChainTest : public test::ScreenTest {
 protected:
  // Names are relative to the test's own folder, the same one the chain writes its files to.
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  std::string Bytes(const std::string& name) const { return test::ReadBytes(dir / name); }
  void ExpectEstablishMessage() {
    prompter.ExpectMessage(EstablishCodesMessage(), Answer::Ok, Buttons::Ok, Icon::None,
                           "Establish/Change Category Codes");
  }
  void ExpectPrintQuestion(Answer a) {
    prompter.ExpectMessage("Print codes on printer?", a, Buttons::YesNoCancel, Icon::Question, "");
  }
  void ExpectSaveQuestion(Answer a) {
    prompter.ExpectMessage("Save account information now?", a, Buttons::YesNo, Icon::Question, "");
  }
  // Keeps the event loop turning until the screen reports its activation; a plain wait would block
  // the events it is waiting for.
  static void WaitForActivation(CatcodeScreen* codes) {
    while (!codes->activated()) QApplication::processEvents();
  }
  // The book as the opening of a month leaves a January started from
  // December: last year's codes with two class codes, the balance carried.
  void NewYearFromDecember() {
    // The default table has to be in place first, because the class codes are then written over
    // its entries from 51 on. The terminator belongs at 51 + classCount: with two codes they fill
    // 51 and 52, and "end3" goes to 53.
    RebuildCodeTable(book, DefaultCodeLists());
    book.classCount = 2;
    book.codeTab.code[51] = "Smith";
    book.codeTab.code[52] = "Jones";
    book.codeTab.code[53] = "end3";
    book.ResetClassTotals();
    book.SetCurMmyy("0103");
    book.prevMmyy = "1202";
    book.ResetTransactions(150);
    book.monthSeq = 1;
    book.lastMonth = 12;  // from last year's header
    book.yearReserved = 3;
    book.acctName = "Home";
    book.bankName = "First Bank";
    book.acctNumber = "12-345";
    // The carried 500 is set in three places that must agree: the current balance, the loaded
    // balance and the beginning balance of January, month 1.
    book.checkbookBal = M("500");
    book.loadedBal = M("500");
    book.monthBegBal[1] = M("500");
    book.countryCode = "U";
    book.menuCmd = 8;
  }
  // Account and country confirmed without typing; then `atCodes`.
  void ThroughAccountAndCountry(std::function<void(CatcodeScreen*)> atCodes) {
    // The handlers run after this method has returned, so atCodes is captured by value at each
    // level; a reference would dangle.
    test::WhenModal<CheckacctScreen>([this, atCodes](CheckacctScreen* account) {
      // One Enter for each of name, bank, number and balance, which leaves the focus on OK.
      for (int i = 0; i < 4; ++i) test::PressEnter(account);
      test::WhenModal<CountryScreen>([this, atCodes](CountryScreen* country) {
        ExpectEstablishMessage();
        test::WhenModal<CatcodeScreen>([atCodes](CatcodeScreen* codes) {
          WaitForActivation(codes);
          atCodes(codes);
        });
        test::PressEnter(country);
      });
      test::PressEnter(account);  // on OK
    });
  }
};

TEST_F(SetupChainTest, ANewBookFromAnEmptyFolder) {
  // As the opening of a month leaves a new book for March 2002.
  book.SetCurMmyy("0302");
  book.yearReserved = 3;
  book.ResetTransactions(150);
  book.monthSeq = 1;
  book.ResetClassTotals();

  test::WhenModal<CheckacctScreen>([this](CheckacctScreen* account) {
    test::TypeText(account, "Home");
    test::PressEnter(account);
    test::TypeText(account, "First Bank");
    test::PressEnter(account);
    test::TypeText(account, "12-345");
    test::PressEnter(account);
    // No point is typed, so the last two digits are taken as hundredths: "15000" becomes 150.00,
    // which the box shows once Enter has left it.
    test::TypeText(account, "15000");
    test::PressEnter(account);
    EXPECT_EQ(account->findChild<QLineEdit*>("txtBal")->text(), QStringLiteral("150.00"));
    test::WhenModal<CountryScreen>([this](CountryScreen* country) {
      // The lower-case letter is stored as "B" in pursew.opt and gives the book the pound sign,
      // byte A3 in Latin-1.
      test::TypeText(country, "b");
      ExpectEstablishMessage();
      test::WhenModal<CatcodeScreen>([this](CatcodeScreen* codes) {
        WaitForActivation(codes);
        EXPECT_EQ(codes->editor().lists(), DefaultCodeLists());
        ExpectPrintQuestion(Answer::No);
        ExpectSaveQuestion(Answer::Yes);
        codes->findChild<QPushButton*>("cmdExit")->click();
      });
      test::PressEnter(country);
    });
    test::PressEnter(account);  // on OK
  });
  ASSERT_TRUE(RunSetupChain(ctx, false));

  EXPECT_FALSE(book.transDirty);
  EXPECT_EQ(book.lastMonth, 3);
  EXPECT_EQ(book.currencySign, "\xA3");
  // The leading 150 comes from ResetTransactions(150), not from the balance: the January test
  // carries 500 and still expects 150 here.
  EXPECT_EQ(Bytes("0302.dat"), "150,1,0,\"Home\",\"First Bank\",\"12-345\"\r\n");

  // The header holds the balance, the last month, a zero and yearReserved, so March gives
  // 150,3,0,3.
  std::string year = "150,3,0,3,\r\n";
  for (const std::string& line : kDefaultCodeLines) year += line + "\r\n";
  // Twelve beginning balances, January first; the 150 stands third because the book starts in
  // March.
  year += test::Crlf({"0", "0", "150", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  // Each month up to the last one has a total for each of the 23 payment and 8 income codes listed
  // above, so three months give 93 zero lines.
  for (int m = 1; m <= 3; ++m)
    for (int line = 0; line < 23 + 8; ++line) year += "0\r\n";
  EXPECT_EQ(Bytes("PW02.dat"), year);
  EXPECT_EQ(Bytes("recurpmt.dat"), "");
  EXPECT_EQ(Bytes("pursew.opt"), "\"\",\"B\",,\r\n");
}

TEST_F(SetupChainTest, CancellingTheAccountScreenLeavesTheChainAndWritesNothing) {
  book.SetCurMmyy("0302");
  book.ResetTransactions(150);
  book.monthSeq = 1;
  test::WhenModal<CheckacctScreen>([](CheckacctScreen* account) {
    // Something is typed before cancelling so that the empty account name checked below proves the
    // entry was dropped.
    test::TypeText(account, "Home");
    account->findChild<QPushButton*>("cmdCancel")->click();
  });
  EXPECT_FALSE(RunSetupChain(ctx, false));
  EXPECT_EQ(book.acctName, "");
  EXPECT_FALSE(book.transDirty);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SetupChainTest, ANewYearWithClassCodesYesDeletesThem) {
  NewYearFromDecember();
  ThroughAccountAndCountry([this](CatcodeScreen* codes) {
    EXPECT_EQ(codes->editor().lists(), DefaultCodeLists());
    ExpectPrintQuestion(Answer::No);
    // The review comes after the print question. Yes changes the code table, and therefore the
    // save question follows.
    prompter.ExpectMessage("Delete these Class Codes?", Answer::Yes, Buttons::YesNo, Icon::Question, "");
    ExpectSaveQuestion(Answer::Yes);
    codes->findChild<QPushButton*>("cmdExit")->click();
  });
  ASSERT_TRUE(RunSetupChain(ctx, true));
  EXPECT_EQ(book.classCount, 0);
  // With both codes gone the terminator moves up from 53 to 51, and the two entries behind it are
  // blank.
  EXPECT_EQ(book.codeTab.code[51], "end3");
  EXPECT_EQ(book.codeTab.code[52], "");
  EXPECT_EQ(book.codeTab.code[53], "");
  // The 12 left from last year's header has become 1, so the year file holds totals for January
  // alone.
  EXPECT_EQ(book.lastMonth, 1);
  EXPECT_EQ(book.monthBegBal[1], M("500"));
  EXPECT_FALSE(book.transDirty);

  std::string year = "500,1,0,3,\r\n";
  for (const std::string& line : kDefaultCodeLines) year += line + "\r\n";
  year += test::Crlf({"500", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  for (int line = 0; line < 23 + 8; ++line) year += "0\r\n";
  EXPECT_EQ(Bytes("PW03.dat"), year);
  EXPECT_EQ(Bytes("0103.dat"), "150,1,0,\"Home\",\"First Bank\",\"12-345\"\r\n");
}

TEST_F(SetupChainTest, ANewYearWithClassCodesNoKeepsThem) {
  NewYearFromDecember();
  // A full copy, so that the comparison after the chain covers the whole table and not just the
  // class entries.
  const CodeTable before = book.codeTab;
  ThroughAccountAndCountry([this](CatcodeScreen* codes) {
    ExpectPrintQuestion(Answer::No);
    // nothing was changed, so no save prompt follows
    prompter.ExpectMessage("Delete these Class Codes?", Answer::No, Buttons::YesNo, Icon::Question, "");
    codes->findChild<QPushButton*>("cmdExit")->click();
  });
  ASSERT_TRUE(RunSetupChain(ctx, true));
  EXPECT_EQ(book.classCount, 2);
  EXPECT_EQ(book.codeTab, before);
  EXPECT_EQ(book.codeTab.code[53], "end3");
  EXPECT_EQ(book.lastMonth, 1);
  EXPECT_FALSE(book.transDirty);
  // The chain succeeds and sets the last month in memory, yet without a save prompt no file is
  // written.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SetupChainTest, ANewYearWithoutClassCodesHasNoReview) {
  NewYearFromDecember();
  book.classCount = 0;
  // With no class codes the terminator sits at 51. No delete question is queued, so the chain has
  // to finish without asking it.
  book.codeTab.code[51] = "end3";
  book.ResetClassTotals();
  ThroughAccountAndCountry([this](CatcodeScreen* codes) {
    ExpectPrintQuestion(Answer::No);
    codes->findChild<QPushButton*>("cmdExit")->click();
  });
  ASSERT_TRUE(RunSetupChain(ctx, true));
  EXPECT_EQ(book.codeTab.code[51], "end3");
}

TEST_F(SetupChainTest, TheOptionsMenusCodeEditorPrintsThroughThePrinterDialog) {
  RebuildCodeTable(book, DefaultCodeLists());
  book.SetCurMmyy("0502");
  book.ResetTransactions(150);
  book.ResetClassTotals();
  book.monthSeq = 5;
  book.lastMonth = 5;
  book.menuCmd = 17;
  // A total on the first code makes the editor list it as "hou Housing*"; the codes in the tests
  // above have no totals and appear as in the default lists.
  book.catTotal[2][1] = M("700");
  test::WhenModal<CatcodeScreen>([this](CatcodeScreen* codes) {
    EXPECT_EQ(codes->editor().lists().payments[0], "hou Housing*");
    ExpectPrintQuestion(Answer::Yes);
    codes->findChild<QPushButton*>("cmdExit")->click();
  });
  RunCatcodeScreen(ctx);
  EXPECT_EQ(printing.dialogs(), 1);
  ASSERT_EQ(printing.jobs().size(), 1u);
  const std::vector<std::string> printed = printing.jobs()[0]->Texts(0);
  // Stops the test here if the page is short, since entry 4 is read below.
  ASSERT_GT(printed.size(), 5u);
  EXPECT_EQ(printed[1], "  Codes for 02");
  // The asterisk shown in the editor is not printed.
  EXPECT_EQ(printed[4], "   hou Housing");
  EXPECT_EQ(printed.back(), "   oth Other");
}

}  // namespace
}  // namespace pw
