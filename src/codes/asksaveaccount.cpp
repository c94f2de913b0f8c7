#include "codes/asksaveaccount.h"

#include "core/datafiles.h"

namespace pw {

bool AskSaveAccount(Book& book, FileStore& files, Prompter& prompter) {
  const char* question = book.menuCmd == kMenuOptions ? "Save changes to Options now?" : "Save account information now?";
  if (prompter.Ask(question, Buttons::YesNo, Icon::Question) != Answer::Yes) return false;
  if (!SaveAll(book, files, prompter)) return false;
  book.transDirty = false;
  return true;
}

}  // namespace pw
