/*
 * Writes answer sets and the goal's answer as text or JSON Lines, and with JSON a summary when the
 * run ends. StartResults comes first: it sets the clock and registers the functions that write the
 * summary. An answer set may arrive in parts; PrintAnswerSetPart then opens its object and
 * PrintAnswerSet finishes it, both building their output in the shared RESULTS line. The summary
 * has two writers over the same templates: a normal end grows a string, while a signal or the time
 * limit fills a fixed buffer. Once the count in RESULTS reaches its limit, further answer sets are
 * dropped.
 */
#include "evaluation/results.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstring>
#include <iostream>

#include "evaluation/answer_set.h"
#include "evaluation/atom_text.h"
#include "evaluation/explain.h"
#include "evaluation/goal.h"
#include "evaluation/json_lines.h"
#include "evaluation/json_terms.h"
#include "evaluation/projection.h"
#include "evaluation/why.h"
#include "input/readable.h"
#include "run/cleanup.h"
#include "run/exit.h"
#include "run/output.h"
#include "representation/settings.h"
#include "run/time_limit.h"

namespace {

// The results whose summary ends the command line's run. Process-wide,
// since the summary is written from a signal handler too, and from the
// last words, at the end of the run whichever way it ends.
std::atomic<RESULTS*> Summarized{nullptr};

// The buffer holds the 20 digits of the largest 64-bit value. to_chars writes no terminating zero,
// so the digits are appended by their range.
void appendNumber(std::string& out, unsigned long value) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Milliseconds since the start; async-signal-safe.
unsigned long elapsedMilliseconds(const RESULTS& results) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const timespec& started = results.started;
  // The nanosecond part may be negative and then takes back from the seconds: from 1.9 s to 2.1 s
  // it is 1000 - 800 = 200 ms.
  long long ms = (now.tv_sec - started.tv_sec) * 1000LL + (now.tv_nsec - started.tv_nsec) / 1000000;
  return ms < 0 ? 0 : static_cast<unsigned long>(ms);
}

// A fixed buffer for the summaries written from a signal handler, where
// nothing may allocate.
struct FIXED_TEXT {
  char text[1024];
  size_t size = 0;
  // Text beyond the buffer is dropped. No terminating zero is written, so readers go by size.
  void add(const char* part) {
    for (; *part && size < sizeof text; ++part) text[size++] = *part;
  }
  void add(unsigned long value) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    *end = 0;
    add(digits);
  }
};

// The summary's members after "answer_sets" up to "end", in either form.
template <typename TEXT> void addSummaryStart(TEXT& out, const RESULTS& results, int status) {
  out.add("{\"type\":\"summary\",\"answer_sets\":");
  out.add(results.counts.answerSets.load());
  out.add(",\"status\":");
  out.add(static_cast<unsigned long>(status));
  unsigned long ms = elapsedMilliseconds(results);
  out.add(",\"seconds\":");
  out.add(ms / 1000);
  // Three digits with their leading zeros, made without floating point so that both forms can use
  // it: 2045 ms gives 2 and then .045.
  char fraction[5] = {'.', char('0' + ms / 100 % 10), char('0' + ms / 10 % 10), char('0' + ms % 10), 0};
  out.add(fraction);
}

template <typename TEXT> void addSummaryCounts(TEXT& out, const RESULTS& results) {
  // Without judged candidates the three members are left out, so a reader does not take zeros for
  // results.
  if (!results.candidatesCounted) return;
  out.add(",\"candidates\":");
  out.add(results.counts.candidates.load());
  out.add(",\"tests\":");
  out.add(results.counts.tests.load());
  out.add(",\"minimal\":");
  out.add(results.counts.minimal.load());
}

// Refers to the caller's string instead of owning one, so the caller can append to the same string
// directly between two calls.
struct GROWING_TEXT {
  std::string& text;
  void add(const char* part) { text += part; }
  void add(unsigned long value) { appendNumber(text, value); }
};

