// The print service's real printer dialog, driven as a user would.
#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <filesystem>

#include "platform/qt/qtprintservice.h"
#include "platform/qt/qttestapp.h"
#include "support/testsupport.h"

namespace pw {
namespace {

struct ShownDialog {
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
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this system has printers";
  test::TempDir dir;
  const std::filesystem::path pdf = dir / "register.pdf";
  QtPrintService service;
  service.printer().setOutputFileName(QString::fromStdString(pdf.string()));
  ShownDialog shown;
  test::WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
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
  EXPECT_EQ(service.printer().docName(), QStringLiteral("Budget"));
}

}  // namespace
}  // namespace pw
