// The Save As and Delete Files screens over real folders: what they show,
// what their buttons do, the key filter of the year field, and the main
// window ending the program when the open year's files are gone.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "core/datafiles.h"
#include "main/deletefiles.h"
#include "main/deletefilesscreen.h"
#include "main/mainwindow.h"
#include "main/savefileasscreen.h"
#include "platform/diskfolderlocks.h"
#include "platform/diskfolders.h"
#include "platform/qt/qttestapp.h"
#include "support/closeways.h"
#include "support/testsupport.h"
#include "support/widgets.h"

namespace pw {
namespace {

using test::Child;

using test::ReadBytes;
using test::WriteBytes;

// Fixture for both screens. The base class supplies the book, file store, prompter and context
// that each screen is built from. Here they describe a book of month 03 in year 02 in the working
// directory, drive a: on a second temporary folder and drive b: with no folder, so a test can meet
// a ready drive, an unready one and the working directory without further setup.
class MaintenanceScreensTest : public test::ScreenTest {
 protected:
  MaintenanceScreensTest() {
    book = test::MonthBook("0302");
    book.countryCode = "U";
    files.SetDrives({stick.path().string(), ""});
    // The members declared below are already constructed when this body runs, so the address is
    // valid here.
    ctx.folders = &folders;
  }