// The order decides when several causes hold: the time limit goes before the count, and the count
// before the status, so a run that reached its count is not called failed.
const char* endName(const RESULTS& results, int status) {
  if (TimeLimitPassed()) return "time_limit";
  if (results.counts.limitReached) return "count";
  return status == STATUS_NORMAL ? "complete" : "failed";
}

// Runs as the last words of the run, where allocating is allowed. A noted message wins; the last
// error line stands in only for a status other than normal, so a complete run without a note has
// no message member.
void writeSummary(int status) {
  const RESULTS* results = Summarized.load();
  if (!results) return;
  std::string line;
  GROWING_TEXT out{line};
  addSummaryStart(out, *results, status);
  line += ",\"end\":\"";
  line += endName(*results, status);
  line += '"';
  std::string message = results->endMessage;
  if (message.empty() && status != STATUS_NORMAL) message = LastErrorLine();
  if (!message.empty()) {
    line += ",\"message\":";
    appendJsonString(line, message);
  }
  addSummaryCounts(out, *results);
  line += "}\n";
  // The command line's last words: its standard streams.
  std::cout.flush();
  Results() << line << std::flush;
}

// From a signal handler: a line of its own, even when the signal came in
// the middle of one.
void writeFixedSummary(int status, const char* end, const char* message) {
  // The end name and the message go in as they are, without escaping, so both must already fit
  // inside a JSON string.
  const RESULTS* results = Summarized.load();
  if (!results) return;
  FIXED_TEXT out;
  if (!ResultsAtLineEnd()) out.add("\n");
  addSummaryStart(out, *results, status);
  out.add(",\"end\":\"");
  out.add(end);
  out.add("\",\"message\":\"");
  out.add(message);
  out.add("\"");
  addSummaryCounts(out, *results);
  out.add("}\n");
  WriteSignalSafe(STDOUT_FILENO, out.text, out.size);
}

void signalSummary(int signal) {
  FIXED_TEXT message;
  message.add("vorn was ended by signal ");
  message.add(static_cast<unsigned long>(signal));
  // FIXED_TEXT leaves its text unterminated, but the message is handed on as a C string. If the
  // buffer is full, the last character gives way to the zero.
  message.text[message.size < sizeof message.text ? message.size : sizeof message.text - 1] = 0;
  writeFixedSummary(STATUS_SIGNAL_BASE + signal, "signal", message.text);
}

void timeLimitSummary() {
  // The pointer is tested here too, because the message is read from the results before
  // writeFixedSummary makes its own test.
  const RESULTS* results = Summarized.load();
  if (results) writeFixedSummary(STATUS_TIME_LIMIT, "time_limit", results->timeLimitText);
}

void appendShownAtoms(std::string& out, const SETTINGS& settings, const std::string& answerSet) {
  const SHOWN_PREDICATES& shown = settings.shown;
  const bool escaped = settings.stringsEscaped;
  if (!shown.active) return appendJsonAtoms(out, answerSet, escaped);
  out += '[';
  // Tells whether an atom has been written, not whether one has been visited: if a is hidden and b
  // and c are shown, the list is ["b","c"] with no leading comma.
  bool first = true;
  forEachAtom(answerSet, escaped, [&](std::string_view atom) {
    if (!isShown(shown, atom, escaped)) return;
    if (!first) out += ',';
    first = false;
    appendJsonString(out, atom);
  });
  out += ']';
}

// Replaces what the line held but can reuse its capacity. The object is left open right after the
// atoms key, for the caller to add the list.
void startJsonAnswerSet(std::string& line, unsigned number) {
  line.assign("{\"type\":\"answer\",\"number\":");
  appendNumber(line, number);
  line += ",\"atoms\":";
}

