// Small steps the statement readers share, over a file's bytes in place.
#pragma once

#include <cstddef>
#include <string_view>

namespace pw {

// How often the byte occurs in the bytes.
std::size_t CountByte(std::string_view bytes, char byte);

}  // namespace pw