  // Another name for the base class's folder, not a second folder: what a screen writes to the
  // working directory is found under this name.
  const test::TempDir& work = dir;
  test::TempDir stick;
  // Must stay below the alias above, because members are initialised in declaration order and this
  // one reads it. The drive settings go to a file inside the temporary folder, which tests load
  // again to see whether a choice was stored.
  DiskFolders folders{files, work / "config" / "drives", work.path()};
};

// The positions checked here are the ones the other tests select by: 0 is a:, 1 is b:, 2 is the
// working directory.
TEST_F(MaintenanceScreensTest, SaveAsShowsTheDrivesWithTheirFoldersAndTheCurrentOneChosen) {
  book.dataPath = "a:";
  SavefileasScreen screen(ctx);
  EXPECT_EQ(screen.objectName(), QStringLiteral("Savefileas"));
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Save file in:"));
  auto* drive1 = Child<QComboBox>(screen, "Drive1");
  ASSERT_EQ(drive1->count(), 3);
  EXPECT_EQ(drive1->itemText(0).toStdString(), "a:  " + stick.path().string());
  EXPECT_EQ(drive1->itemText(1).toStdString(), "b:  (no folder set)");
  EXPECT_EQ(drive1->itemText(2).toStdString(), "Working directory  " + work.path().string());
  EXPECT_EQ(drive1->currentIndex(), 0);
  auto* directory = Child<QLineEdit>(screen, "txtDirectory");
  EXPECT_EQ(directory->text(), QStringLiteral("a:\\"));
  EXPECT_FALSE(directory->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(screen, "cmdFolder")->isEnabled());
  // Directory text and folder button follow the selection at once. Only a drive can be pointed at
  // a folder, so the button goes dead for the working directory.
  drive1->setCurrentIndex(2);
  EXPECT_EQ(directory->text().toStdString(), work.path().string());
  EXPECT_FALSE(Child<QPushButton>(screen, "cmdFolder")->isEnabled());
  EXPECT_EQ(Child<QCheckBox>(screen, "chkTempchange")->text(), QStringLiteral("&Temporary Change"));
  EXPECT_TRUE(Child<QPushButton>(screen, "cmdSave")->isDefault());
  Child<QPushButton>(screen, "cmdCancel")->click();
  EXPECT_EQ(screen.result(), QDialog::Rejected);
  // The list stood on the working directory when Cancel was clicked, yet the book still says a:. A
  // selection counts only once Save has gone through.
  EXPECT_EQ(book.dataPath, "a:");
  EXPECT_TRUE(std::filesystem::is_empty(stick.path()));
}

// Another copy of the program works on the book at a: (it holds the
// folder): Save As does not put this book there, and the screen stays open.
TEST_F(MaintenanceScreensTest, SaveAsRefusesADriveAnotherCopyWorksIn) {
  DiskFolderLocks mine(files, work.path());
  ctx.locks = &mine;
  ASSERT_EQ(mine.Hold(""), LockState::Held);
  // Two lock objects play two running programs: a folder held by one is refused to the other, even
  // inside one process. The first holds the book's own folder, as a program with an open book
  // would.
  DiskFolderLocks otherCopy(files, work.path());
  ASSERT_EQ(otherCopy.Hold("a:"), LockState::Held);
  WriteBytes(stick / "0302.dat", "the other copy's month");
  SavefileasScreen screen(ctx);
  Child<QComboBox>(screen, "Drive1")->setCurrentIndex(0);
  prompter.ExpectMessage("The book in a: (" + stick.path().string() +
                             ") is open in another window of Pursewell.\n\nGo on working in that window, or choose "
                             "another drive.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  Child<QPushButton>(screen, "cmdSave")->click();
  EXPECT_EQ(screen.result(), 0);  // still open
  EXPECT_EQ(book.dataPath, "");
  EXPECT_EQ(ReadBytes(stick / "0302.dat"), "the other copy's month");
  // The iterator lists hidden entries too, so a count of 1 means the other copy's month file is
  // alone: the refused save left nothing behind, and holding the folder adds no file to it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(stick.path()), {}), 1);
  EXPECT_FALSE(std::filesystem::exists(work / "0302.dat"));
}

// The book lies on a:, and the user points a: at a folder another copy of
// the program works in: the drive stays where it was, still held.
TEST_F(MaintenanceScreensTest, TheBooksDriveIsNotPointedAtAFolderAnotherCopyWorksIn) {
  test::TempDir otherStick;
  // The other copy has a store of its own, in which a: means a different folder. Both copies can
  // therefore hold "a:" at the same time below: what is locked is the folder behind the letter,
  // not the letter.
  DiskFileStore otherStore({otherStick.path().string(), ""}, otherStick.path());
  DiskFolderLocks otherCopy(otherStore, otherStick.path());
  ASSERT_EQ(otherCopy.Hold("a:"), LockState::Held);
  book.dataPath = "a:";
  DiskFolderLocks mine(files, work.path());
  ctx.locks = &mine;
  ASSERT_EQ(mine.Hold("a:"), LockState::Held);
  SavefileasScreen screen(ctx);
  Child<QComboBox>(screen, "Drive1")->setCurrentIndex(0);
  // The new folder is typed first and refused afterwards, so the message names the folder asked
  // for, not the one the drive keeps.
  prompter.ExpectInput("Folder of the drive a: (empty for none):", otherStick.path().string());
  prompter.ExpectMessage("The book in a: (" + otherStick.path().string() +
                             ") is open in another window of Pursewell.\n\nGo on working in that window, or choose "
                             "another drive.",
                         Answer::Ok, Buttons::Ok, Icon::Exclamation);
  Child<QPushButton>(screen, "cmdFolder")->click();
  // The refusal has to leave three things in agreement: the drive table in use, the stored
  // settings and the lock. If one of them moved alone, the book would be looked for in one folder
  // and guarded in another.
  EXPECT_EQ(files.drives().a, stick.path().string());
  EXPECT_EQ(DriveLocations::Load(work / "config" / "drives").a, stick.path().string());
  EXPECT_TRUE(mine.Holds("a:"));
  // Holds() is the lock object's own account. A third object that tries the same folder shows that
  // the hold also works against others.
  DiskFolderLocks third(files, work.path());
  EXPECT_EQ(third.Hold("a:"), LockState::InUse);
  // The context belongs to the fixture and outlives the local lock object, so the pointer is
  // cleared before that object goes.
  ctx.locks = nullptr;
}

// The drive the book moves to is held from then on; a temporary change
// holds its drive only while the copy is written.
TEST_F(MaintenanceScreensTest, SaveAsHoldsTheDriveTheBookMovesTo) {
  // Each pass builds its own lock objects. Those of the temporary pass must have let go of a: when
  // their scope ends, or the move in the second pass would be refused.
  for (const bool temporary : {true, false}) {
    SCOPED_TRACE(temporary ? "temporary change" : "moved");
    DiskFolderLocks mine(files, work.path());
    ctx.locks = &mine;
    ASSERT_EQ(mine.Hold(""), LockState::Held);
    book.dataPath = "";
    SavefileasScreen screen(ctx);
    Child<QComboBox>(screen, "Drive1")->setCurrentIndex(0);
    Child<QCheckBox>(screen, "chkTempchange")->setChecked(temporary);
    Child<QPushButton>(screen, "cmdSave")->click();
    ASSERT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(mine.Holds("a:"), !temporary);
    DiskFolderLocks otherCopy(files, work.path());
    // The same question asked from outside: after a temporary change another copy gets the drive,
    // after a move it finds it in use.
    EXPECT_EQ(otherCopy.Hold("a:"), temporary ? LockState::Held : LockState::InUse);
    ctx.locks = nullptr;
  }
}

TEST_F(MaintenanceScreensTest, SaveWithTemporaryChangeLeavesACopyOnTheDrive) {
  SavefileasScreen screen(ctx);
  Child<QComboBox>(screen, "Drive1")->setCurrentIndex(0);
  Child<QCheckBox>(screen, "chkTempchange")->setChecked(true);
  Child<QPushButton>(screen, "cmdSave")->click();
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  EXPECT_EQ(book.dataPath, "");
  EXPECT_EQ(ReadBytes(stick / "0302.dat"), ReadBytes(work / "0302.dat"));
  // The first field is the data path and the second the country code set by the fixture. A move
  // would have put a: in the first field.
  EXPECT_EQ(ReadBytes(work / "pursew.opt"), "\"\",\"U\",,\r\n");
}

// A Save As that went through counts as saved: Quit asks only whether to
// quit, for a move and for a temporary change alike.
TEST_F(MaintenanceScreensTest, AfterASaveAsQuitDoesNotSayTheTransactionsAreUnsaved) {
  for (bool temporary : {false, true}) {
    SCOPED_TRACE(temporary ? "temporary change" : "move");
    book.dataPath = "";
    book.transDirty = true;
    Screens screens;
    // Stands in for the main window's own way of opening the screen. The dialog is never executed
    // modally; click() runs the button's handler directly, so the command returns with the save
    // finished.
    screens.saveas = [temporary](AppContext& c, QWidget*) {
      SavefileasScreen screen(c);
      Child<QComboBox>(screen, "Drive1")->setCurrentIndex(0);
      Child<QCheckBox>(screen, "chkTempchange")->setChecked(temporary);
      Child<QPushButton>(screen, "cmdSave")->click();
    };
    MainWindow w(ctx, screens);
    int quits = 0;
    QObject::connect(&w, &MainWindow::quitRequested, [&] { ++quits; });
    w.findChild<QAction*>("saveas")->trigger();
    EXPECT_EQ(ReadBytes(stick / "0302.dat"), MonthFileBytes(book).bytes());
    // The only message expected. Had the save left transDirty set, as it was at the start of the
    // pass, Quit would have more to say than this question.
    prompter.ExpectMessage("Are you sure?", Answer::Yes, Buttons::YesNo, Icon::None, std::string("Quit"));
    w.findChild<QAction*>("quit")->trigger();
    EXPECT_EQ(quits, 1);
  }
}

TEST_F(MaintenanceScreensTest, GivingUpAtTheDriveKeepsTheScreenOpen) {
  book.dataPath = "a:";
  SavefileasScreen screen(ctx);
  // The screen must be shown first, since a dialog that was never shown is not visible and the
  // check after the click would prove nothing.
  screen.show();
  Child<QComboBox>(screen, "Drive1")->setCurrentIndex(1);  // b: points nowhere
  prompter.ExpectMessage("Floppy disk is not ready.", Answer::Cancel, Buttons::OkCancel, Icon::Question);
  Child<QPushButton>(screen, "cmdSave")->click();
  EXPECT_TRUE(screen.isVisible());
  EXPECT_EQ(book.dataPath, "a:");
}

TEST_F(MaintenanceScreensTest, TheFolderButtonPointsTheDriveElsewhere) {
  test::TempDir other;
  SavefileasScreen screen(ctx);
  auto* drive1 = Child<QComboBox>(screen, "Drive1");
  drive1->setCurrentIndex(1);
  prompter.ExpectInput("Folder of the drive b: (empty for none):", other.path().string());
  Child<QPushButton>(screen, "cmdFolder")->click();
  EXPECT_EQ(files.drives().b, other.path().string());
  EXPECT_EQ(DriveLocations::Load(work / "config" / "drives").b, other.path().string());
  // The entry's label changes from "(no folder set)" to the new path, and the selection must
  // survive that, so that Save still goes to the drive just set up.
  EXPECT_EQ(drive1->currentIndex(), 1);
  EXPECT_EQ(drive1->itemText(1).toStdString(), "b:  " + other.path().string());
}

// Save As and Delete Files close by their own commands; Cancel, Esc and
// the close box save nothing, delete nothing and leave the data where
// they are.
TEST_F(MaintenanceScreensTest, EachWayOutOfSaveAsAndDeleteFiles) {
  using test::CloseWay;
  // One way of leaving one of the two screens. The close case carries the way, the button's name
  // where a button is used, and the result the dialog must report.
  struct Case {
    bool saveAs;  // else Delete Files
    test::CloseCase close;
  };
  const Case cases[] = {
      {true, {CloseWay::kCommand, "cmdSave", QDialog::Accepted}},
      {true, {CloseWay::kCommand, "cmdCancel", QDialog::Rejected}},
      {true, {CloseWay::kEsc, "", QDialog::Rejected}},
      {true, {CloseWay::kCloseBox, "", QDialog::Rejected}},
      {false, {CloseWay::kCommand, "cmdOk", QDialog::Accepted}},
      {false, {CloseWay::kCommand, "cmdCancel", QDialog::Rejected}},
      {false, {CloseWay::kEsc, "", QDialog::Rejected}},
      {false, {CloseWay::kCloseBox, "", QDialog::Rejected}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.saveAs ? "Save As " : "Delete Files ") + test::CloseCaseName(c.close));
    // Undoes what an earlier pass may have done: an accepted Save As leaves the month file on the
    // stick, an accepted deletion removes last year's file. Without this the checks at the end
    // would see another pass's work.
    std::filesystem::remove(stick / "0302.dat");
    WriteBytes(work / "PW01.dat", "last year");
    book.dataPath = "";
    const bool done = c.close.result == QDialog::Accepted;
    std::unique_ptr<QDialog> screen;
    if (c.saveAs) {
      screen = std::make_unique<SavefileasScreen>(ctx);
      Child<QComboBox>(*screen, "Drive1")->setCurrentIndex(0);
      // As a temporary change, even the accepted save leaves the data path alone, so one check of
      // the path serves all rows.
      Child<QCheckBox>(*screen, "chkTempchange")->setChecked(true);
    } else {
      screen = std::make_unique<DeletefilesScreen>(ctx);
      Child<QLineEdit>(*screen, "Text1")->setText("01");
      // Messages are expected only where OK is clicked; the other ways out must ask nothing. Year
      // 01 is not the open year 02, so even the accepted deletion ends with the state idle.
      if (done)
        prompter
            .ExpectMessage("All files for 01 will be deleted.\n\nAre you sure?", Answer::Yes, Buttons::YesNo,
                           Icon::Question, "", 2)
            .ExpectMessage("Files for 01 have been deleted.", Answer::Ok);
    }
    test::ExpectCloses(*screen, c.close);
    EXPECT_EQ(book.uiState, kUiIdle);
    EXPECT_EQ(book.dataPath, "");
    // The month file appears for one row only, Save As by cmdSave. Last year's file disappears for
    // one row only, Delete Files by cmdOk: there saveAs is false and done is true, so false ||
    // !true expects it gone.
    EXPECT_EQ(std::filesystem::exists(stick / "0302.dat"), c.saveAs && done);
    EXPECT_EQ(std::filesystem::exists(work / "PW01.dat"), c.saveAs || !done);
  }
}

TEST_F(MaintenanceScreensTest, TheYearFieldTakesOnlyDigits) {
  DeletefilesScreen screen(ctx);
  EXPECT_EQ(screen.objectName(), QStringLiteral("Deletefiles"));
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Delete Files from Disk:"));
  auto* text1 = Child<QLineEdit>(screen, "Text1");
  screen.show();
  text1->setFocus();
  // Keys are filtered one by one: of the five typed, only 0 and 2 stay. Backspace is no digit but
  // must still pass, or a typing error could not be corrected.
  QTest::keyClicks(text1, "*0a?2");
  EXPECT_EQ(text1->text(), QStringLiteral("02"));
  QTest::keyClick(text1, Qt::Key_Backspace);
  EXPECT_EQ(text1->text(), QStringLiteral("0"));
}

TEST_F(MaintenanceScreensTest, APastedPatternIsRefusedAtOk) {
  WriteBytes(work / "PW02.dat", "year");
  DeletefilesScreen screen(ctx);
  screen.show();
  // setText sends no key events, so like a paste it gets past the key filter. The check at OK has
  // to catch the pattern before any file is looked for; the refusal is the only message expected,
  // with no question about deleting.
  Child<QLineEdit>(screen, "Text1")->setText("*");
  prompter.ExpectMessage(kYearDigitsRefused, Answer::Ok, Buttons::Ok, Icon::Exclamation);
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_TRUE(screen.isVisible());
  EXPECT_TRUE(std::filesystem::exists(work / "PW02.dat"));
}

TEST_F(MaintenanceScreensTest, DeletingTheOpenYearTellsTheMainWindowToEnd) {
  WriteBytes(work / "PW02.dat", "year");
  DeletefilesScreen screen(ctx);
  Child<QLineEdit>(screen, "Text1")->setText("02");
  prompter.ExpectMessage("All files for 02 will be deleted.\n\nAre you sure?", Answer::Yes, Buttons::YesNo,
                         Icon::Question, "", 2)
      .ExpectMessage("Files for 02 have been deleted.", Answer::Ok);
  Child<QPushButton>(screen, "cmdOk")->click();
  EXPECT_EQ(screen.result(), QDialog::Accepted);
  // The screen itself ends nothing. It leaves this state in the book, and the main window acts on
  // it once the command has returned, as the next test shows.
  EXPECT_EQ(book.uiState, kUiEndProgram);
  EXPECT_FALSE(std::filesystem::exists(work / "PW02.dat"));
}

TEST_F(MaintenanceScreensTest, TheMainWindowEndsWhenACommandLeavesTheEndOfTheProgram) {
  Screens screens;
  // The command only sets the state, so the test covers the main window's half alone: it looks at
  // the state after the command and asks to quit once, with no "Are you sure?" expected.
  screens.deletefile = [](AppContext& c, QWidget*) { c.book.uiState = kUiEndProgram; };
  MainWindow w(ctx, screens);
  int quits = 0;
  QObject::connect(&w, &MainWindow::quitRequested, [&] { ++quits; });
  w.findChild<QAction*>("deletefile")->trigger();
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace pw
