/*
 * Scans the bytes first, then writes the text once, converted or raw.
 */
#include "input/readable.h"

#include <ostream>

void writeReadable(std::ostream& out, std::string_view text) {
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\t' && c != '\n') || c >= 0x7f) {
      // Nothing is written before this, so no prefix appears twice.
      out << readableText(text.data(), text.size());
      return;
    }
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
