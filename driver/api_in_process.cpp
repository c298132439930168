/*
 * Solves in the caller's own process and turns the evaluation's tables into the library's values.
 * SolveInProcess scans the words into settings, sends the run's streams to a message buffer and
 * runs with two hooks: one converts and hands on an answer set, the other notes at the end whether
 * the count was reached and what became of a goal. finishResult then picks the status from these
 * notes, the failure and the exit status. Update::push uses the same scan and buffer to judge one
 * more program without solving.
 */
#include "driver/api_in_process.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <ostream>
#include <streambuf>

#include "driver/api_reader.h"
#include "driver/live.h"
#include "driver/options.h"
#include "evaluation/evaluation.h"
#include "evaluation/explain.h"
#include "evaluation/failure.h"
#include "evaluation/goal.h"
#include "evaluation/kept_rules.h"
#include "evaluation/projection.h"
#include "evaluation/results.h"
#include "evaluation/why.h"
#include "representation/settings.h"
#include "run/run_folder.h"

namespace {

// The run's messages: on to the caller's stream when it gave one, and the
// last of them kept for the result's error.
class MESSAGES_BUFFER : public std::streambuf {
 public:
  // The caller's stream may be null, as in push(); the messages are then only kept.
  explicit MESSAGES_BUFFER(std::ostream* caller) : caller_(caller) {}
  std::string kept;

 protected:
  // The buffer sets up no put area, so a single character arrives here and goes the way of longer
  // text. An eof carries nothing to write and is answered with a value that does not mean failure.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (caller_) caller_->write(text, count);
    kept.append(text, static_cast<size_t>(count));
    // Cutting only at twice the limit, and then back to the limit, avoids moving the whole text at
    // each small write.
    if (kept.size() > 2 * MESSAGES_KEPT) kept.erase(0, kept.size() - MESSAGES_KEPT);
    return count;
  }
  int sync() override {
    if (caller_) caller_->flush();
    return 0;
  }

 private:
  std::ostream* caller_;
};

// What the evaluators wrote on their standard error, a file in memory
// that never fills as a pipe would: on to the messages after the run.
void passOnEvaluatorMessages(int fd, std::ostream& messages) {
  if (fd < 0) return;
  char bytes[65536];
  for (off_t at = 0;;) {
    // Reads from an offset of its own, since the file's shared offset may stand at the end after
    // the evaluators' writes.
    const ssize_t got = pread(fd, bytes, sizeof bytes, at);
    if (got <= 0) break;
    messages.write(bytes, got);
    at += got;
  }
  close(fd);
}

std::vector<vorn::Atom> atomsOf(const SETTINGS& settings, std::string_view shown) {
  std::vector<vorn::Atom> atoms;
  forEachAtom(shown, settings.stringsEscaped, [&](std::string_view atom) {
    if (!settings.shown.active || isShown(settings.shown, atom, settings.stringsEscaped)) atoms.push_back(vorn::AtomFromText(std::string(atom)));
  });
  return atoms;
}

vorn::RuleInstance instanceOf(const RULE_POSITIONS& positions, unsigned level, unsigned rule, const std::string& text) {
  vorn::RuleInstance instance;
  instance.rule = text;
  const RULE_SPOT place = rulePlace(positions, level, rule);
  instance.file = *place.file;
  instance.line = place.line;
  // Levels and rules count from 0 in the tables and from 1 in the library: level 0, rule 2 becomes
  // program 1, ruleIndex 3.
  instance.program = level + 1;
  instance.ruleIndex = rule + 1;
  return instance;
}

std::vector<vorn::Rejection> rejectionsOf(const RULE_POSITIONS& positions, const std::vector<EXPLAINED_REJECTION>& explained) {
  std::vector<vorn::Rejection> rejections;
  for (const EXPLAINED_REJECTION& one : explained) {
    vorn::Rejection rejection;
    rejection.rejected = instanceOf(positions, one.rejected.level, one.rejected.rule, one.rejected.text);
    for (const INSTANCE& by : one.by) rejection.by.push_back(instanceOf(positions, by.level, by.rule, by.text));
    rejections.push_back(std::move(rejection));
  }
  return rejections;
}

// The lines from `at` on that stand at `depth`, each with those below it,
// as the JSON form nests them; `at` ends at the first line of a smaller depth.
std::vector<vorn::WhyNode> nodesOf(const RULE_POSITIONS& positions, const std::vector<WHY_LINE>& lines, size_t& at,
                                   unsigned depth) {
  // Depths 0, 1, 2, 1, 0 give two roots, the first with two nodes below it and the first of those
  // with one. The recursion goes down one depth at a time, so a line two deeper than the one
  // before it would match no loop and end the walk there.
  std::vector<vorn::WhyNode> nodes;
  while (at < lines.size() && lines[at].depth == depth) {
    const WHY_LINE& line = lines[at++];
    vorn::WhyNode node;
    node.kind = whyKindName(line.kind);
    node.hasInstance = line.position != nullptr;
    if (node.hasInstance) node.instance = instanceOf(positions, line.level, line.rule, line.text);
    else node.text = line.text;
    if (line.kind == WHY_DERIVED) node.others = static_cast<unsigned>(line.others);
    if (at < lines.size() && lines[at].depth > depth) node.below = nodesOf(positions, lines, at, depth + 1);
    nodes.push_back(std::move(node));
  }
  return nodes;
}

