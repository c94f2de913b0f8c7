// The save prompt shared by the account, country, code editor and recurring
// payments screens.
#pragma once

#include "core/book.h"
#include "platform/appcontext.h"
#include "core/filestore.h"
#include "core/prompt.h"

namespace pw {

// Asks "Save changes to Options now?" from the Options menu (menuCmd 17),
// "Save account information now?" otherwise. Yes saves the book and, when
// the save succeeded, clears transDirty; No leaves everything as it is.
// Returns whether the book was saved.
bool AskSaveAccount(Book& book, FileStore& files, Prompter& prompter);
inline bool AskSaveAccount(AppContext& ctx) { return AskSaveAccount(ctx.book, ctx.files, ctx.prompter); }

}  // namespace pw
