// Finding bytes eight at a time, in a 64-bit word read from the bytes with
// memcpy. On a little-endian machine the word's low byte is the first one
// read; callers keep a byte-by-byte path for any other machine.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace pw {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;

// The bytes of the word that equal c, each marked by its top bit. Only the
// first mark is certain (a byte after an equal one may be marked too), and
// that is all FirstMarked takes, also of several marks or-ed together.
constexpr std::uint64_t BytesEqualTo(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(c));
  return (x - kEachByte) & ~x & (kEachByte * 0x80);
}

// The place in the word of its first marked byte; 8 when none is marked.
constexpr std::size_t FirstMarked(std::uint64_t marks) {
  return marks == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace pw
