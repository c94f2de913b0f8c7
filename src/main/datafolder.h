// The program's own data folder, for starts from the desktop menu. Such a
// start has no meaningful working directory, so the menu entry passes
// kDesktopStartOption, and the program then works in ~/Pursewell: the
// options file pursew.opt and every data file live there, and the sample
// file test.dat is copied there when it is missing. Started from a shell
// without the option, the program works in the shell's directory as before.
#pragma once

#include <QStringList>
#include <filesystem>
#include <string>

namespace pw {

class Prompter;

inline constexpr const char* kDesktopStartOption = "--desktop";

// True when the command line carries kDesktopStartOption.
bool StartedFromMenu(const QStringList& arguments);

// ~/Pursewell for the home folder `home`.
std::filesystem::path OwnDataFolder(const std::filesystem::path& home);

// Makes `folder` (with its parents) when it is missing and copies `sample`
// into it as test.dat when it has none; a test.dat already there is kept as
// it is. The copy is written beside its place and renamed into it, so an
// interrupted start never leaves half a sample. No sample to copy (an empty
// or missing `sample`) leaves the folder without one. False, with `error`
// saying why, when the folder cannot be made or written.
bool PrepareDataFolder(const std::filesystem::path& folder, const std::filesystem::path& sample, std::string& error);

// The sample file the program was installed with: share/pursewell/test.dat
// beside the program's own bin folder, else in the XDG data folders
// (/usr/local/share, /usr/share). Empty when there is none.
std::filesystem::path InstalledSampleFile();

// Prepares the own data folder and makes it the working directory; on
// failure tells the user why and returns false.
bool EnterOwnDataFolder(Prompter& prompter);

}  // namespace pw
