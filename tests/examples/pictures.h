// Helpers of the picture tests ("-html=", "-dot="): the examples' commands
// with a picture asked for, what -explain's lines say, what a DOT file's
// edges say, and a page driven in headless chromium.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "example_run.h"

extern const std::string EXAMPLES;

// The examples' expected-output files, by name.
std::vector<std::string> ExampleCommands();

// The example's command with `extra` options after "vorn", run in the
// examples folder.
RUN_RESULT RunExampleWith(const std::string& outFile, const std::vector<std::string>& extra);

// One rejection as -explain names it: the rejecting instance and its
// "program P, rule R", then the rejected one's.
using REJECTION_KEY = std::tuple<std::string, std::string, std::string, std::string>;

// Per answer set of -explain's output (in its order), its rejections.
std::vector<std::vector<REJECTION_KEY>> ExplainedRejections(const std::string& out);

// The edges of a DOT file from -dot=, each with the number of answer sets
// it is labelled with.
std::map<REJECTION_KEY, unsigned> DotEdges(const std::string& dot);

// Why chromium cannot run here; empty when it can.
std::string NoBrowser();

// Opens the page at "#test=COMMANDS" in headless chromium and returns what
// the page's test hook wrote; on failure the browser's errors.
std::string PageTestResult(const std::string& page, const std::string& commands);
// The page's whole DOM after its script ran.
std::string PageDom(const std::string& page);