void printJsonAnswerSet(const SETTINGS& settings, std::string& line, EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_SET& answer,
                        EXPLAINED_ANSWER& explained, const std::string& options) {
  const unsigned number = answer.number;
  // The earlier parts have already written the start of the object and the opening bracket, so
  // only the remaining atoms and the closing bracket are added here.
  if (answer.continued) {
    line.clear();
    appendJsonAtomsOfPart(line, answer.shown, false, settings.stringsEscaped);
    line += ']';
  } else {
    startJsonAnswerSet(line, number);
    appendShownAtoms(line, settings, answer.shown);
  }
  if (settings.OptionJson == JSON_WITH_TERMS) {
    line += ",\"terms\":";
    appendJsonTerms(line, answer.shown, settings.shown, settings.stringsEscaped);
  }
  if (settings.OptionExplain) appendExplanationJson(tables, line, explained, options);
  line += "}\n";
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  // Its first parts are out already: the rest follows at once, so that the
  // evaluator's text after it (on standard error) never lands inside the
  // line where both streams go to one place.
  if (answer.continued) out.flush();
  // Goes to the stream itself, so it must wait until the finished object has been written; earlier
  // it would land ahead of the line still held in memory.
  if (!settings.WhyAtoms.empty()) justifyAnswerSetJson(tables, out, settings.WhyAtoms, number, explained.atoms, options);
}

void printTextAnswerSet(const SETTINGS& settings, EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_SET& answer,
                        EXPLAINED_ANSWER& explained, const std::string& options) {
  const std::string& shown = answer.shown;
  const bool lineBreak = answer.lineBreak;
  writeReadable(out, settings.shown.active ? shownAnswerSet(settings.shown, shown, settings.stringsEscaped) : shown);
  if (lineBreak) out << '\n';
  // Both calls are told whether the answer set was left without a line break. Once the explanation
  // has written something, the justification is no longer told so.
  const bool wrote = settings.OptionExplain && explainAnswerSet(tables, out, explained, options, !lineBreak);
  if (!settings.WhyAtoms.empty()) justifyAnswerSet(tables, out, settings.WhyAtoms, explained.atoms, options, !lineBreak && !wrote);
}

// One answer set settles a brave goal that is true and a cautious goal that is false. A brave
// query counts as decided once it has an instance, a cautious query never before the run is
// complete.
bool goalDecided(const SETTINGS& settings, const GOAL_ANSWER& goal) {
  if (GoalIsQuery(settings)) return settings.OptionBrave && !goal.instances.empty();
  return settings.OptionBrave ? goal.result : !goal.result;
}

// A witness is the single answer set that proves the result: one where a brave goal holds, or one
// where a cautious goal fails. The opposite results rest on all answer sets and have none.
bool hasWitness(const SETTINGS& settings, bool goalResult) {
  return (settings.OptionBrave && goalResult) || (settings.OptionCautious && !goalResult);
}

void printTextGoal(const SETTINGS& settings, EXPLANATION_TABLES& tables, const GOAL_ANSWER& goal) {
  if (GoalIsQuery(settings)) return printQueryAnswer(TextStream(settings), goal);
  const bool goalResult = goal.result;
  const std::string& witness = goal.witness;
  TextStream(settings) << (goalResult ? "true" : "false") << "." << std::endl;
  if (!hasWitness(settings, goalResult)) return;
  writeReadable(TextStream(settings),
                settings.shown.active ? shownAnswerSet(settings.shown, witness, settings.stringsEscaped) : witness);
  TextStream(settings) << std::endl;
  if (settings.OptionExplain) explainWitness(tables, TextStream(settings), goal.witnessAtoms);
  if (!settings.WhyAtoms.empty()) justifyWitness(tables, TextStream(settings), settings.WhyAtoms, goal.witnessAtoms);
}

