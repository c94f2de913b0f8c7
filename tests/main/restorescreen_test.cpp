// The Restore from Backup screen on a data folder with kept saves: the list
// newest first, the question before a restore and the restore itself, No,
// Cancel and Esc changing nothing, a damaged save refused without the
// question, the plain word when nothing is kept (and with the sample open),
// and the save offered first for unsaved transactions.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/backups.h"
#include "core/amounts.h"
#include "core/datafiles.h"
#include "main/restorescreen.h"
#include "platform/qt/accesscheck.h"
#include "platform/qt/qttestapp.h"
#include "support/killrun.h"
#include "support/testsupport.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

// The time the next save will see. TestClock takes no arguments, so a test sets the time here
// before it saves or restores.
SaveTime g_now;
SaveTime TestClock() { return g_now; }

class RestoreScreenTest : public test::ScreenTest {
 protected:
  // BackupClock() hands out the clock shared by all saves in the process, so the one found here is
  // kept and TearDown puts it back; otherwise later tests would run on this frozen time.
  void SetUp() override {
    m_saved = BackupClock();
    BackupClock() = TestClock;
    files.SetKeepBackups(true);
    // Three saves a minute apart: two backups, the newer holding `good`.
    for (int i = 0; i < 3; ++i) {
      // A backup carries the time of the save that replaced it, not of the save that wrote it. The
      // saves run at 19:36:08, 19:37:08 and 19:38:08: the first replaces nothing, the second keeps
      // the first book as 19:37:08, and the third keeps `good` as 19:38:08.
      g_now = SaveTime{2026, 12, 20, 19, 36 + i, 8};
      Book b = i == 0 ? test::KillRunBook(1, 12) : i == 1 ? good : test::KillRunBook(0, 3);
      ASSERT_TRUE(SaveAll(b, files, quiet));
      // Copied after the save, so the open book is the one whose files are now in the data folder.
      if (i == 2) book = b;
    }
    // Later than the three saves, so a backup made by a restore gets a time of its own.
    g_now = SaveTime{2026, 12, 20, 19, 40, 0};
    for (const char* n : {"0302.dat", "PW02.dat", "recurpmt.dat"}) before.push_back(test::ReadBytes(dir / n));
  }
  void TearDown() override { BackupClock() = m_saved; }

  // Finds a control by its object name. A miss is recorded with that name but null is still
  // returned, because ASSERT_ macros cannot be used in a function that returns a value.
  template <class W>
  W* Child(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    EXPECT_TRUE(c) << name;
    return c;
  }
  // Compares by position: the names here must stay in the order in which SetUp filled `before`.
  void ExpectFilesAsBefore() {
    int i = 0;
    for (const char* n : {"0302.dat", "PW02.dat", "recurpmt.dat"})
      EXPECT_EQ(test::ReadBytes(dir / n), before[static_cast<std::size_t>(i++)]) << n;
  }

  Book good = test::KillRunBook(1, 40);
  // For the saves in SetUp only: a message during them fails the test, while the messages a test
  // expects go through the fixture's own prompter.
  ScriptedPrompter quiet{[](const std::string& what) { ADD_FAILURE() << what; }};
  std::vector<std::string> before;

 private:
  SaveClock m_saved = nullptr;
};

TEST_F(RestoreScreenTest, ListsTheSavesNewestFirstAndRestoresTheChosenOneAfterTheQuestion) {
  RestoreScreen screen(ctx);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  EXPECT_TRUE(test::UnnamedControls(&screen).isEmpty());
  for (const QString& fault : test::ReadingFaults(&screen)) ADD_FAILURE() << fault.toStdString();
  auto* list = Child<QListWidget>(screen, "lstSaves");
  ASSERT_EQ(list->count(), 2);
  const std::string sign = book.currencySign;
  EXPECT_EQ(list->item(0)->text().toStdString(), "20 Dec 2026 19:38:08   Mar 2002   " +
                                                      MoneyWithSign(sign, good.checkbookBal) +
                                                      "   0302.dat, PW02.dat, recurpmt.dat");
  // The first 20 characters are exactly the time, "20 Dec 2026 19:37:08"; the rest of the line is
  // checked in full on row 0.
  EXPECT_EQ(list->item(1)->text().toStdString().substr(0, 20), "20 Dec 2026 19:37:08");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(screen.focusWidget(), list);
  EXPECT_TRUE(Child<QPushButton>(screen, "cmdRestore")->isDefault());
  test::SaveScreenshot(screen, "restore");

  // Row 0 of the list is saves()[0]. The folder is noted before the click, because the restore
  // adds a backup of its own.
  const fs::path kept = dir / kBackupFolderName / screen.saves()[0].folder;
  prompter.ExpectMessage(
      "Restore the book as it was saved on 20 Dec 2026 19:38:08? The current files are kept as a backup.", Answer::Yes,
      Buttons::YesNo, Icon::Question, std::string("Restore from Backup"));
  // click() returns only after the question, the restore and the closing of the screen, so the
  // results can be checked at once.
  Child<QPushButton>(screen, "cmdRestore")->click();
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  for (const char* n : {"0302.dat", "PW02.dat", "recurpmt.dat"})
    EXPECT_EQ(test::ReadBytes(dir / n), test::ReadBytes(kept / n)) << n;
  EXPECT_EQ(book.curMmyy, "0302");
  EXPECT_EQ(book.checkbookBal, good.checkbookBal);
  EXPECT_EQ(book.trCount, good.trCount);
  // Two backups from SetUp plus the one the restore made of the files it replaced.
  EXPECT_EQ(files.BackupFolders("").size(), 3u) << "the files replaced are kept";
}

