/*
 * Picks the question by menu command and calls SaveTransactions after Yes; any other answer
 * returns false with nothing saved.
 */
#include "codes/asksaveaccount.h"

#include "core/saveprompts.h"

namespace pw {

bool AskSaveAccount(Book& book, FileStore& files, Prompter& prompter) {
  const char* question = book.menuCmd == kMenuOptions ? "Save changes to Options now?" : "Save account information now?";
  if (prompter.Ask(question, Buttons::YesNo, Icon::Question) != Answer::Yes) return false;
  return SaveTransactions(book, files, prompter);
}

}  // namespace pw