std::vector<vorn::Why> whyOf(EXPLANATION_TABLES& tables, const SETTINGS& settings, const GROUND_ATOMS& atoms) {
  std::vector<vorn::Why> answers;
  forEachWhyAnswer(tables, settings.WhyAtoms, atoms, [&](const WHY_ANSWER& answer) {
    vorn::Why why;
    why.atom = answer.atom;
    why.holds = answer.holds;
    size_t at = 0;
    why.tree = nodesOf(tables.program->positions, answer.lines, at, 0);
    answers.push_back(std::move(why));
  });
  return answers;
}

vorn::AnswerSet answerSetOf(EVALUATION& ev, const ANSWER_SET& answer) {
  const SETTINGS& settings = ev.settings;
  vorn::AnswerSet set;
  set.number = answer.number;
  set.atoms = atomsOf(settings, answer.shown);
  if (settings.OptionExplain)
    set.rejections = rejectionsOf(ev.explanations.program->positions,
                                  rejectionsOf(ev.explanations, ev.explained, ev.main.options));
  if (!settings.WhyAtoms.empty()) {
    // whyOf() reads these tables next, so they are readied first.
    prepareExplanations(ev.explanations, ev.main.options);
    set.why = whyOf(ev.explanations, settings, ev.explained.atoms);
  }
  return set;
}

vorn::GoalAnswer goalOf(EVALUATION& ev) {
  const SETTINGS& settings = ev.settings;
  const GOAL_ANSWER& found = ev.main.goal;
  vorn::GoalAnswer goal;
  goal.asked = true;
  goal.goal = settings.Goal;
  goal.brave = settings.OptionBrave != 0;
  if (GoalIsQuery(settings)) {
    // A query holds as soon as one instance was found; it returns its instances and no witness.
    goal.holds = !found.instances.empty();
    for (const std::string& instance : found.instances) goal.instances.push_back(vorn::AtomFromText(instance));
    return goal;
  }
  goal.holds = found.result;
  // One answer set settles only two cases: a brave goal that holds, by a set where it is true, and
  // a cautious goal that fails, by a set where it is not. In the other two there is no witness to
  // show.
  if (goal.brave != goal.holds) return goal;
  // The answer set that decided it.
  goal.witness = atomsOf(settings, found.witness);
  if (settings.OptionExplain)
    goal.witnessRejections =
        rejectionsOf(ev.explanations.program->positions, witnessExplained(ev.explanations, found.witnessAtoms));
  if (!settings.WhyAtoms.empty()) {
    GROUND_ATOMS index;
    indexAnswerSet(found.witnessAtoms, index);
    goal.witnessWhy = whyOf(ev.explanations, settings, index);
  }
  return goal;
}

// A write to a pipe whose reader went away (a test evaluator that ended,
// say) must not end the caller: SIGPIPE waits in this thread while it
// solves, and one that came is taken away unless it was waiting before.
// The process's disposition, which other threads share, stays as it is.
struct SIGPIPE_HELD {
  sigset_t mask;
  bool pendingBefore;
};

SIGPIPE_HELD holdPipeSignal() {
  SIGPIPE_HELD held;
  sigset_t pipe, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigpending(&pending);
  // Looked up before the signal is blocked, so that a SIGPIPE the caller already had waiting is
  // told apart from one that the run causes.
  held.pendingBefore = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe, &held.mask);
  return held;
}

void releasePipeSignal(const SIGPIPE_HELD& held) {
  sigset_t pipe, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigpending(&pending);
  const timespec now = {0, 0};
  // Has to come before the old mask returns, or the waiting signal would be delivered at that
  // moment. The zero timeout makes this a look, not a wait.
  if (!held.pendingBefore && sigismember(&pending, SIGPIPE) == 1) sigtimedwait(&pipe, nullptr, &now);
  pthread_sigmask(SIG_SETMASK, &held.mask, nullptr);
}

// The run's words as the option scan reads them; no scan that leads to a
// run, no solve here.
bool scanned(const std::vector<std::string>& arguments, SETTINGS& settings) {
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string refusal;
  if (scanOptions(static_cast<int>(words.size()), argv.data(), settings, refusal) != SCAN_RUN) return false;
  deriveSettings(settings);
  return true;
}

