#pragma once
// Writing a whole buffer to a descriptor, for every part that writes files: a write may take only
// part of the bytes or be cut short by a signal, and is then continued.
#include <cstddef>

namespace logven::engine {

// False when the bytes could not all be written (errno tells why).
bool WriteAll(int fd, const char* data, std::size_t size);

}  // namespace logven::engine
