// The evaluator's text form as one value, read by every printer of rules,
// atoms and program files: the kesp form, or the zarq form, which writes
// default negation "~" and a strongly negated name "-p" as "NEG_p". The
// driver sets it from "-P=" once its options are scanned.
#pragma once

enum TEXT_FORM : unsigned char { FORM_KESP, FORM_ZARQ };

inline TEXT_FORM TextForm = FORM_KESP;

// How a default-negated literal begins.
inline const char* defaultNegation() { return TextForm == FORM_ZARQ ? "~" : "not "; }
