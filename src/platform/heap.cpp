#include "platform/heap.h"

#include <cstdlib>
#include <memory>

#if defined(PW_HEAP_MIMALLOC)
#include <mimalloc.h>
#endif

namespace pw {

std::string_view HeapName() {
#if defined(PW_HEAP_MIMALLOC)
  // Asked of real blocks: linked but not in front of the C library, the
  // heap would be the C library's all the same.
  void* raw = std::malloc(64);
  const auto made = std::make_unique<char[]>(64);
  const bool ours = mi_is_in_heap_region(raw) && mi_is_in_heap_region(made.get());
  std::free(raw);
  if (ours) return "mimalloc";
#endif
  return "libc";
}

}  // namespace pw
