// The screens of this build: each subsystem's entry points, gathered for the
// start-up screens and the main window.
#include "main/screens.h"

#include "budget/budgetcommands.h"
#include "export/exportscreen.h"
#include "help/helpscreen.h"
#include "import/importscreen.h"
#include "main/checkacctscreen.h"
#include "main/countryscreen.h"
#include "main/deletefilesscreen.h"
#include "main/restorescreen.h"
#include "main/savefileasscreen.h"
#include "main/setupchain.h"
#include "reconcile/bankreconscreen.h"
#include "reports/classrepcodes.h"
#include "reports/reportcommands.h"
#include "reports/searchbyscreen.h"
#include "transactions/checkview.h"
#include "transactions/recurpmtscreen.h"

namespace pw {

// Only fills a table of callables: no screen is built or shown until a caller invokes an entry
// with its own context and parent.
Screens ProgramScreens() {
  Screens s;
  // The topic is read from the book when the entry is called, not when the table is filled, so a
  // caller sets helpTopic first.
  s.help = [](AppContext& ctx, QWidget* parent) { ShowHelp(ctx, ctx.book.helpTopic, parent); };
  // The chain's result goes back to the caller; the screens run with exec() below drop theirs.
  s.setupChain = [](AppContext& ctx, bool newYear, QWidget* parent) { return RunSetupChain(ctx, newYear, parent); };
  // The screen is a temporary, built anew for each call and destroyed once exec() returns, so what
  // must outlast it belongs in ctx.
  s.bankname = [](AppContext& ctx, QWidget* parent) { CheckacctScreen(ctx, parent).exec(); };
  s.countrycode = [](AppContext& ctx, QWidget* parent) { CountryScreen(ctx, parent).exec(); };
  s.changecatcode = [](AppContext& ctx, QWidget* parent) { RunCatcodeScreen(ctx, parent); };
  s.addtran = [](AppContext& ctx, QWidget* parent) { CheckView(ctx, parent).exec(); };
  s.recurpmts = [](AppContext& ctx, QWidget* parent) { RecurpmtScreen(ctx, parent).exec(); };
  // Assigned without a wrapper, so its parameters must fit the entry's; a default argument added
  // there would not be filled in through this call.
  s.checkreg = CheckregCommand;
  s.bankrec = BankrecCommand;
  s.importstatement = ImportStatementCommand;
  s.search = SearchCommand;
  s.repclass = RepclassCommand;
  s.repmonytd = RepmonytdCommand;
  s.repmongraph = RepmongraphCommand;
  s.repytdgraph = RepytdgraphCommand;
  s.preparebud = PreparebudCommand;
  s.budanal = BudanalCommand;
  s.printbud = PrintbudCommand;
  s.saveBudget = SaveBudgetFile;
  s.saveas = [](AppContext& ctx, QWidget* parent) { SavefileasScreen(ctx, parent).exec(); };
  s.exportfile = ExportCommand;
  s.restorebackup = RestoreCommand;
  s.deletefile = [](AppContext& ctx, QWidget* parent) { DeletefilesScreen(ctx, parent).exec(); };
  // No lambda captures anything, so the table stays usable after this function's locals are gone.
  return s;
}

}  // namespace pw
