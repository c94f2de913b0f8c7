/*
 * Runs the recovery of interrupted saves through a filtering wrapper around the real store, so the
 * recovery code itself needs no notion of locations to avoid. Calls that name a hidden location
 * are answered in the wrapper and do not reach the inner store; the others are forwarded
 * unchanged. The wrapper lives only for the one recovery call.
 */
#include "core/leftalone.h"

#include <algorithm>

#include "core/datafiles.h"

namespace pw {

namespace {

// The store with some locations hidden: they read as a drive that is not
// ready, hold no file and no temporary, and take no write.
class StoreLeavingAlone : public FileStore {
 public:
  StoreLeavingAlone(FileStore& inner, const std::vector<std::string>& hidden) : m_inner(inner), m_hidden(hidden) {}

  FileResult Read(const std::string& dataPath, const std::string& name, std::string& bytes) override {
    return Hidden(dataPath) ? NotThere(dataPath) : m_inner.Read(dataPath, name, bytes);
  }
  bool Exists(const std::string& dataPath, const std::string& name) override {
    return !Hidden(dataPath) && m_inner.Exists(dataPath, name);
  }
  FileResult WriteTemp(const std::string& dataPath, const std::string& name, const std::string& bytes,
                       std::string& tempId) override {
    return Hidden(dataPath) ? NotThere(dataPath) : m_inner.WriteTemp(dataPath, name, bytes, tempId);
  }
  // A temporary's id comes without a location to test, so calls taking one are forwarded as they
  // are. WriteTemp, KeepOld and Temporaries give out no id for a hidden location.
  FileResult Commit(const std::string& tempId) override { return m_inner.Commit(tempId); }
  FileResult Place(const std::string& tempId) override { return m_inner.Place(tempId); }
  FileResult FlushFolder(const std::string& dataPath) override {
    return Hidden(dataPath) ? NotThere(dataPath) : m_inner.FlushFolder(dataPath);
  }
  void RemoveUnfinishedBackups(const std::string& dataPath) override {
    if (!Hidden(dataPath)) m_inner.RemoveUnfinishedBackups(dataPath);
  }
  FileResult KeepOld(const std::string& dataPath, const std::string& name, std::string& tempId) override {
    return Hidden(dataPath) ? NotThere(dataPath) : m_inner.KeepOld(dataPath, name, tempId);
  }
  void Discard(const std::string& tempId) override { m_inner.Discard(tempId); }
  FileResult Remove(const std::string& dataPath, const std::string& name) override {
    return Hidden(dataPath) ? NotThere(dataPath) : m_inner.Remove(dataPath, name);
  }
  FileResult ReadAtMost(const std::string& dataPath, const std::string& name, std::string& bytes,
                        std::size_t maxBytes) override {
    return Hidden(dataPath) ? NotThere(dataPath) : m_inner.ReadAtMost(dataPath, name, bytes, maxBytes);
  }
  bool TempExists(const std::string& tempId) override { return m_inner.TempExists(tempId); }
  std::vector<std::string> Temporaries(const std::string& dataPath) override {
    return Hidden(dataPath) ? std::vector<std::string>() : m_inner.Temporaries(dataPath);
  }

 private:
  // The match is exact, case included: with "a:" in the list, "a:" is hidden while "A:" and ""
  // still reach the inner store.
  bool Hidden(const std::string& dataPath) const {
    return std::find(m_hidden.begin(), m_hidden.end(), dataPath) != m_hidden.end();
  }
  // Output arguments such as bytes or tempId stay untouched when this is returned, so callers must
  // look at the status first.
  static FileResult NotThere(const std::string& dataPath) {
    return {FileStatus::NotReady, "the folder of " + dataPath + " is in use by another program"};
  }

  // Both members are references: the store and the list must outlive this object.
  FileStore& m_inner;
  const std::vector<std::string>& m_hidden;
};

}  // namespace

void RecoverSavesLeavingAlone(FileStore& store, Prompter& prompter, const std::vector<std::string>& leaveAlone) {
  // With nothing to hide, recovery works on the store directly.
  if (leaveAlone.empty()) return RecoverInterruptedSaves(store, prompter);
  StoreLeavingAlone view(store, leaveAlone);
  RecoverInterruptedSaves(view, prompter);
}

}  // namespace pw
