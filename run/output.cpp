#include "run/output.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "run/status.h"

namespace {

// std::cout's own buffer drops errno; this one remembers the first failure
// and discards further output once a write has failed.
class OUTPUT_BUFFER : public std::streambuf {
 public:
  explicit OUTPUT_BUFFER(int fd = STDOUT_FILENO) : fd(fd) { setp(space, space + sizeof space); }
  const int fd;
  int error = 0;
  // Whether the last byte that reached the descriptor ended a line; read by
  // a signal handler.
  volatile sig_atomic_t atLineEnd = 1;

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
      ssize_t done = write(fd, text, static_cast<size_t>(count));
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) error = done < 0 ? errno : EIO;
      else text += done, count -= done, atLineEnd = text[-1] == '\n';
    }
    return error == 0;
  }
  bool drain() {
    bool ok = put(pbase(), pptr() - pbase());
    setp(space, space + sizeof space);
    return ok;
  }
};

// Standard error without a buffer of its own, keeping the last message
// line written, for a summary that has to name how the run ended.
class ERROR_BUFFER : public std::streambuf {
 public:
  std::string line, last;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    for (std::streamsize left = count; left > 0;) {
      ssize_t done = write(STDERR_FILENO, text + (count - left), static_cast<size_t>(left));
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) break;
      left -= done;
    }
    keep(text, static_cast<size_t>(count));
    return count;
  }

 private:
  void keep(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (text[i] != '\n') {
        if (line.size() < 4096) line += text[i];
      } else {
        // A line indented by blanks only details the message above it.
        if (!line.empty() && line[0] != ' ') last.swap(line);
        line.clear();
      }
    }
  }
};

// Never destroyed: std::cout is flushed once more after static objects are gone.
OUTPUT_BUFFER& outputBuffer() {
  static OUTPUT_BUFFER* buffer = new OUTPUT_BUFFER;
  return *buffer;
}

// With results only on standard output: vorn's other text on standard error.
OUTPUT_BUFFER& otherTextBuffer() {
  static OUTPUT_BUFFER* buffer = new OUTPUT_BUFFER(STDERR_FILENO);
  return *buffer;
}

ERROR_BUFFER& errorBuffer() {
  static ERROR_BUFFER* buffer = new ERROR_BUFFER;
  return *buffer;
}

// Process-wide, as standard output is: where the results go, once "-json"
// keeps standard output for them.
std::ostream* ResultsStream = &std::cout;

}  // namespace

void AttachStandardOutput() {
  std::cout.rdbuf(&outputBuffer());
  std::cerr.rdbuf(&errorBuffer());
}

void KeepStandardOutputForResults() {
  static std::ostream results(&outputBuffer());
  ResultsStream = &results;
  std::cout.rdbuf(&otherTextBuffer());
  std::cout << std::unitbuf;
}

std::ostream& Results() { return *ResultsStream; }

bool ResultsOpen() { return ResultsStream->good() && std::cout.good(); }

bool ResultsAtLineEnd() { return outputBuffer().atLineEnd != 0; }

std::string LastErrorLine() { return errorBuffer().last; }

int StandardOutputError() { return outputBuffer().error; }

int CheckedOutputStatus(int status) {
  std::cout.flush();
  Results().flush();
  int error = StandardOutputError();
  if (error == 0) return status;
  if (error == EPIPE) return STATUS_SIGNAL_BASE + SIGPIPE;
  std::cerr << "vorn: could not write standard output: " << std::strerror(error) << std::endl;
  return STATUS_ERROR;
}
