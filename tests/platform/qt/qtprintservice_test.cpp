// The print service's real printer dialog, driven as a user would.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt/qtprintservice.h"
#include "platform/qt/qttextprinter.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"

namespace pw {
namespace {

// Puts a real QPrintDialog in front of the print service, and also runs it with direct PDF output,
// then checks the choice it returns and the files left on disk. An answer is armed with WhenModal
// before the call that opens the dialog, because that call blocks until the dialog closes and the
// answer runs inside its event loop. After that a test starts a job, prints a line and ends it,
// and several tests read the text back with pdftotext. Tests that count on the dialog offering a
// file skip themselves when the system has printers.
struct ShownDialog {
  // Each field starts at the opposite of what the test expects, so a callback that never ran fails
  // all four checks.
  bool selection = true;
  bool pageRange = true;
  bool currentPage = true;
  bool toFile = false;
};

TEST(QtPrintService, CancelledDialogIsCancelled) {
  bool shown = false;
  test::WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
    shown = true;
    dialog->reject();
  });
  QtPrintService service;
  EXPECT_EQ(service.ChoosePrinter().result, PrinterDialogResult::Cancelled);
  EXPECT_TRUE(shown);
}

TEST(QtPrintService, WithoutSystemPrintersTheDialogPrintsToAPdfFile) {
  // The option checks below hold only for the dialog as it looks with no printer to offer.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this system has printers";
  test::TempDir dir;
  const std::filesystem::path pdf = dir / "register.pdf";
  QtPrintService service;
  // The name is set before the dialog opens, so accepting the dialog unchanged already leaves a
  // file to print to.
  service.printer().setOutputFileName(QString::fromStdString(pdf.string()));
  ShownDialog shown;
  test::WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
    // The options are copied here because only the callback has the dialog's pointer; the checks
    // wait until ChoosePrinter has returned.
    shown = {dialog->testOption(QAbstractPrintDialog::PrintSelection),
             dialog->testOption(QAbstractPrintDialog::PrintPageRange),
             dialog->testOption(QAbstractPrintDialog::PrintCurrentPage),
             dialog->testOption(QAbstractPrintDialog::PrintToFile)};
    test::SaveScreenshot(*dialog, "printdialog-no-printers");
    dialog->accept();
  });
  const PrinterChoice choice = service.ChoosePrinter();
  EXPECT_EQ(choice.result, PrinterDialogResult::Ready);
  EXPECT_EQ(choice.copies, 1);
  EXPECT_FALSE(shown.selection);
  EXPECT_FALSE(shown.pageRange);
  EXPECT_FALSE(shown.currentPage);
  EXPECT_TRUE(shown.toFile);

  auto job = service.StartJob("Check Register");
  ASSERT_TRUE(job);
  job->PrintLine("CHECK REGISTER");
  EXPECT_TRUE(job->EndDoc());
  // The size is read only after EndDoc, when the PDF has been written out.
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

TEST(QtPrintService, PdfOutputNeedsNoDialog) {
  test::TempDir dir;
  QtPrintService service;
  service.SetPdfOutput(QString::fromStdString((dir / "out.pdf").string()));
  const PrinterChoice choice = service.ChoosePrinter();  // a dialog here would never be answered
  EXPECT_EQ(choice.result, PrinterDialogResult::Ready);
  EXPECT_EQ(choice.copies, 1);
  auto job = service.StartJob("Budget");
  ASSERT_TRUE(job);
  job->PrintLine("x");
  EXPECT_TRUE(job->EndDoc());
  EXPECT_TRUE(std::filesystem::exists(dir / "out.pdf"));
  // The title given to StartJob becomes the printer's document name and can still be read once the
  // job has ended.
  EXPECT_EQ(service.printer().docName(), QStringLiteral("Budget"));
}

// The dialog, answered by choosing `file` as the printout's file.
void ChooseFileInTheDialog(QtPrintService& service, const std::filesystem::path& file) {
  // Format and name go to the printer first, so the callback has nothing to fill in and just
  // accepts.
  service.printer().setOutputFormat(QPrinter::PdfFormat);
  service.printer().setOutputFileName(QString::fromStdString(file.string()));
  test::WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
  // ASSERT_EQ leaves only this helper, which has to return void for it; the calling test carries
  // on after a failure here.
  ASSERT_EQ(service.ChoosePrinter().result, PrinterDialogResult::Ready);
}

// Runs a whole job of one line. False means either that no job started or that EndDoc failed, so a
// caller expecting true covers both.
bool PrintOneLine(QtPrintService& service, const std::string& text) {
  auto job = service.StartJob("Job");
  if (!job) return false;
  job->PrintLine(text);
  return job->EndDoc();
}

