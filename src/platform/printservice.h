// Choosing a printer and starting print jobs. The desktop implementation
// shows Qt's print dialog and prints through QPrinter (a system printer or a
// PDF file); tests use the recording service of the testing library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/textprinter.h"

namespace pw {

enum class PrinterDialogResult {
  Ready,      // the user chose a printer and its settings
  Cancelled,  // the user cancelled the dialog
  NoPrinter,  // no printer is installed
  Failed,     // the dialog or the printer failed
};

struct PrinterChoice {
  PrinterDialogResult result = PrinterDialogResult::Ready;
  int copies = 1;
};

class PrintService {
 public:
  virtual ~PrintService() = default;
  // The printer dialog: no choice of selection or page numbers, no print to
  // file box; the copies stay in the printer's own settings.
  virtual PrinterChoice ChoosePrinter() = 0;
  // Starts a job on the printer last chosen; nullptr when it cannot start.
  virtual std::unique_ptr<TextPrinter> StartJob(const std::string& title) = 0;
};

}  // namespace pw
