// The evaluator's text form: the kesp form, or the zarq form, which writes
// default negation "~" and a strongly negated name "-p" as "NEG_p". The
// settings derive it from "-P="; the printers read it from the names they
// print in (NAME_TABLES::form).
#pragma once

enum TEXT_FORM : unsigned char { FORM_KESP, FORM_ZARQ };

// How a default-negated literal begins.
inline const char* defaultNegation(TEXT_FORM form) { return form == FORM_ZARQ ? "~" : "not "; }
