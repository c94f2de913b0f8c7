// libFuzzer target over the data-file readers: any bytes must either read
// cleanly or be reported as damaged, never crash or read out of bounds; and
// what reads cleanly must write back to bytes that read to the same Book.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/datafiles.h"

namespace {

void CheckMonthRoundTrip(const pw::Book& b) {
  pw::LineWriter w = pw::MonthFileBytes(b);
  if (!w.ok()) return;  // an unquoted field held a double quote
  pw::Book again;
  pw::FieldReader in(w.bytes());
  if (!pw::ParseMonth(again, in, false, -1)) std::abort();
  if (again.trCount != b.trCount || again.trCap != b.trCap || again.acctName != b.acctName) std::abort();
  for (int r = 1; r <= b.trCount; ++r)
    if (!(again.tr[static_cast<std::size_t>(r)] == b.tr[static_cast<std::size_t>(r)])) std::abort();
}

void CheckYearRoundTrip(const pw::Book& b) {
  pw::LineWriter w = pw::YearFileBytes(b);
  if (!w.ok()) return;
  pw::Book again;
  pw::FieldReader in(w.bytes());
  if (!pw::ParseYear(again, in, false)) std::abort();
  if (!(again.codeTab == b.codeTab) || again.catTotal != b.catTotal || again.classTotal != b.classTotal ||
      again.monthBegBal != b.monthBegBal || again.checkbookBal != b.checkbookBal)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    if (pw::ParseMonth(b, in, false, -1)) CheckMonthRoundTrip(b);
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    if (pw::ParseYear(b, in, false)) CheckYearRoundTrip(b);
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    if (pw::ParseMonth(b, in, false, pw::kSampleRows)) pw::ParseYear(b, in, false);
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    pw::ParseRecurring(b, in);
  }
  {
    pw::Book b;
    pw::FieldReader in(bytes);
    pw::ParseOptions(b, in);
  }
  return 0;
}