// What the hooks gather during the run. They hold it by reference, so it has to outlive
// RunInProcess.
struct SOLVING {
  const vorn::AnswerSetCallback& onAnswerSet;
  vorn::Result result;
  bool countReached = false;
};

RUN_HOOKS hooksOf(SOLVING& solving, const vorn::Options& options, const std::string& folder) {
  RUN_HOOKS hooks;
  hooks.embedded = true;
  hooks.folder = folder;
  hooks.keepGoing = options.keepGoing;
  hooks.answerSet = [&solving](EVALUATION& ev, const ANSWER_SET& answer) {
    vorn::AnswerSet set = answerSetOf(ev, answer);
    // Counted before the callback, so a set at which the callback asks to stop is included. The
    // set is a local copy whose parts the callback may move out.
    ++solving.result.answerSets;
    return solving.onAnswerSet(set);
  };
  hooks.finished = [&solving](EVALUATION& ev) {
    solving.countReached = ev.results.counts.limitReached;
    if (!ev.settings.goalTested) return;
    solving.result.goal = goalOf(ev);
    // A goal looks at the answer sets without handing them on.
    solving.result.answerSets = static_cast<unsigned>(ev.results.counts.answerSets);
  };
  return hooks;
}

void finishResult(SOLVING& solving, const FAILURE& failure, int status, const std::string& messages) {
  vorn::Result& result = solving.result;
  // The order matters: a stopped run is reported as such even if the count was reached, and the
  // exit status decides only when neither happened.
  if (failure.stopped) {
    result.status = vorn::Status::Stopped;
  } else if (solving.countReached) {
    result.status = vorn::Status::CountReached;
  } else if (status == STATUS_NORMAL) {
    result.status = vorn::Status::Complete;
  } else {
    result.status = vorn::Status::Failed;
    result.error = ErrorOf(messages, status);
  }
}

}  // namespace

std::vector<INPUT_TEXT> InputTextsOf(const vorn::Update& update) {
  std::vector<INPUT_TEXT> texts;
  // The order is that of the origins after "--" in the arguments, so texts and names match by
  // position. A false flag marks a program to be read from its file.
  for (const vorn::Program& program : update.programs) texts.push_back({!program.fromFile, program.text});
  return texts;
}

vorn::Error vorn::Update::push(std::string text, std::string origin) {
  // With two programs present the next one is called "push 3".
  if (origin.empty()) origin = "push " + std::to_string(programs.size() + 1);
  std::vector<std::string> arguments = {"vorn", "-silent", "--"};
  for (const Program& program : programs) arguments.push_back(program.origin);
  SETTINGS settings;
  scanned(arguments, settings);
  MESSAGES_BUFFER kept(nullptr);
  std::ostream messages(&kept);
  settings.streams = {&messages, &messages, &messages, -1, true};
  PROGRAM program;
  READ_SO_FAR read;
  FAILURE failure;
  ReadInputs(program, settings, InputTextsOf(*this), read, failure);
  // Programs before it that do not read leave it unjudged: the solve says
  // what is wrong with them.
  if (!failure.failed && !ReadPushedProgram(settings, program, origin, text, read)) return ErrorOf(kept.kept, STATUS_ERROR);
  // Comes last, after the check has used text and origin, so a refused program leaves the update
  // as it was.
  add(ProgramFromText(std::move(text), std::move(origin)));
  return Error();
}

// A time limit or extra words make solve() use a child process instead.
bool InProcessOptions(const vorn::Options& options) { return !options.timeLimitSeconds && options.extra.empty(); }

bool SolveInProcess(const std::vector<std::string>& arguments, const std::vector<INPUT_TEXT>& texts,
                    const vorn::Options& options, const vorn::AnswerSetCallback& onAnswerSet, vorn::Result& result) {
  SETTINGS settings;
  // Nothing has been created and the result is untouched, so solve() can still turn to the child.
  if (!scanned(arguments, settings)) return false;
  MESSAGES_BUFFER kept(options.messages);
  std::ostream messages(&kept);
  // If the memory file cannot be made its descriptor is -1, which passOnEvaluatorMessages skips.
  settings.streams = {&messages, &messages, &messages, memfd_create("vorn evaluator messages", MFD_CLOEXEC), true};
  const std::string folder = MakeOwnRunFolder();
  SOLVING solving{onAnswerSet, {}, false};
  FAILURE failure;
  const SIGPIPE_HELD held = holdPipeSignal();
  const int status = RunInProcess(settings, texts, hooksOf(solving, options, folder), failure);
  releasePipeSignal(held);
  RemoveOwnRunFolder(folder);
  // Before finishResult, because a failed run's error is built from the kept messages and these
  // belong to them.
  passOnEvaluatorMessages(settings.streams.evaluatorErrors, messages);
  messages.flush();
  finishResult(solving, failure, status, kept.kept);
  result = std::move(solving.result);
  // True says that the run took place here, not that it succeeded; a failure is in the result's
  // status.
  return true;
}
