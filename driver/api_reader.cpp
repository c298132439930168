/*
 * Follows a child process through its two pipes: output is cut into lines and turned into answer
 * sets, goal and summary, while messages are passed on and their tail kept. ServeRun sets up one
 * SERVING, which every step shares, lets serve() loop until both pipes have ended, and then
 * derives the status from the summary's end and the exit status. An answer set is held back until
 * it is known that no more explanations belong to it. Once the caller says stop, the child is
 * signalled but still read to its end.
 */
#include "driver/api_reader.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "driver/api_values.h"
#include "run/status.h"

namespace {

// How often the caller's keepGoing is asked while nothing arrives.
const int POLL_MILLISECONDS = 100;

// Holds references to the caller's options and callback, so it must not outlive the call that was
// given them.
struct SERVING {
  SERVING(const vorn::Options& options, const vorn::AnswerSetCallback& onAnswerSet)
      : options(options), onAnswerSet(onAnswerSet) {}
  const vorn::Options& options;
  const vorn::AnswerSetCallback& onAnswerSet;
  vorn::Result result;
  // Set when the callback or keepGoing returns false, and not cleared again: from then on no
  // answer set is counted or handed on.
  bool stopped = false;
  bool summarized = false;
  std::string end;  // the summary's
  // An answer set waits for the "-why=" answers that follow it.
  bool pending = false;
  vorn::AnswerSet held;
  vorn::AnswerSet scratch;  // a line read in the quick way
  std::string outText;
  std::string messages;
};

// Does nothing when no set is held, so it can be called at any point where a held one would be
// complete.
void handOn(SERVING& serving) {
  if (!serving.pending) return;
  serving.pending = false;
  if (serving.stopped) return;
  ++serving.result.answerSets;
  if (!serving.onAnswerSet(serving.held)) serving.stopped = true;
}

// An explanation belongs to the goal's witness or to the set now held; with neither, it is
// dropped.
void takeWhy(SERVING& serving, const JSON_VALUE& object) {
  if (Member(object, "witness").boolean) serving.result.goal.witnessWhy.push_back(WhyOf(object));
  else if (serving.pending) serving.held.why.push_back(WhyOf(object));
}

void takeLine(SERVING& serving, std::string_view line) {
  // The quick reader knows nothing of "why" lines, so it serves runs without them. A line it
  // refuses goes through the full reader below.
  if (serving.options.why.empty() && ReadPlainAnswerSet(line, serving.scratch)) {
    handOn(serving);
    serving.held = std::move(serving.scratch);
    serving.pending = true;
    return handOn(serving);
  }
  JSON_VALUE object;
  if (!ReadJson(line, object)) return;
  const std::string& type = MemberText(object, "type");
  // Must come before handOn: the held set is still collecting its explanations. Any other type of
  // line closes it.
  if (type == "why") return takeWhy(serving, object);
  handOn(serving);
  if (type == "answer") {
    serving.held = AnswerSetOf(object);
    serving.pending = true;
    // Without "-why=" no answer follows it: hand it on now.
    if (serving.options.why.empty()) handOn(serving);
  } else if (type == "goal") {
    // Replaces the whole goal, so witness explanations count only when they come after this line.
    serving.result.goal = GoalOf(object);
  } else if (type == "summary") {
    serving.summarized = true;
    serving.end = MemberText(object, "end");
    if (!serving.result.goal.asked) return;
    // A goal looks at the answer sets without handing them on.
    serving.result.answerSets = MemberNumber(object, "answer_sets");
  }
}

void takeOutput(SERVING& serving, const char* bytes, size_t size) {
  serving.outText.append(bytes, size);
  size_t start = 0;
  for (;;) {
    // A read may end within a line: from "ab\ncd" the line "ab" is taken and "cd" waits for the
    // next bytes. The erase after the loop moves the rest once per read, not once per line.
    const size_t end = serving.outText.find('\n', start);
    if (end == std::string::npos) break;
    takeLine(serving, std::string_view(serving.outText).substr(start, end - start));
    start = end + 1;
  }
  serving.outText.erase(0, start);
}

void takeMessages(SERVING& serving, const char* bytes, size_t size) {
  if (serving.options.messages) serving.options.messages->write(bytes, static_cast<std::streamsize>(size));
  serving.messages.append(bytes, size);
  // Cut back to 1 MiB only after growing past 2 MiB, so the erase does not move the text on every
  // write.
  if (serving.messages.size() > 2 * MESSAGES_KEPT) serving.messages.erase(0, serving.messages.size() - MESSAGES_KEPT);
}

// Reads what one pipe has; false at its end.
bool readPipe(SERVING& serving, int fd, bool output) {
  char bytes[65536];
  const ssize_t got = read(fd, bytes, sizeof bytes);
  // An interrupted or empty read is not the end of the pipe; other errors are treated as the end.
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (got <= 0) return false;
  if (output) takeOutput(serving, bytes, static_cast<size_t>(got));
  else takeMessages(serving, bytes, static_cast<size_t>(got));
  return true;
}

void serve(SERVING& serving, CHILD_RUN& child) {
  pollfd fds[2] = {{child.out, POLLIN, 0}, {child.err, POLLIN, 0}};
  bool terminated = false;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    // Asked on each round, so also while output keeps coming and not just when the poll times out.
    if (!serving.stopped && serving.options.keepGoing && !serving.options.keepGoing()) serving.stopped = true;
    // A stopped run ends as on a signal: its evaluators ended, its files
    // removed; what it still writes is read and dropped.
    if (serving.stopped && !terminated) {
      kill(child.pid, SIGTERM);
      terminated = true;
    }
    const int ready = poll(fds, 2, POLL_MILLISECONDS);
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < 2 && ready > 0; ++i) {
      if (fds[i].fd < 0 || !fds[i].revents) continue;
      if (readPipe(serving, fds[i].fd, i == 0)) continue;
      close(fds[i].fd);
      // poll skips negative descriptors, so the other pipe can go on alone; the loop ends when
      // both are -1.
      fds[i].fd = -1;
    }
  }
  child.out = child.err = -1;
  // The last line may lack its newline, and the last set may still wait for explanations that can
  // no longer come.
  if (!serving.outText.empty()) takeLine(serving, serving.outText);
  handOn(serving);
}

