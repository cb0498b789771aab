// Writing through a POSIX file descriptor: every byte, or an IOException that
// names the file.
#pragma once

#include <cstddef>
#include <string_view>

namespace nelto {

// Writes all `size` bytes, resuming after short writes and signals; on failure
// raises the IOException of the errno, naming `path`. The descriptor stays
// open either way: its owner closes it.
void WriteFully(int fd, const void* data, size_t size, std::string_view path);

}  // namespace nelto
