#include "input/messages.h"

#include <cstring>
#include <iostream>

#include "input/readable.h"
#include "representation/settings.h"

namespace {

// A report's own place has always been "line N" for standard input.
std::string reportPlace(const PLACE& place) {
  return (place.file.empty() ? "" : readableText(place.file) + ": ") + "line " + std::to_string(place.line);
}

}  // namespace

std::string placeText(const PLACE& place) {
  return (place.file.empty() ? "stdin: " : readableText(place.file) + ": ") + "line " + std::to_string(place.line);
}

void reportAt(const SETTINGS& settings, const PLACE& place, const char* message) {
  // What was printed so far comes first, as it was written first.
  TextStream(settings).flush();
  if (settings.OptionVerbosity)
    MessageStream(settings) << readableText(settings.WhoAmI) << " (" << reportPlace(place) << ")";
  else
    MessageStream(settings) << reportPlace(place);
  MessageStream(settings) << ": " << readableText(message, std::strlen(message)) << "." << std::endl;
}
