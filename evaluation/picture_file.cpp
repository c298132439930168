/*
 * Puts a streambuf over a file descriptor for the pictures, and opens and closes the files that
 * use it. Text gathers in the buffer until it is full or the stream is flushed; drain then writes
 * it out and keeps the first errno, which close hands to closePictureFile for its message.
 */
#include "evaluation/picture_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run/run_folder.h"

PICTURE_BUFFER::~PICTURE_BUFFER() { close(); }

bool PICTURE_BUFFER::drain() {
  for (char* at = pbase(); at < pptr();) {
    // Once an error is kept nothing more is written, so the file never continues after a gap.
    const ssize_t put = fd_ < 0 || error_ ? -1 : write(fd_, at, static_cast<size_t>(pptr() - at));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (!error_) error_ = put == 0 || fd_ < 0 ? EIO : errno;
      break;
    }
    at += put;
  }
  // Emptied after a failure too: the unwritten text is dropped, and later output has room to be
  // dropped in turn.
  setp(buffer_, buffer_ + sizeof buffer_);
  return !error_;
}

PICTURE_BUFFER::int_type PICTURE_BUFFER::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int PICTURE_BUFFER::sync() { return drain() ? 0 : -1; }

int PICTURE_BUFFER::close() {
  if (fd_ < 0) return error_;
  drain();
  if (::close(fd_) != 0 && !error_) error_ = errno;
  fd_ = -1;
  return error_;
}

std::string openPictureFile(PICTURE_FILE& file, const std::string& name) {
  const int fd = OpenToWrite(name, WRITE_USERS_FILE);
  if (fd < 0) return "vorn: cannot write " + name + ": " + std::strerror(errno);
  // Set only once the file is open, so a non-empty name marks an open file.
  file.name = name;
  file.buffer = std::make_unique<PICTURE_BUFFER>(fd);
  file.out = std::make_unique<std::ostream>(file.buffer.get());
  return "";
}

std::string closePictureFile(PICTURE_FILE& file) {
  if (file.name.empty()) return "";
  file.out->flush();
  const int error = file.buffer->close();
  const std::string name = file.name;
  file = PICTURE_FILE();
  return error ? "vorn: writing " + name + " failed: " + std::strerror(error) : "";
}
