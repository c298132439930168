// A file that a picture is written to: a regular file only (never a
// device or a FIFO), through a buffer that keeps the reason of the first
// write that failed, so that the run can name it.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

class PICTURE_BUFFER : public std::streambuf {
 public:
  explicit PICTURE_BUFFER(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~PICTURE_BUFFER() override;
  // Flushes and closes; the errno of the first failure, 0 for none.
  int close();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();
  int fd_;
  int error_ = 0;
  char buffer_[1 << 16];
};

struct PICTURE_FILE {
  std::string name;  // empty: not asked for
  std::unique_ptr<PICTURE_BUFFER> buffer;
  std::unique_ptr<std::ostream> out;
};

// Opens `name`; the failure's message, naming the file, or empty.
std::string openPictureFile(PICTURE_FILE& file, const std::string& name);
// Closes the file if it is open; the failure's message, or empty.
std::string closePictureFile(PICTURE_FILE& file);
