/*
 * Runs the set-up dialogs one after another, each closed before the next is built. Only the
 * account screen can stop the chain; how the later ones are closed is not looked at.
 */
#include "main/setupchain.h"

#include "codes/catcodescreen.h"
#include "main/checkacctscreen.h"
#include "main/countryscreen.h"
#include "output/outputdest.h"

namespace pw {

namespace {

// The action keeps a reference to ctx, so ctx must outlive the editor it is given to.
CatcodeScreen::PrinterAction PrintThroughPrintto(AppContext& ctx) {
  return [&ctx] { return PrinterOkAction(ctx); };
}

}  // namespace

bool RunSetupChain(AppContext& ctx, bool newYear, QWidget* parent) {
  {
    CheckacctScreen account(ctx, parent);
    if (account.exec() != QDialog::Accepted) return false;
  }
  {
    CountryScreen country(ctx, parent);
    country.exec();
  }
  CatcodeScreen codes(ctx, PrintThroughPrintto(ctx), parent);
  codes.SetNewBook(!newYear);
  codes.exec();
  return true;
}

void RunCatcodeScreen(AppContext& ctx, QWidget* parent) {
  CatcodeScreen codes(ctx, PrintThroughPrintto(ctx), parent);
  codes.exec();
}

}  // namespace pw
