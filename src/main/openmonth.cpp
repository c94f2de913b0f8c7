#include "main/openmonth.h"

#include <cctype>

#include "core/amounts.h"
#include "core/datafiles.h"
#include "main/folderguard.h"

namespace pw {

namespace {

OpenMonthResult Go(OpenOutcome outcome) {
  OpenMonthResult r;
  r.outcome = outcome;
  return r;
}

// One open in progress: the scratch Book and the screen's answers.
class Opening {
 public:
  Opening(const Book& book, FileStore& files, Prompter& prompter, const Clock& clock, const OpenMonthRequest& request)
      : m_s(book), m_files(files), m_prompter(prompter), m_clock(clock), m_request(request) {}

  OpenMonthResult Run();
  // Hands the opened month to the Book.
  void Commit(Book& book) { book = std::move(m_s); }

 private:
  // Reads through `read`, asking about a drive that is not ready: Yes moves
  // to the working directory and tries again, No tries the drive again
  // (held first, and what a crash left there finished; another copy's drive
  // gives up), Cancel gives up (returns false with m_cancelled set).
  template <typename Read>
  ReadResult WithDrive(Read read);
  // Shows a failure of a read that is not a plain missing file; true when
  // the open must end here.
  bool Refused(const ReadResult& r);
  // The month check of the text typed: "test" (sample mode, February of
  // this year) or a month 1..12 with its two-digit year; true when it names
  // one, which then becomes curMmyy. Another year's budget is dropped.
  bool MonthCheck();
  // Reads the sample file: a month file followed by its year.
  OpenMonthResult LoadSample();
  // Reads the month file of curMmyy and its year file, and opens them only
  // when they belong to the same save.
  OpenMonthResult Load();
  OpenMonthResult MissingMonth();
  OpenMonthResult NewMonth();
  OpenMonthResult NewYear();
  OpenMonthResult NewBook();
  OpenMonthResult Notice(const std::string& line, bool showContinue, bool showHelp2) {
    OpenMonthResult r;
    r.notice = line;
    r.showContinue = showContinue;
    r.showHelp2 = showHelp2;
    return r;
  }
  // Checks the month file's rows against the year just read.
  bool RowsFitTheYear(const std::string& monthFile);

