/*
 * Finds, creates and fills the program's own data folder and makes it the working directory.
 * EnterOwnDataFolder drives the rest: it takes the path and the installed sample, lets
 * PrepareDataFolder do the work on disk, then changes directory. Failures come back as text and
 * end in a single message.
 */
#include "main/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <system_error>

#include "core/prompt.h"

namespace pw {

namespace fs = std::filesystem;

bool StartedFromMenu(const QStringList& arguments) {
  // The first argument is the program's own name, so the search starts after it.
  return arguments.mid(1).contains(QString::fromLatin1(kDesktopStartOption));
}

fs::path OwnDataFolder(const fs::path& home) { return home / "Pursewell"; }

bool PrepareDataFolder(const fs::path& folder, const fs::path& sample, std::string& error) {
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
    error = "a file of that name is in its place";
    return false;
  }
  // A folder that already exists is no error here.
  fs::create_directories(folder, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  const fs::path target = folder / "test.dat";
  if (fs::exists(target, ec) || sample.empty() || !fs::is_regular_file(sample, ec)) return true;
  const fs::path part = folder / ".test.dat.part";
  // Overwriting replaces a part file left by an interrupted start, which would otherwise make the
  // copy fail.
  fs::copy_file(sample, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(part, target, ec);
  if (ec) {
    // The clean-up has its own error code, so that ec still holds the reason reported below.
    std::error_code ignored;
    fs::remove(part, ignored);
    error = ec.message();
    return false;
  }
  return true;
}

fs::path InstalledSampleFile() {
  const QString beside = QCoreApplication::applicationDirPath() + "/../share/pursewell/test.dat";
  // A program in /opt/x/bin gives /opt/x/bin/../share/pursewell/test.dat, cleaned to
  // /opt/x/share/pursewell/test.dat.
  if (QFileInfo::exists(beside)) return fs::path(QDir::cleanPath(beside).toStdString());
  const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, "pursewell/test.dat");
  return found.isEmpty() ? fs::path() : fs::path(found.toStdString());
}

bool EnterOwnDataFolder(Prompter& prompter) {
  const fs::path folder = OwnDataFolder(QDir::homePath().toStdString());
  std::string error;
  std::error_code ec;
  if (PrepareDataFolder(folder, InstalledSampleFile(), error)) {
    fs::current_path(folder, ec);
    if (!ec) return true;
    error = ec.message();
  }
  prompter.Ask("The data folder " + folder.string() + " cannot be used: " + error + ".", Buttons::Ok, Icon::Exclamation,
               "Pursewell");
  return false;
}

}  // namespace pw