void printJsonGoal(const SETTINGS& settings, EXPLANATION_TABLES& tables, const GOAL_ANSWER& goal) {
  const bool goalResult = goal.result;
  const bool query = GoalIsQuery(settings);
  std::string line = "{\"type\":\"goal\",\"goal\":";
  appendJsonString(line, settings.Goal);
  line += settings.OptionBrave ? ",\"mode\":\"brave\"" : ",\"mode\":\"cautious\"";
  if (query) {
    // A query holds exactly when it has an instance; without one the list is still written, as an
    // empty array.
    line += goal.instances.empty() ? ",\"holds\":false,\"instances\":[" : ",\"holds\":true,\"instances\":[";
    const char* comma = "";
    for (const std::string& instance : goal.instances) {
      line += comma;
      comma = ",";
      appendJsonString(line, instance);
    }
    line += ']';
  } else {
    line += goalResult ? ",\"holds\":true" : ",\"holds\":false";
    if (hasWitness(settings, goalResult)) {
      line += ",\"witness\":";
      appendShownAtoms(line, settings, goal.witness);
      if (settings.OptionExplain) appendWitnessExplanationJson(tables, line, goal.witnessAtoms);
    }
  }
  line += "}\n";
  ResultStream(settings) << line;
  // The justification follows the finished goal object, under the same condition as the witness; a
  // query has no witness and so gets none.
  if (!settings.WhyAtoms.empty() && !query && hasWitness(settings, goalResult)) justifyWitnessJson(tables, ResultStream(settings), settings.WhyAtoms, goal.witnessAtoms);
  ResultStream(settings).flush();
}

}  // namespace

// The results must outlive the run's end, since their address is kept for the summary. Without
// JSON only the clock and the candidates flag are set, and no summary is registered.
void StartResults(const SETTINGS& settings, RESULTS& results) {
  clock_gettime(CLOCK_MONOTONIC, &results.started);
  results.candidatesCounted = CandidatesAreJudged(settings);
  if (!settings.OptionJson) return;
  std::string message = TimeLimitMessage();
  // Drops the message's line break; pop_back on an empty string would be undefined.
  if (!message.empty()) message.pop_back();
  // Copies at most 159 characters, so the last byte keeps the zero from its initializer and a
  // longer message is cut but still terminated.
  std::strncpy(results.timeLimitText, message.c_str(), sizeof results.timeLimitText - 1);
  // Published only after the time limit's text is in place, and before the reports are registered,
  // because those may run at once and read both.
  Summarized.store(&results);
  SetLastWords(writeSummary);
  SetEndSignalReport(signalSummary);
  SetTimeLimitReport(timeLimitSummary);
}

void PrintAnswerSet(const SETTINGS& settings, RESULTS& results, EXPLANATION_TABLES& tables, std::ostream& out,
                    const ANSWER_SET& answer, EXPLAINED_ANSWER& explained, const std::string& options) {
  // Tested before printing and counted after it, so the answer set that reaches the limit is still
  // printed: with a limit of 2, the second raises the flag and the third returns here.
  if (results.counts.limitReached) return;
  if (settings.OptionJson) printJsonAnswerSet(settings, results.line, tables, out, answer, explained, options);
  else printTextAnswerSet(settings, tables, out, answer, explained, options);
  CountPrintedAnswerSet(results.counts, settings);
}

// Parts are not counted; the answer set counts once, when PrintAnswerSet writes its rest. Only the
// first part, not marked continued, writes the start of the object and the opening bracket.
void PrintAnswerSetPart(const SETTINGS& settings, RESULTS& results, std::ostream& out, const ANSWER_SET& answer) {
  if (results.counts.limitReached) return;
  if (!settings.OptionJson) return writeReadable(out, answer.shown);
  std::string& line = results.line;
  if (answer.continued) line.clear();
  else startJsonAnswerSet(line, answer.number), line += '[';
  appendJsonAtomsOfPart(line, answer.shown, !answer.continued, settings.stringsEscaped);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// Prints nothing when no goal is tested, or when the run was cut short and more answer sets could
// still change the result.
void PrintGoalAnswer(const SETTINGS& settings, EXPLANATION_TABLES& tables, const GOAL_ANSWER& goal, bool decidedOnly) {
  if (!settings.goalTested) return;
  if (decidedOnly && !goalDecided(settings, goal)) return;
  if (settings.OptionJson) printJsonGoal(settings, tables, goal);
  else printTextGoal(settings, tables, goal);
}

// A later message replaces an earlier one.
void NoteEndMessage(RESULTS& results, const std::string& message) { results.endMessage = message; }
