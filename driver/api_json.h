// The library reads the command line's JSON Lines back: one small reader
// of JSON values, enough for what vorn writes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JSON_VALUE {
  enum KIND { NUL, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT };
  KIND kind = NUL;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<JSON_VALUE> items;                              // ARRAY
  std::vector<std::pair<std::string, JSON_VALUE>> members;    // OBJECT, in order
};

// Reads the JSON string that begins at text[at] into `out` (appended) and
// moves `at` past it; false when there is none.
bool ReadJsonString(std::string_view text, size_t& at, std::string& out);

// Reads one JSON value that takes the whole of `text`; false when it is none.
bool ReadJson(std::string_view text, JSON_VALUE& value);

// An object's member, or a null value when it has none.
const JSON_VALUE& Member(const JSON_VALUE& object, std::string_view name);
const std::string& MemberText(const JSON_VALUE& object, std::string_view name);
unsigned MemberNumber(const JSON_VALUE& object, std::string_view name);
