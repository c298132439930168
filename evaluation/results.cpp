#include "evaluation/results.h"

#include <time.h>
#include <unistd.h>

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

// The summary's state. Process-wide, since the summary is written from a
// signal handler too, at the end of the run whichever way it ends.
struct RESULTS_STATE {
  timespec started = {};
  bool candidatesCounted = false;  // the answer sets are candidates: their counts are given
  std::string endMessage;
  std::string line;  // the object being written, kept for its capacity
};
RESULTS_STATE State;

void appendNumber(std::string& out, unsigned long value) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Milliseconds since the start; async-signal-safe.
unsigned long elapsedMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  long long ms = (now.tv_sec - State.started.tv_sec) * 1000LL + (now.tv_nsec - State.started.tv_nsec) / 1000000;
  return ms < 0 ? 0 : static_cast<unsigned long>(ms);
}

// A fixed buffer for the summaries written from a signal handler, where
// nothing may allocate.
struct FIXED_TEXT {
  char text[1024];
  size_t size = 0;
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
template <typename TEXT> void addSummaryStart(TEXT& out, int status) {
  out.add("{\"type\":\"summary\",\"answer_sets\":");
  out.add(ResultCounts.answerSets.load());
  out.add(",\"status\":");
  out.add(static_cast<unsigned long>(status));
  unsigned long ms = elapsedMilliseconds();
  out.add(",\"seconds\":");
  out.add(ms / 1000);
  char fraction[5] = {'.', char('0' + ms / 100 % 10), char('0' + ms / 10 % 10), char('0' + ms % 10), 0};
  out.add(fraction);
}

template <typename TEXT> void addSummaryCounts(TEXT& out) {
  if (!State.candidatesCounted) return;
  out.add(",\"candidates\":");
  out.add(ResultCounts.candidates.load());
  out.add(",\"tests\":");
  out.add(ResultCounts.tests.load());
  out.add(",\"minimal\":");
  out.add(ResultCounts.minimal.load());
}

struct GROWING_TEXT {
  std::string& text;
  void add(const char* part) { text += part; }
  void add(unsigned long value) { appendNumber(text, value); }
};

const char* endName(int status) {
  if (TimeLimitPassed()) return "time_limit";
  if (AnswerSetLimitReached()) return "count";
  return status == STATUS_NORMAL ? "complete" : "failed";
}

void writeSummary(int status) {
  std::string line;
  GROWING_TEXT out{line};
  addSummaryStart(out, status);
  line += ",\"end\":\"";
  line += endName(status);
  line += '"';
  std::string message = State.endMessage;
  if (message.empty() && status != STATUS_NORMAL) message = LastErrorLine();
  if (!message.empty()) {
    line += ",\"message\":";
    appendJsonString(line, message);
  }
  addSummaryCounts(out);
  line += "}\n";
  std::cout.flush();
  Results() << line << std::flush;
}

// From a signal handler: a line of its own, even when the signal came in
// the middle of one.
void writeFixedSummary(int status, const char* end, const char* message) {
  FIXED_TEXT out;
  if (!ResultsAtLineEnd()) out.add("\n");
  addSummaryStart(out, status);
  out.add(",\"end\":\"");
  out.add(end);
  out.add("\",\"message\":\"");
  out.add(message);
  out.add("\"");
  addSummaryCounts(out);
  out.add("}\n");
  WriteSignalSafe(STDOUT_FILENO, out.text, out.size);
}

void signalSummary(int signal) {
  FIXED_TEXT message;
  message.add("vorn was ended by signal ");
  message.add(static_cast<unsigned long>(signal));
  message.text[message.size < sizeof message.text ? message.size : sizeof message.text - 1] = 0;
  writeFixedSummary(STATUS_SIGNAL_BASE + signal, "signal", message.text);
}

// The time limit's message without its line break.
char TimeLimitText[160];

void timeLimitSummary() { writeFixedSummary(STATUS_TIME_LIMIT, "time_limit", TimeLimitText); }

void appendShownAtoms(std::string& out, const SHOWN_PREDICATES& shown, const std::string& answerSet) {
  if (!shown.active) return appendJsonAtoms(out, answerSet);
  out += '[';
  bool first = true;
  forEachAtom(answerSet, [&](std::string_view atom) {
    if (!isShown(shown, atom)) return;
    if (!first) out += ',';
    first = false;
    appendJsonString(out, atom);
  });
  out += ']';
}

void startJsonAnswerSet(std::string& line, unsigned number) {
  line.assign("{\"type\":\"answer\",\"number\":");
  appendNumber(line, number);
  line += ",\"atoms\":";
}

void printJsonAnswerSet(const SETTINGS& settings, EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_SET& answer,
                        EXPLAINED_ANSWER& explained, const std::string& options) {
  const unsigned number = answer.number;
  std::string& line = State.line;
  if (answer.continued) {
    line.clear();
    appendJsonAtomsOfPart(line, answer.shown, false);
    line += ']';
  } else {
    startJsonAnswerSet(line, number);
    appendShownAtoms(line, settings.shown, answer.shown);
  }
  if (settings.OptionJson == JSON_WITH_TERMS) {
    line += ",\"terms\":";
    appendJsonTerms(line, answer.shown, settings.shown);
  }
  if (settings.OptionExplain) appendExplanationJson(tables, line, explained, options);
  line += "}\n";
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  // Its first parts are out already: the rest follows at once, so that the
  // evaluator's text after it (on standard error) never lands inside the
  // line where both streams go to one place.
  if (answer.continued) out.flush();
  if (!settings.WhyAtoms.empty()) justifyAnswerSetJson(tables, out, settings.WhyAtoms, number, explained.atoms, options);
}

void printTextAnswerSet(const SETTINGS& settings, EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_SET& answer,
                        EXPLAINED_ANSWER& explained, const std::string& options) {
  const std::string& shown = answer.shown;
  const bool lineBreak = answer.lineBreak;
  writeReadable(out, settings.shown.active ? shownAnswerSet(settings.shown, shown) : shown);
  if (lineBreak) out << '\n';
  const bool wrote = settings.OptionExplain && explainAnswerSet(tables, out, explained, options, !lineBreak);
  if (!settings.WhyAtoms.empty()) justifyAnswerSet(tables, out, settings.WhyAtoms, explained.atoms, options, !lineBreak && !wrote);
}

bool goalDecided(const SETTINGS& settings, const GOAL_ANSWER& goal) {
  if (GoalIsQuery(settings.Goal)) return settings.OptionBrave && !goal.instances.empty();
  return settings.OptionBrave ? goal.result : !goal.result;
}

bool hasWitness(const SETTINGS& settings, bool goalResult) {
  return (settings.OptionBrave && goalResult) || (settings.OptionCautious && !goalResult);
}

void printTextGoal(const SETTINGS& settings, EXPLANATION_TABLES& tables, const GOAL_ANSWER& goal) {
  if (GoalIsQuery(settings.Goal)) return printQueryAnswer(std::cout, goal);
  const bool goalResult = goal.result;
  const std::string& witness = goal.witness;
  std::cout << (goalResult ? "true" : "false") << "." << std::endl;
  if (!hasWitness(settings, goalResult)) return;
  writeReadable(std::cout, settings.shown.active ? shownAnswerSet(settings.shown, witness) : witness);
  std::cout << std::endl;
  if (settings.OptionExplain) explainWitness(tables, std::cout, goal.witnessAtoms);
  if (!settings.WhyAtoms.empty()) justifyWitness(tables, std::cout, settings.WhyAtoms, goal.witnessAtoms);
}

void printJsonGoal(const SETTINGS& settings, EXPLANATION_TABLES& tables, const GOAL_ANSWER& goal) {
  const bool goalResult = goal.result;
  const bool query = GoalIsQuery(settings.Goal);
  std::string line = "{\"type\":\"goal\",\"goal\":";
  appendJsonString(line, settings.Goal);
  line += settings.OptionBrave ? ",\"mode\":\"brave\"" : ",\"mode\":\"cautious\"";
  if (query) {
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
      appendShownAtoms(line, settings.shown, goal.witness);
      if (settings.OptionExplain) appendWitnessExplanationJson(tables, line, goal.witnessAtoms);
    }
  }
  line += "}\n";
  Results() << line;
  if (!settings.WhyAtoms.empty() && !query && hasWitness(settings, goalResult)) justifyWitnessJson(tables, Results(), settings.WhyAtoms, goal.witnessAtoms);
  Results().flush();
}

}  // namespace