TEST_F(RestoreScreenTest, NoCancelAndEscChangeNothing) {
  RestoreScreen screen(ctx);
  screen.show();
  auto* list = Child<QListWidget>(screen, "lstSaves");
  // Moves off the preselected newest save, so the question must name 19:37:08; it shows that the
  // chosen row is used and not just the first.
  list->setCurrentRow(1);
  prompter.ExpectMessage(
      "Restore the book as it was saved on 20 Dec 2026 19:37:08? The current files are kept as a backup.", Answer::No);
  QTest::keyClick(list, Qt::Key_Return);  // the default button, Restore, once
  EXPECT_TRUE(screen.isVisible()) << "No keeps the screen";
  EXPECT_EQ(screen.focusWidget(), list);
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), QDialog::Rejected);
  ExpectFilesAsBefore();
  EXPECT_EQ(files.BackupFolders("").size(), 2u);

  // The first screen is closed by now, so the Cancel button is tried on a new one.
  RestoreScreen again(ctx);
  again.show();
  Child<QPushButton>(again, "cmdCancel")->click();
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(again.result(), QDialog::Rejected);
  ExpectFilesAsBefore();
}

TEST_F(RestoreScreenTest, ADamagedSaveIsRefusedWithoutTheQuestion) {
  // BackupFolders gives the oldest first, the reverse of the screen's list: front() is the
  // 19:37:08 backup, which shows up as row 1. It must be damaged before the screen is built for
  // the list to show it.
  const std::vector<std::string> folders = files.BackupFolders("");
  test::WriteBytes(dir / kBackupFolderName / folders.front() / "PW02.dat", "1,2,3\r\n");
  RestoreScreen screen(ctx);
  screen.show();
  auto* list = Child<QListWidget>(screen, "lstSaves");
  ASSERT_EQ(list->count(), 2);
  EXPECT_NE(list->item(1)->text().toStdString().find("PW02.dat is damaged: cannot be restored"), std::string::npos);
  list->setCurrentRow(1);
  // Only the refusal is queued, so a restore question would be an unexpected message. The detail
  // text comes from the screen's own entry, as its wording is not what is tested here.
  prompter.ExpectMessage("The save of 20 Dec 2026 19:37:08 cannot be restored.\n\n" + screen.saves()[1].detail,
                         Answer::Ok, Buttons::Ok, Icon::Exclamation, std::string("Restore from Backup"));
  screen.RestoreClicked();
  EXPECT_TRUE(screen.isVisible());
  ExpectFilesAsBefore();
}

TEST_F(RestoreScreenTest, WithNothingKeptItSaysSoAndOffersOnlyCancel) {
  fs::remove_all(dir / kBackupFolderName);
  // Each pass sets both testMode and dataPath, so nothing carries over from the pass before.
  for (const std::string what : {"no backups", "the sample open", "a drive not ready"}) {
    SCOPED_TRACE(what);
    const bool sample = what == "the sample open";
    book.testMode = sample;
    book.dataPath = what == "a drive not ready" ? "a:" : "";
    RestoreScreen screen(ctx);
    screen.show();
    EXPECT_TRUE(test::UnnamedControls(&screen).isEmpty());
    auto* label = Child<QLabel>(screen, "Label2");
    EXPECT_TRUE(label->isVisible());
    // The sample is tested first because its data path is empty too; the other order would expect
    // the plain no-backups text for it.
    EXPECT_EQ(label->text().toStdString(), sample                   ? kSampleBackupsText
                                           : book.dataPath.empty() ? kNoBackupsText
                                                                   : "The drive a: is not ready: its backups cannot be listed.");
    EXPECT_FALSE(Child<QListWidget>(screen, "lstSaves")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdRestore")->isVisible());
    auto* cancel = Child<QPushButton>(screen, "cmdCancel");
    EXPECT_EQ(screen.focusWidget(), cancel);
    if (sample) test::SaveScreenshot(screen, "restore_nothing_kept");
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(screen.isVisible());
  }
}

TEST_F(RestoreScreenTest, UnsavedTransactionsAreOfferedASaveFirst) {
  // The offer to save comes before any screen exists, so this goes through RestoreCommand instead
  // of building a RestoreScreen.
  book.transDirty = true;
  prompter.ExpectMessage(
      "Transactions have not been saved.  Save them now?\n\nThey will be lost if not saved before a restore.",
      Answer::Cancel, Buttons::YesNoCancel, Icon::Question);
  RestoreCommand(ctx, nullptr);  // Cancel: no screen
  // Cancel neither saves the transactions nor drops them: the book stays marked unsaved.
  EXPECT_TRUE(book.transDirty);
  ExpectFilesAsBefore();
}

}  // namespace
}  // namespace pw
