/*
 * Turns the marked checks into the text of the outstanding checks file and reads such a text back.
 * Writer and parser must keep the same field order, and ReadOutFile reports failed loads and
 * broken layouts alike as a ReadResult.
 */
#include "reconcile/outfile.h"

#include <utility>

namespace pw {

std::string OutFileName(const std::string& mmyy) { return "outc" + mmyy + ".dat"; }

LineWriter OutFileBytes(const Book& book) {
  LineWriter w;
  w.Int(book.closingDay).EndLine();
  for (int k = 1; k <= book.outCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (book.outStatus[i] == "O") w.Text(book.outCheckNo[i]).Money(book.outAmount[i]).EndLine();
  }
  return w;
}

bool ParseOutFile(std::string_view bytes, OutFile& out, int& errorLine, std::string& error) {
  FieldReader in(bytes);
  OutFile file;
  std::int64_t day = 0;
  bool ok = in.ReadInt(day, 0, 31);
  file.closingDay = static_cast<Integer>(day);
  while (ok && !in.AtEnd()) {
    std::string no;
    Currency amount;
    if (!in.ReadText(no) || !in.ReadCurrency(amount)) {
      ok = false;
      break;
    }
    // Tested after a line is read but before it is stored: 30000 checks pass, and the 30001st
    // makes the file damaged.
    if (static_cast<int>(file.checkNo.size()) >= kMaxCheckList) {
      ok = in.Reject("more checks than a check list holds");
      break;
    }
    file.checkNo.push_back(std::move(no));
    file.amount.push_back(amount);
  }
  if (!ok) {
    errorLine = in.errorLine();
    error = in.error();
    return false;
  }
  // Reached only on success, so a failed parse leaves the caller's OutFile as it was.
  out = std::move(file);
  return true;
}

ReadResult ReadOutFile(FileStore& store, const std::string& dataPath, const std::string& mmyy, OutFile& out) {
  std::string bytes;
  ReadResult r = LoadDataFile(store, dataPath, OutFileName(mmyy), bytes, kMaxOutFileBytes, "outstanding checks file");
  if (!r.ok()) return r;
  int line = 0;
  std::string error;
  if (!ParseOutFile(bytes, out, line, error)) return {ReadStatus::Damaged, r.file, line, error};
  return r;
}

}  // namespace pw
