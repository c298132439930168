// The page's own style, frame and script, written by hand: the page loads
// nothing from outside its file.
#pragma once

extern const char PageStyle[];
// The elements the script fills, and the hook that shows the script's
// errors on the page itself.
extern const char PageBody[];
// Reads the data element "vorn-data" and draws on demand: the list of
// answer sets in slices as it scrolls into view, one answer set's atoms,
// arrows and trees at a time. A URL fragment "#test=..." drives it for
// the browser tests (see the script's runTest).
extern const char PageScript[];
