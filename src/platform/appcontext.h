// What every screen works with: the one Book and the platform services.
// The program builds one AppContext at start; tests build theirs from a
// scripted prompter, a temporary data folder, a fixed clock and a recording
// print service.
#pragma once

#include <functional>
#include <string>

#include "core/book.h"
#include "platform/clock.h"
#include "platform/datafolders.h"
#include "platform/folderlocks.h"
#include "core/filestore.h"
#include "platform/printservice.h"
#include "core/prompt.h"

class QWidget;

namespace pw {

struct AppContext {
  Book& book;
  Prompter& prompter;
  FileStore& files;
  Clock& clock;
  PrintService& printing;
  // Waits the given milliseconds while the screen stays responsive; tests
  // pass one that returns at once.
  std::function<void(int)> pause = [](int) {};
  // The folders behind the data paths (Save As, Delete Files); null where a
  // program or test has none, and those screens then offer only the working
  // directory and delete nothing.
  DataFolders* folders = nullptr;
  // The folders this program holds against a second copy of it (the
  // working directory, and the data path's drive); null where a test
  // holds none.
  FolderLocks* locks = nullptr;
  // Asks for the bank statement file to read and gives its path, "" when
  // the user chose none: the program's file chooser, a given path in tests.
  // Without one no statement is chosen.
  std::function<std::string(QWidget* parent)> chooseStatement = nullptr;
};

}  // namespace pw
