#include "core/filestore.h"

namespace pw {

FileResult WriteWhole(FileStore& store, const std::string& dataPath, const std::string& name,
                      const std::string& bytes) {
  std::string temp;
  FileResult r = store.WriteTemp(dataPath, name, bytes, temp);
  if (!r.ok()) return r;
  r = store.Commit(temp);
  if (!r.ok()) store.Discard(temp);
  return r;
}

}  // namespace pw
