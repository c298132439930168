/*
 * Appends a whole file or standard input to the caller's string through raw descriptors, and words
 * failures with the input's display name.
 */
#include "input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace veval {

bool ReadInput(const std::string& file, std::string& text, std::string& error) {
  bool fromStdin = file == "-";
  int fd = fromStdin ? 0 : open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = InputName(file) + ": cannot open: " + std::strerror(errno);
    return false;
  }
  char chunk[1 << 16];
  ssize_t got;
  while ((got = read(fd, chunk, sizeof chunk)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(chunk, got);
  }
  // Worded before close, which may change errno; text keeps whatever was read before the failure.
  if (got < 0) error = InputName(file) + ": cannot read: " + std::strerror(errno);
  if (!fromStdin) close(fd);
  return got == 0;
}

std::string InputName(const std::string& file) { return file == "-" ? "<stdin>" : file; }

}  // namespace veval