void StartResults(const SETTINGS& settings) {
  clock_gettime(CLOCK_MONOTONIC, &State.started);
  State.candidatesCounted = CandidatesAreJudged(settings);
  if (!settings.OptionJson) return;
  std::string message = TimeLimitMessage();
  if (!message.empty()) message.pop_back();
  std::strncpy(TimeLimitText, message.c_str(), sizeof TimeLimitText - 1);
  SetLastWords(writeSummary);
  SetEndSignalReport(signalSummary);
  SetTimeLimitReport(timeLimitSummary);
}

void PrintAnswerSet(const SETTINGS& settings, EXPLANATION_TABLES& tables, std::ostream& out, const ANSWER_SET& answer,
                    EXPLAINED_ANSWER& explained, const std::string& options) {
  if (AnswerSetLimitReached()) return;
  if (settings.OptionJson) printJsonAnswerSet(settings, tables, out, answer, explained, options);
  else printTextAnswerSet(settings, tables, out, answer, explained, options);
  CountPrintedAnswerSet(settings);
}

void PrintAnswerSetPart(const SETTINGS& settings, std::ostream& out, const ANSWER_SET& answer) {
  if (AnswerSetLimitReached()) return;
  if (!settings.OptionJson) return writeReadable(out, answer.shown);
  std::string& line = State.line;
  if (answer.continued) line.clear();
  else startJsonAnswerSet(line, answer.number), line += '[';
  appendJsonAtomsOfPart(line, answer.shown, !answer.continued);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void PrintGoalAnswer(const SETTINGS& settings, EXPLANATION_TABLES& tables, const GOAL_ANSWER& goal, bool decidedOnly) {
  if (!settings.goalTested) return;
  if (decidedOnly && !goalDecided(settings, goal)) return;
  if (settings.OptionJson) printJsonGoal(settings, tables, goal);
  else printTextGoal(settings, tables, goal);
}

void NoteEndMessage(const std::string& message) { State.endMessage = message; }

void resetResults() {
  resetResultCounts();
  State = RESULTS_STATE();
}