  Book m_s;
  FileStore& m_files;
  Prompter& m_prompter;
  const Clock& m_clock;
  const OpenMonthRequest& m_request;
  bool m_cancelled = false;
};

template <typename Read>
ReadResult Opening::WithDrive(Read read) {
  for (;;) {
    ReadResult r = read();
    if (r.status != ReadStatus::NotReady) return r;
    const Answer a = m_prompter.Ask("Floppy disk is not ready.\n\nDo you want to open files from the Hard Drive?",
                                    Buttons::YesNoCancel, Icon::Question);
    if (a == Answer::Yes) {
      m_s.dataPath = "";
      continue;
    }
    // Cancel gives up, and so does No when the drive is back and another
    // copy works in it.
    if (a != Answer::No || !HoldDataFolder(m_request.locks, m_prompter, m_s.dataPath)) {
      m_cancelled = true;
      return r;
    }
    // The drive is back: what a crash left on it is finished before it is read.
    RecoverFreeFolders(m_request.locks, m_files, m_prompter);
  }
}

bool Opening::Refused(const ReadResult& r) {
  if (m_cancelled) return true;
  if (r.ok() || r.status == ReadStatus::NotFound) return false;
  m_prompter.Ask(r.Message(), Buttons::Ok, Icon::Exclamation);
  return true;
}

bool Opening::RowsFitTheYear(const std::string& monthFile) {
  std::string error;
  int row = 0;
  if (CheckRowsAgainstYear(m_s, error, row)) return true;
  const ReadResult damaged{ReadStatus::Damaged, DisplayName(m_s.dataPath, monthFile), row + 1, error};
  m_prompter.Ask(damaged.Message(), Buttons::Ok, Icon::Exclamation);
  return false;
}

OpenMonthResult Opening::Run() {
  if (!MonthCheck()) {
    OpenMonthResult stay;
    stay.clearMonthField = true;
    return stay;
  }
  // A folder another copy of the program works in is neither read nor
  // recovered: its journal belongs to a save under way.
  if (!HoldDataFolder(m_request.locks, m_prompter, m_s.dataPath)) return {};
  // A save cut off on a drive that was not there at start is finished now.
  RecoverFreeFolders(m_request.locks, m_files, m_prompter);
  const ReadResult r = WithDrive([&] { return ReadRecurringFile(m_s, m_files); });
  if (Refused(r)) return {};
  return m_request.typed == "test" ? LoadSample() : Load();
}

bool Opening::MonthCheck() {
  if (!AcceptableMonthText(m_request.typed)) return false;
  m_s.dataPath = m_request.dataPath;
  m_s.keysTyped = 0;
  m_s.lastMonth = 0;
  // Whatever is opened replaces what was there; until then the old month's
  // unsaved changes stay unsaved.
  m_s.transDirty = false;
  std::string mmyy = m_request.typed;
  if (mmyy == "test") {
    m_s.testMode = true;
    mmyy = "02" + TwoDigits(m_clock.Date().year);
  } else {
    mmyy = std::string("10000" + mmyy).substr(mmyy.size() + 1);
  }
  // Another year's budget is dropped, saved or not: the new year's comes from
  // its own file.
  if (mmyy.substr(2) != m_s.curYy) {
    m_s.budgetDirty = false;
    for (auto& month : m_s.budget) month.fill(std::string());
  }
  const int month = std::stoi(mmyy.substr(0, 2));
  if (month < 1 || month > 12) return false;
  m_s.SetCurMmyy(mmyy);
  m_s.prevMmyy = "";
  return true;
}

OpenMonthResult Opening::LoadSample() {
  const std::string february = m_s.curMmyy;
  const ReadResult r = WithDrive([&] { return ReadSampleFile(m_s, m_files); });
  if (Refused(r)) return {};
  if (r.status == ReadStatus::NotFound) return MissingMonth();
  m_s.SetCurMmyy(february);  // the sample opens as February of this year
  return Go(OpenOutcome::MainWindow);
}

OpenMonthResult Opening::Load() {
  ReadResult r = WithDrive([&] { return ReadMonthFile(m_s, m_files, m_s.curMmyy, false); });
  if (Refused(r)) return {};
  if (r.status == ReadStatus::NotFound) return MissingMonth();
  const std::string monthFile = MonthFileName(m_s.curMmyy);
  r = WithDrive([&] { return ReadYearFile(m_s, m_files, m_s.curYy, false); });
  if (Refused(r)) return {};
  if (r.status == ReadStatus::NotFound) {
    m_prompter.Ask("File " + r.file + " is not on disk.\n\nThe month " + m_s.curMmyy +
                       " cannot be opened without its year file.",
                   Buttons::Ok, Icon::Exclamation);
    return {};
  }
  if (!RowsFitTheYear(monthFile)) return {};
  // A month and a year file of different saves are never opened, so that
  // nothing can be saved over them.
  if (std::string what; !MonthAgreesWithYear(m_s, what)) {
    m_prompter.Ask(DisagreementMessage(DisplayName(m_s.dataPath, monthFile), r.file, what), Buttons::Ok,
                   Icon::Exclamation);
    return {};
  }
  return Go(OpenOutcome::MainWindow);
}

OpenMonthResult Opening::MissingMonth() {
  if (m_s.testMode) return Notice("File for test is not on disk.", true, false);
  Currency storedBalance;
  Integer lastMonth = 0;
  ReadResult r = WithDrive([&] { return ReadYearHeader(m_files, m_s.dataPath, m_s.curYy, storedBalance, lastMonth); });
  if (Refused(r)) return {};
  const bool yearExists = r.ok();
  if (yearExists) m_s.lastMonth = lastMonth;
  // A month the year already keeps is never started again as a new month:
  // that would add an empty month on top of its totals.
  const bool alreadyKept = yearExists && m_s.curMonth <= m_s.lastMonth;
  if (!alreadyKept && (!yearExists || m_s.curMonth != 1)) {
    m_s.prevMmyy = PreviousMmyy(m_s.curMmyy);
    // Only the header of the previous month is taken: names, capacity,
    // counters; the table is emptied for the new month.
    r = WithDrive([&] { return ReadMonthFile(m_s, m_files, m_s.prevMmyy, true); });
    if (Refused(r)) return {};
    if (r.ok()) {
      if (m_s.curMonth == 1) m_request.showLabel3(true);
      const Answer a = m_prompter.Ask("Starting a new month?", Buttons::YesNo, Icon::Question);
      if (a == Answer::Yes) return NewMonth();
      m_request.showLabel3(false);
      OpenMonthResult no;
      no.clearMonthField = true;
      return no;
    }
    m_s.prevMmyy = "";
  }
  if (m_s.menuCmd == kMenuNewMonth) return Notice("File for " + m_s.curMmyy + " is not on disk.", true, false);
  if (m_s.lastMonth != 0)
    return Notice("Enter months in sequence. The last month entered was" + StrForm(std::int64_t{m_s.lastMonth}) + ".",
                  true, true);
  m_request.disableControls();
  const Answer a = m_prompter.Ask("File for " + m_s.curMmyy +
                                      ", nor it's previous month, are on disk.\n\nIs this first input to the program?",
                                  Buttons::YesNo, Icon::Question);
  if (a == Answer::Yes) return NewBook();
  m_prompter.Ask("Enter proper month and year to continue.");
  return Go(OpenOutcome::Restart);
}

OpenMonthResult Opening::NewMonth() {
  Book& s = m_s;
  const std::string prevYy = s.prevMmyy.substr(2);
  const bool january = s.curMonth == 1;
  ReadResult r = WithDrive([&] { return ReadYearFile(s, m_files, prevYy, january); });
  if (Refused(r)) return {};
  if (r.status == ReadStatus::NotFound) {
    m_prompter.Ask("File " + r.file + " is not on disk.\n\nThe new month cannot be started without it.",
                   Buttons::Ok, Icon::Exclamation);
    return {};
  }
  if (january) return NewYear();
  s.monthSeq = static_cast<Integer>(s.monthSeq + 1);
  s.monthBegBal[s.curMonth] = s.checkbookBal;
  s.trCur = 1;
  m_s.transDirty = false;
  return Go(OpenOutcome::MainWindow);
}

OpenMonthResult Opening::NewYear() {
  Book& s = m_s;
  for (auto& month : s.budget) month.fill(std::string());
  s.monthBegBal.fill(Currency());
  s.catTotal = MonthSlotTotals{};
  s.ResetClassTotals();
  s.budgetDirty = false;
  s.monthSeq = 1;
  s.monthBegBal[1] = s.checkbookBal;
  s.trCur = 1;
  return Go(OpenOutcome::SetupNewYear);
}

OpenMonthResult Opening::NewBook() {
  Book fresh;
  fresh.dataPath = m_s.dataPath;
  fresh.countryCode = m_s.countryCode;
  fresh.currencySign = m_s.currencySign;
  fresh.menuCmd = m_s.menuCmd;
  fresh.SetCurMmyy(m_s.curMmyy);
  fresh.recurCount = m_s.recurCount;
  fresh.recurCode = m_s.recurCode;
  fresh.recurPayee = m_s.recurPayee;
  fresh.recurAmount = m_s.recurAmount;
  fresh.yearReserved = static_cast<Integer>(m_clock.Date().month);
  fresh.ResetTransactions(kNewBookCapacity);
  fresh.trCur = 1;
  fresh.monthSeq = 1;
  fresh.ResetClassTotals();
  m_s = std::move(fresh);
  return Go(OpenOutcome::SetupNewBook);
}

}  // namespace

std::string ProposedMmyy(const Today& today) {
  return std::to_string(today.month) + TwoDigits(today.year);
}

bool AcceptableMonthText(const std::string& typed) {
  if (typed == "test") return true;
  if (typed.empty() || typed.size() > 4) return false;
  for (char c : typed)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

OpenMonthResult OpenMonth(Book& book, FileStore& files, Prompter& prompter, const Clock& clock,
                          const OpenMonthRequest& request) {
  Opening opening(book, files, prompter, clock, request);
  OpenMonthResult result = opening.Run();
  if (result.outcome == OpenOutcome::MainWindow || result.outcome == OpenOutcome::SetupNewBook ||
      result.outcome == OpenOutcome::SetupNewYear)
    opening.Commit(book);
  // The lock follows the data path the book has now, opened or not.
  KeepOnlyDataFolder(request.locks, book.dataPath);
  return result;
}

}  // namespace pw
