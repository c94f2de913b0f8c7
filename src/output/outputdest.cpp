#include "output/outputdest.h"

namespace pw {

OkActionEnd OutputOkAction(Book& book, PrintService& printing, Prompter& prompter, bool screenChosen) {
  if (screenChosen) {
    book.outputDest = kOutputScreen;
    book.uiState = kUiClosedByCommand;
    return OkActionEnd::Close;
  }
  book.outputDest = kOutputPrinter;
  for (;;) {
    const PrinterChoice choice = printing.ChoosePrinter();
    switch (choice.result) {
      case PrinterDialogResult::Ready:
        if (choice.copies == 0) book.outputDest = kOutputCancelled;
        book.uiState = kUiClosedByCommand;
        return OkActionEnd::Close;
      case PrinterDialogResult::Cancelled:
      case PrinterDialogResult::NoPrinter:
        book.outputDest = kOutputCancelled;
        return OkActionEnd::Stay;
      case PrinterDialogResult::Failed:
        if (prompter.Message(MessageSpec{kPrinterProblem, Buttons::OkCancel, Icon::Question, 1, {}}) == Answer::Ok)
          continue;
        book.outputDest = kOutputCancelled;
        return OkActionEnd::Stay;
    }
  }
}

Integer PrinterOkAction(AppContext& ctx) {
  // As the screen's OK on a screen never shown: a close through OK resets
  // the closing mark at once, as the screen's unload would.
  if (OutputOkAction(ctx.book, ctx.printing, ctx.prompter, false) == OkActionEnd::Close && ctx.book.uiState == kUiClosedByCommand)
    ctx.book.uiState = kUiIdle;
  return ctx.book.outputDest;
}

}  // namespace pw
