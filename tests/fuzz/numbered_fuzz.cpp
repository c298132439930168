// The numbered form's reader on arbitrary input: it refuses or reads, never
// faults, and what it reads writes back as a text that reads to the same.
#include <cstdint>
#include <string>

#include "run/numbered_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  NUMBERED_FORM form;
  std::string error;
  if (!ReadNumberedForm(text, form, error)) {
    if (error.compare(0, 5, "line ") != 0) __builtin_trap();
    return 0;
  }
  const std::string written = NumberedFormText(form);
  NUMBERED_FORM again;
  if (!ReadNumberedForm(written, again, error) || NumberedFormText(again) != written) __builtin_trap();
  return 0;
}
