// An output stream into a string, for text gathered before it is written.
#pragma once

#include <ostream>
#include <string>

// An output stream that appends to a string of its own.
class STRING_STREAM : public std::ostream {
 public:
  STRING_STREAM() : std::ostream(&buffer) {}
  std::string& text() { return buffer.text; }

 private:
  struct APPENDER : std::streambuf {
    std::string text;
    int_type overflow(int_type c) override {
      if (c != traits_type::eof()) text.push_back(static_cast<char>(c));
      return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      text.append(s, static_cast<size_t>(n));
      return n;
    }
  };
  APPENDER buffer;
};
