#include "foundation/file_descriptor_io.h"

#include <unistd.h>

#include <cerrno>

#include "foundation/exception.h"

namespace nelto {

void WriteFully(int fd, const void* data, size_t size, std::string_view path) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowIoError(errno, path);
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace nelto
