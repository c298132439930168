#include "run/output.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <streambuf>

#include "run/status.h"

namespace {

// std::cout's own buffer drops errno; this one remembers the first failure
// and discards further output once a write has failed.
class OUTPUT_BUFFER : public std::streambuf {
 public:
  OUTPUT_BUFFER() { setp(space, space + sizeof space); }
  int error = 0;

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (count > epptr() - pptr()) {
      if (!drain()) return 0;
      if (count >= static_cast<std::streamsize>(sizeof space)) return put(text, count) ? count : 0;
    }
    std::memcpy(pptr(), text, static_cast<size_t>(count));
    pbump(static_cast<int>(count));
    return count;
  }
  int sync() override { return drain() ? 0 : -1; }

 private:
  char space[1 << 16];

  bool put(const char* text, std::streamsize count) {
    while (error == 0 && count > 0) {
      ssize_t done = write(STDOUT_FILENO, text, static_cast<size_t>(count));
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) error = done < 0 ? errno : EIO;
      else text += done, count -= done;
    }
    return error == 0;
  }
  bool drain() {
    bool ok = put(pbase(), pptr() - pbase());
    setp(space, space + sizeof space);
    return ok;
  }
};

// Never destroyed: std::cout is flushed once more after static objects are gone.
OUTPUT_BUFFER& outputBuffer() {
  static OUTPUT_BUFFER* buffer = new OUTPUT_BUFFER;
  return *buffer;
}

}  // namespace

void AttachStandardOutput() { std::cout.rdbuf(&outputBuffer()); }

int StandardOutputError() { return outputBuffer().error; }

int CheckedOutputStatus(int status) {
  std::cout.flush();
  int error = StandardOutputError();
  if (error == 0) return status;
  if (error == EPIPE) return STATUS_SIGNAL_BASE + SIGPIPE;
  std::cerr << "vorn: could not write standard output: " << std::strerror(error) << std::endl;
  return STATUS_ERROR;
}
