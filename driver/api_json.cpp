/*
 * Parses JSON text by recursive descent into a tree of JSON_VALUE, with one READER carrying the
 * text, the position and the nesting depth through the functions. A function moves the position
 * past what it took and returns false when the text does not fit, and that false ends the whole
 * read. The lookups at the end do not fail: a missing member reads as null, empty text or zero, so
 * callers can chain them without a test.
 */
#include "driver/api_json.h"

#include <cstdlib>

namespace {

// `at` must not pass text.size(): take() compares from there, and compare throws for a start
// beyond the end.
struct READER {
  std::string_view text;
  size_t at = 0;
  int depth = 0;
};

// Deeper than any object vorn writes but for why-trees, which stay far below.
const int MAX_DEPTH = 4096;

void skipBlanks(READER& reader) {
  while (reader.at < reader.text.size() && (reader.text[reader.at] == ' ' || reader.text[reader.at] == '\t' ||
                                            reader.text[reader.at] == '\n' || reader.text[reader.at] == '\r'))
    ++reader.at;
}

// Moves on a full match alone, so after a failed try another word can be tried from the same
// place.
bool take(READER& reader, std::string_view word) {
  if (reader.text.compare(reader.at, word.size(), word) != 0) return false;
  reader.at += word.size();
  return true;
}

bool hexDigits(READER& reader, unsigned& code) {
  if (reader.at + 4 > reader.text.size()) return false;
  code = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = reader.text[reader.at++];
    code <<= 4;
    if (c >= '0' && c <= '9') code |= c - '0';
    else if (c >= 'a' && c <= 'f') code |= c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') code |= c - 'A' + 10;
    else return false;
  }
  return true;
}

// The lead byte tells the length, and the bytes after it carry six bits each: 0x20ac becomes e2 82
// ac.
void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

// vorn writes a byte that is not UTF-8 as "\u00XX": below 0x100 such an
// escape gives the byte back, as the atom's text had it.
bool escape(READER& reader, std::string& out) {
  const char c = reader.text[reader.at++];
  switch (c) {
    case '"': case '\\': case '/': out += c; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  unsigned code = 0;
  if (!hexDigits(reader, code)) return false;
  // A code above 0xffff comes as two escapes, high half first. For d83d de00: 0x10000 + (0x3d <<
  // 10) + 0x200 = 0x1f600. A high half without its low half fails the string.
  if (code >= 0xd800 && code < 0xdc00) {
    unsigned low = 0;
    if (!take(reader, "\\u") || !hexDigits(reader, low) || low < 0xdc00 || low >= 0xe000) return false;
    code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
  }
  if (code >= 0x80 && code < 0x100) out += static_cast<char>(code);
  else appendUtf8(out, code);
  return true;
}

// Appends to `out`, which keeps the part already read when the string turns out to be unfinished.
bool readString(READER& reader, std::string& out) {
  if (!take(reader, "\"")) return false;
  while (reader.at < reader.text.size()) {
    const char c = reader.text[reader.at++];
    if (c == '"') return true;
    if (c != '\\') out += c;
    else if (reader.at >= reader.text.size() || !escape(reader, out)) return false;
  }
  return false;
}

bool readValue(READER& reader, JSON_VALUE& value);

bool readArray(READER& reader, JSON_VALUE& value) {
  value.kind = JSON_VALUE::ARRAY;
  skipBlanks(reader);
  if (take(reader, "]")) return true;
  // The element is made first and filled in place. A comma demands another value, so "[1,]" fails:
  // readValue finds no number at the bracket.
  do {
    value.items.emplace_back();
    if (!readValue(reader, value.items.back())) return false;
    skipBlanks(reader);
  } while (take(reader, ","));
  return take(reader, "]");
}

bool readObject(READER& reader, JSON_VALUE& value) {
  value.kind = JSON_VALUE::OBJECT;
  skipBlanks(reader);
  if (take(reader, "}")) return true;
  do {
    skipBlanks(reader);
    // A repeated name is kept as a second member; Member() then finds the first.
    value.members.emplace_back();
    if (!readString(reader, value.members.back().first)) return false;
    skipBlanks(reader);
    if (!take(reader, ":") || !readValue(reader, value.members.back().second)) return false;
    skipBlanks(reader);
  } while (take(reader, ","));
  return take(reader, "}");
}

bool readNumber(READER& reader, JSON_VALUE& value) {
  // strtod needs a terminated string, which a view does not promise, so up to 40 characters are
  // copied; `end` then tells how many of them belong to the number.
  const std::string digits(reader.text.substr(reader.at, 40));
  char* end = nullptr;
  value.kind = JSON_VALUE::NUMBER;
  value.number = std::strtod(digits.c_str(), &end);
  if (end == digits.c_str()) return false;
  reader.at += end - digits.c_str();
  return true;
}

bool readValue(READER& reader, JSON_VALUE& value) {
  skipBlanks(reader);
  // The depth bounds the recursion and so the stack: 4096 nested arrays are read, one more fails.
  // It is not counted down on this return, because the failure ends the whole read.
  if (reader.at >= reader.text.size() || ++reader.depth > MAX_DEPTH) return false;
  bool read = false;
  switch (reader.text[reader.at]) {
    case '{': ++reader.at; read = readObject(reader, value); break;
    case '[': ++reader.at; read = readArray(reader, value); break;
    case '"': value.kind = JSON_VALUE::STRING; read = readString(reader, value.string); break;
    case 't': value.kind = JSON_VALUE::BOOLEAN; value.boolean = true; read = take(reader, "true"); break;
    // "false" and "null" set no value of their own; they count on one fresh from its defaults, as
    // ReadJson and the emplace_back calls provide.
    case 'f': value.kind = JSON_VALUE::BOOLEAN; read = take(reader, "false"); break;
    case 'n': read = take(reader, "null"); break;
    default: read = readNumber(reader, value);
  }
  --reader.depth;
  return read;
}

}  // namespace

bool ReadJsonString(std::string_view text, size_t& at, std::string& out) {
  READER reader{text, at};
  // On failure the caller's `at` stays where it was, though `out` may have grown.
  if (!readString(reader, out)) return false;
  at = reader.at;
  return true;
}

bool ReadJson(std::string_view text, JSON_VALUE& value) {
  READER reader{text};
  value = JSON_VALUE();
  if (!readValue(reader, value)) return false;
  skipBlanks(reader);
  // Blanks may follow the value; anything else makes the text no single value.
  return reader.at == text.size();
}

const JSON_VALUE& Member(const JSON_VALUE& object, std::string_view name) {
  // Static, so that the reference returned for a missing member outlives the call.
  static const JSON_VALUE none;
  for (const auto& member : object.members)
    if (member.first == name) return member.second;
  return none;
}

const std::string& MemberText(const JSON_VALUE& object, std::string_view name) { return Member(object, name).string; }

unsigned MemberNumber(const JSON_VALUE& object, std::string_view name) {
  const double number = Member(object, name).number;
  // A missing member or one of another kind has number 0. The test also keeps negative values from
  // the cast to unsigned.
  return number > 0 ? static_cast<unsigned>(number) : 0;
}
