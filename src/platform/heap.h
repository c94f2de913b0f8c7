// Which heap serves the program's malloc and operator new.
//
// Every program of the project (the desktop program, the tests, the
// benchmarks) links mimalloc in place of the C library's malloc: a month's
// rows, a report's lines and a statement's rows are tens of thousands of
// small texts made and freed together, and the C library's heap spent a
// third of the month read in merging and splitting their blocks. Builds
// with the sanitizers keep the C library's heap, which the sanitizers take
// over.
#pragma once

#include <string_view>

namespace pw {

// "mimalloc" when a block from malloc and one from operator new both lie in
// mimalloc's heap, else "libc".
std::string_view HeapName();

}  // namespace pw
