// The programs' heap is mimalloc wherever the build links it. A build that
// lost it (the linker dropping the library, or the C library's malloc found
// first) would pass every other test, only slower.
#include <gtest/gtest.h>

#include "platform/heap.h"

namespace pw {
namespace {

TEST(HeapTest, MallocAndNewComeFromTheLinkedHeap) {
#if defined(PW_HEAP_MIMALLOC)
  EXPECT_EQ(HeapName(), "mimalloc");
#else
  EXPECT_EQ(HeapName(), "libc");
#endif
}

}  // namespace
}  // namespace pw