// Stops after nine digits, so the value is at most 999999999 and fits; `number` is untouched when
// no digit stands at `at`.
bool digitsAt(std::string_view text, size_t at, unsigned& number) {
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
  unsigned value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 100000000; ++at)
    value = value * 10 + static_cast<unsigned>(text[at] - '0');
  number = value;
  return true;
}

}  // namespace

vorn::Error ErrorOf(const std::string& messages, int exitStatus) {
  vorn::Error error;
  error.message = messages;
  error.exitStatus = exitStatus;
  error.kind = exitStatus == STATUS_UNKNOWN_OPTION ? vorn::Error::Kind::Options : vorn::Error::Kind::Evaluation;
  if (error.kind == vorn::Error::Kind::Options) return error;
  // A place is "FILE: line N: ...", at the start of a line, with the
  // column on the line below.
  const std::string_view text = messages;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const size_t place = line.find(": line ");
    if (place != std::string_view::npos && digitsAt(line, place + 7, error.line)) {
      error.file = std::string(line.substr(0, place));
      const size_t colon = line.find(':', place + 7);
      const bool unopened = colon != std::string_view::npos && line.substr(colon) == ": can't open input.";
      error.kind = unopened ? vorn::Error::Kind::Input : vorn::Error::Kind::Parse;
      // The newline, two blanks, "column" and a blank make the 10 characters before the number.
      if (text.substr(end).substr(0, 10) == "\n  column ") digitsAt(text.substr(end), 10, error.column);
      return error;
    }
    start = end + 1;
  }
  return error;
}

vorn::Result ServeRun(CHILD_RUN& child, const vorn::Options& options, const vorn::AnswerSetCallback& onAnswerSet) {
  SERVING serving(options, onAnswerSet);
  serve(serving, child);
  const int exitStatus = WaitForChild(child);
  vorn::Result& result = serving.result;
  // Order matters: a stop by the caller wins over whatever the summary says. A run without a
  // summary, or a "complete" one with another exit status, falls through to Failed.
  if (serving.stopped || serving.end == "signal") {
    result.status = vorn::Status::Stopped;
  } else if (serving.end == "complete" && exitStatus == STATUS_NORMAL) {
    result.status = vorn::Status::Complete;
  } else if (serving.end == "count") {
    result.status = vorn::Status::CountReached;
  } else if (serving.end == "time_limit") {
    result.status = vorn::Status::TimeLimit;
    result.error = ErrorOf(serving.messages, exitStatus);
  } else {
    result.status = vorn::Status::Failed;
    result.error = ErrorOf(serving.messages, exitStatus);
  }
  return result;
}