std::string PdfText(const std::filesystem::path& pdf) {
  // The path stands between single quotes for the shell, so it must not hold one itself. The
  // closing dash sends the text to standard output, and -layout keeps the columns apart.
  return test::CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

class NoSystemPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests of this fixture need no
    // check of their own.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this system has printers";
    if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    service.SetPrompter(&prompter);
  }
  test::TempDir dir;
  test::GTestPrompter prompter;
  // Members are destroyed in reverse order, so the service, declared last, goes before the
  // prompter whose address it was given.
  QtPrintService service;
};

TEST_F(NoSystemPrinterTest, ADirectJobWithNothingChosenOffersTheDialogAndThenPrints) {
  const std::filesystem::path pdf = dir / "reconciliation.pdf";
  bool offered = false;
  test::WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
    offered = true;
    // What the user types into the dialog's file box.
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (file) file->setText(QString::fromStdString(pdf.string()));
    // A missing file box is only recorded and the dialog is still accepted: left open, it would
    // keep the print call waiting for good.
    if (!file) ADD_FAILURE() << "the dialog has no file box";
    dialog->accept();
  });
  EXPECT_TRUE(PrintOneLine(service, "BANK RECONCILIATION"));
  EXPECT_TRUE(offered);
  EXPECT_NE(PdfText(pdf).find("BANK RECONCILIATION"), std::string::npos);
}

TEST_F(NoSystemPrinterTest, ADirectJobWhoseOfferedDialogIsCancelledPrintsNothingAndIsNoFailure) {
  test::WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
  // True here means that StartJob still handed back a job and that its EndDoc succeeded, since
  // PrintOneLine gives false otherwise.
  EXPECT_TRUE(PrintOneLine(service, "nothing"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // The next print through the dialog works.
  ChooseFileInTheDialog(service, dir / "register.pdf");
  EXPECT_TRUE(PrintOneLine(service, "CHECK REGISTER"));
  EXPECT_NE(PdfText(dir / "register.pdf").find("CHECK REGISTER"), std::string::npos);
}

TEST_F(NoSystemPrinterTest, ALaterJobToTheSameFileGetsANumberedNameAndTheUserIsTold) {
  const std::filesystem::path pdf = dir / "register.pdf";
  ChooseFileInTheDialog(service, pdf);
  ASSERT_TRUE(PrintOneLine(service, "CHECK REGISTER"));
  // Printed without the dialog (the reconciliation's Print on Printer?):
  // the register stays, the reconciliation goes beside it.
  const QString chosen = QString::fromStdString(pdf.string());
  const QString second = QString::fromStdString((dir / "register-2.pdf").string());
  // The expected message is set up before the print that brings it up. It names both the file
  // written and the file chosen.
  prompter.ExpectMessage(SavedAsMessage(second, chosen), Answer::Ok, Buttons::Ok, Icon::Information);
  ASSERT_TRUE(PrintOneLine(service, "BANK RECONCILIATION"));
  EXPECT_NE(PdfText(pdf).find("CHECK REGISTER"), std::string::npos);
  EXPECT_NE(PdfText(dir / "register-2.pdf").find("BANK RECONCILIATION"), std::string::npos);
  const QString third = QString::fromStdString((dir / "register-3.pdf").string());
  // The number follows the name first chosen: the third job gets register-3.pdf, not
  // register-2-2.pdf, and the message again names register.pdf as the choice.
  prompter.ExpectMessage(SavedAsMessage(third, chosen), Answer::Ok);
  ASSERT_TRUE(PrintOneLine(service, "SEARCH"));
  EXPECT_NE(PdfText(dir / "register-3.pdf").find("SEARCH"), std::string::npos);
  EXPECT_NE(PdfText(pdf).find("CHECK REGISTER"), std::string::npos);
  EXPECT_TRUE(prompter.Finished());
}

TEST(QtPrintServiceJobs, AJobThatFailedLeavesTheNextJobWorking) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  test::TempDir dir;
  QtPrintService service;
  const std::filesystem::path gone = dir / "stick";
  std::filesystem::create_directory(gone);
  service.SetPdfOutput(QString::fromStdString((gone / "register.pdf").string()));
  auto job = service.StartJob("Check Register");
  ASSERT_TRUE(job);
  job->PrintLine("CHECK REGISTER");
  // remove throws on a folder that is not empty, so this line also shows that neither StartJob nor
  // PrintLine has left a file there yet.
  std::filesystem::remove(gone);  // the folder went away before the page was written
  EXPECT_FALSE(job->EndDoc());
  // The failed job is let go before the service gets its new output, so the two jobs do not
  // overlap.
  job.reset();

  service.SetPdfOutput(QString::fromStdString((dir / "register.pdf").string()));
  EXPECT_TRUE(PrintOneLine(service, "CHECK REGISTER"));
  EXPECT_NE(PdfText(dir / "register.pdf").find("CHECK REGISTER"), std::string::npos);
}

}  // namespace
}  // namespace pw
