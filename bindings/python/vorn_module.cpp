// The Python module `vorn`: the library's update, options and answer sets
// in Python's shapes. A solve runs in a thread of its own without the GIL;
// its answer sets reach the iterator through a small bounded queue, so that
// the first set is in Python's hands while the solver looks for the next.
// Python's errors are C++ exceptions to pybind11: this file, and only this
// one, throws.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <vorn/vorn.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "atom_object.h"

namespace py = pybind11;

namespace {

// Python takes the answer sets in batches, so that a fast run does not wake
// it (and hand the GIL over) for every set; a set waits at most LATENCY for
// others to join it, and Ctrl-C is looked for as often.
constexpr size_t BATCH = 64;
constexpr auto LATENCY = std::chrono::milliseconds(5);
// Answer sets the solver may run ahead of Python.
constexpr size_t QUEUE_BOUND = 1024;

// One solve: the thread that runs it and the queue between it and Python.
struct SOLVE {
  vorn::Update update;
  vorn::Options options;
  std::thread worker;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<vorn::AnswerSet> queue;
  bool done = false;
  std::atomic<bool> stop{false};
  vorn::Result result;

  void start() {
    options.keepGoing = [this] { return !stop.load(); };
    worker = std::thread([this] {
      vorn::Result solved = vorn::solve(update, options, [this](vorn::AnswerSet& set) {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [this] { return queue.size() < QUEUE_BOUND || stop.load(); });
        if (stop.load()) return false;
        queue.push_back(std::move(set));
        if (queue.size() == BATCH) changed.notify_all();
        return true;
      });
      std::lock_guard<std::mutex> hold(lock);
      result = std::move(solved);
      done = true;
      changed.notify_all();
    });
  }

  // Ends the run (its evaluators ended, its files removed) and waits for
  // its thread; the worker never takes the GIL, so holding it is safe.
  void finish() {
    if (!worker.joinable()) return;
    stop = true;
    changed.notify_all();
    py::gil_scoped_release release;
    worker.join();
  }
  ~SOLVE() {
    if (!worker.joinable()) return;
    stop = true;
    changed.notify_all();
    worker.join();
  }
};

struct ERRORS {
  py::object base, parse, input, evaluation, options;
};

ERRORS& errors() {
  static ERRORS* kinds = new ERRORS;  // lives as long as the interpreter
  return *kinds;
}

py::object optional(const std::string& text) { return text.empty() ? py::object(py::none()) : py::str(text); }
py::object optional(unsigned number) { return number ? py::object(py::int_(number)) : py::object(py::none()); }

// A failed run as the exception of its kind, with the command line's text.
[[noreturn]] void raise(const vorn::Error& error) {
  py::object kind = errors().base;
  switch (error.kind) {
    case vorn::Error::Kind::Parse: kind = errors().parse; break;
    case vorn::Error::Kind::Input: kind = errors().input; break;
    case vorn::Error::Kind::Evaluation: kind = errors().evaluation; break;
    case vorn::Error::Kind::Options: kind = errors().options; break;
    case vorn::Error::Kind::None: break;
  }
  std::string message = error.message;
  while (!message.empty() && message.back() == '\n') message.pop_back();
  py::object exception = kind(message);
  exception.attr("file") = optional(error.file);
  // "line 0" names the file as a whole; an error of no file has no line.
  exception.attr("line") = error.file.empty() ? py::object(py::none()) : py::int_(error.line);
  exception.attr("column") = optional(error.column);
  exception.attr("exit_status") = error.exitStatus;
  PyErr_SetObject(kind.ptr(), exception.ptr());
  throw py::error_already_set();
}

// A str is a program's text, a path (os.PathLike) its file.
vorn::Program programOf(py::handle item) {
  if (py::isinstance<py::str>(item)) return vorn::ProgramFromText(item.cast<std::string>());
  if (py::hasattr(item, "__fspath__")) return vorn::ProgramFromFile(item.attr("__fspath__")().cast<std::string>());
  throw py::type_error("a program is a str (its text) or a path");
}

vorn::Update updateOf(const py::object& programs) {
  if (py::isinstance<vorn::Update>(programs)) return programs.cast<vorn::Update>();
  vorn::Update update;
  if (py::isinstance<py::str>(programs) || py::hasattr(programs, "__fspath__")) {
    update.add(programOf(programs));
    return update;
  }
  for (py::handle item : programs) update.add(programOf(item));
  return update;
}

// An answer set as Python holds it: its atoms made objects once, when the
// iterator hands it out, from the parts of the set it takes over.
struct PY_ANSWER_SET {
  unsigned number = 0;
  py::tuple atoms;
  std::vector<vorn::Rejection> rejections;
  std::vector<vorn::Why> why;
};

PY_ANSWER_SET pythonSet(vorn::AnswerSet&& set) {
  PY_ANSWER_SET made{set.number, py::tuple(set.atoms.size()), std::move(set.rejections), std::move(set.why)};
  for (size_t i = 0; i < set.atoms.size(); ++i) {
    PyObject* atom = MovedAtomObject(std::move(set.atoms[i]));
    if (!atom) throw py::error_already_set();
    PyTuple_SET_ITEM(made.atoms.ptr(), static_cast<Py_ssize_t>(i), atom);
  }
  return made;
}

// The iterator of a solve's answer sets.
struct ANSWER_SETS {
  std::unique_ptr<SOLVE> solve;
  std::deque<vorn::AnswerSet> taken;  // moved out of the queue at once

  PY_ANSWER_SET next() {
    if (taken.empty()) takeMore();
    PY_ANSWER_SET set = pythonSet(std::move(taken.front()));
    taken.pop_front();
    return set;
  }

  void takeMore() {
    for (;;) {
      {
        py::gil_scoped_release release;
        std::unique_lock<std::mutex> hold(solve->lock);
        solve->changed.wait_for(hold, LATENCY, [this] { return solve->queue.size() >= BATCH || solve->done; });
        if (!solve->queue.empty()) {
          taken.swap(solve->queue);
          solve->changed.notify_all();
          return;
        }
      }
      if (solve->done) {
        solve->finish();
        if (solve->result.status == vorn::Status::Failed) raise(solve->result.error);
        throw py::stop_iteration();
      }
      if (PyErr_CheckSignals() != 0) {
        // Ctrl-C: the run ends its evaluators and removes its files first.
        py::error_already_set interrupt;
        solve->finish();
        throw interrupt;
      }
    }
  }

  // After the last set: how the run ended; None while it runs.
  py::object status() const {
    if (!solve->done) return py::none();
    static const char* const names[] = {"complete", "count", "time_limit", "stopped", "failed"};
    return py::str(names[static_cast<int>(solve->result.status)]);
  }
};

void setOption(vorn::Options& options, const std::string& key, py::handle value) {
  if (key == "evaluator") options.evaluator = value.cast<std::string>();
  else if (key == "evaluator_options") options.evaluatorOptions = value.cast<std::string>();
  else if (key == "type") options.type = value.cast<std::string>();
  else if (key == "minimal") options.minimal = value.cast<bool>();
  else if (key == "strict") options.strict = value.cast<bool>();
  else if (key == "brave") options.brave = value.cast<std::string>();
  else if (key == "cautious") options.cautious = value.cast<std::string>();
  else if (key == "count") options.count = value.cast<long>();
  else if (key == "time_limit") options.timeLimitSeconds = value.cast<long>();
  else if (key == "show") options.show = value.cast<std::vector<std::string>>();
  else if (key == "jobs") options.jobs = value.cast<int>();
  else if (key == "rejections") options.rejections = value.cast<bool>();
  else if (key == "why") options.why = value.cast<std::vector<std::string>>();
  else if (key == "extra") options.extra = value.cast<std::vector<std::string>>();
  else throw py::type_error("solve() got an unexpected keyword argument '" + key + "'");
}

std::unique_ptr<ANSWER_SETS> startSolve(const py::object& programs, const py::kwargs& given) {
  auto sets = std::make_unique<ANSWER_SETS>();
  sets->solve = std::make_unique<SOLVE>();
  sets->solve->update = updateOf(programs);
  for (auto item : given) setOption(sets->solve->options, item.first.cast<std::string>(), item.second);
  sets->solve->start();
  return sets;
}

// A goal's answer: the whole solve, then what it says of the goal.
vorn::GoalAnswer ask(const py::object& programs, const char* mode, const std::string& goal, py::kwargs given) {
  given[mode] = goal;
  std::unique_ptr<ANSWER_SETS> sets = startSolve(programs, given);
  try {
    for (;;) sets->next();
  } catch (py::stop_iteration&) {
  }
  return sets->solve->result.goal;
}

py::tuple atomsTuple(const std::vector<vorn::Atom>& atoms) {
  py::tuple tuple(atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) {
    PyObject* atom = NewAtomObject(atoms[i]);
    if (!atom) throw py::error_already_set();
    PyTuple_SET_ITEM(tuple.ptr(), static_cast<Py_ssize_t>(i), atom);
  }
  return tuple;
}

void defineErrors(py::module_& m) {
  py::object type = py::module_::import("builtins").attr("type");
  auto subclass = [&](const char* name, py::object base) {
    py::object kind = type(name, py::make_tuple(base), py::dict());
    kind.attr("__module__") = "vorn";
    m.attr(name) = kind;
    return kind;
  };
  errors().base = subclass("Error", py::reinterpret_borrow<py::object>(PyExc_Exception));
  errors().parse = subclass("ParseError", errors().base);
  errors().input = subclass("InputError", errors().base);
  errors().evaluation = subclass("EvaluationError", errors().base);
  errors().options = subclass("OptionsError", errors().base);
}

void defineValues(py::module_& m) {
  if (!AddAtomType(m.ptr())) throw py::error_already_set();
  py::class_<vorn::RuleInstance>(m, "RuleInstance")
      .def_readonly("rule", &vorn::RuleInstance::rule)
      .def_readonly("file", &vorn::RuleInstance::file)
      .def_readonly("line", &vorn::RuleInstance::line)
      .def_readonly("program", &vorn::RuleInstance::program)
      .def_readonly("rule_index", &vorn::RuleInstance::ruleIndex)
      .def("__str__", [](const vorn::RuleInstance& r) { return r.rule; });
  py::class_<vorn::Rejection>(m, "Rejection")
      .def_readonly("rejected", &vorn::Rejection::rejected)
      .def_readonly("by", &vorn::Rejection::by);
  py::class_<vorn::WhyNode>(m, "WhyNode")
      .def_readonly("kind", &vorn::WhyNode::kind)
      .def_property_readonly("instance", [](const vorn::WhyNode& n) {
        return n.hasInstance ? py::cast(n.instance) : py::object(py::none());
      })
      .def_readonly("text", &vorn::WhyNode::text)
      .def_readonly("others", &vorn::WhyNode::others)
      .def_readonly("below", &vorn::WhyNode::below);
  py::class_<vorn::Why>(m, "Why")
      .def_readonly("atom", &vorn::Why::atom)
      .def_readonly("holds", &vorn::Why::holds)
      .def_readonly("tree", &vorn::Why::tree);
  py::class_<PY_ANSWER_SET>(m, "AnswerSet")
      .def_readonly("number", &PY_ANSWER_SET::number)
      .def_readonly("atoms", &PY_ANSWER_SET::atoms)
      .def_readonly("rejections", &PY_ANSWER_SET::rejections)
      .def_readonly("why", &PY_ANSWER_SET::why)
      .def("__str__", [](const PY_ANSWER_SET& s) {
        py::list texts;
        for (py::handle atom : s.atoms) texts.append(py::str(atom));
        return "{" + py::str(", ").attr("join")(texts).cast<std::string>() + "}";
      });
  py::class_<vorn::GoalAnswer>(m, "GoalAnswer")
      .def_readonly("goal", &vorn::GoalAnswer::goal)
      .def_readonly("brave", &vorn::GoalAnswer::brave)
      .def_readonly("holds", &vorn::GoalAnswer::holds)
      .def_property_readonly("witness", [](const vorn::GoalAnswer& g) -> py::object {
        return g.witness.empty() ? py::object(py::none()) : atomsTuple(g.witness);
      })
      .def_readonly("witness_rejections", &vorn::GoalAnswer::witnessRejections)
      .def_readonly("witness_why", &vorn::GoalAnswer::witnessWhy)
      .def_property_readonly("instances", [](const vorn::GoalAnswer& g) { return atomsTuple(g.instances); })
      .def("__bool__", [](const vorn::GoalAnswer& g) { return g.holds; });
}

}  // namespace

PYBIND11_MODULE(vorn, m) {
  m.doc() = "Answer sets of updates of logic programs.";
  defineErrors(m);
  defineValues(m);

  py::class_<vorn::Update>(m, "Update")
      .def(py::init<>())
      .def(py::init([](const py::object& programs) { return updateOf(programs); }), py::arg("programs"))
      .def("add", [](vorn::Update& u, std::string text, std::string origin) {
             u.add(vorn::ProgramFromText(std::move(text), std::move(origin)));
           }, py::arg("text"), py::arg("origin") = "text")
      .def("add_file", [](vorn::Update& u, py::object path) { u.add(programOf(path)); }, py::arg("path"))
      .def(
          "push",
          [](vorn::Update& u, std::string text, std::string origin) {
            const vorn::Error refused = u.push(std::move(text), std::move(origin));
            if (refused.kind != vorn::Error::Kind::None) raise(refused);
          },
          py::arg("text"), py::arg("origin") = "")
      .def("__len__", [](const vorn::Update& u) { return u.programs.size(); });

  py::class_<ANSWER_SETS>(m, "AnswerSets")
      .def("__iter__", [](py::object self) { return self; })
      .def("__next__", &ANSWER_SETS::next)
      .def_property_readonly("status", &ANSWER_SETS::status)
      .def_property_readonly("goal", [](const ANSWER_SETS& s) -> py::object {
        if (!s.solve->done || !s.solve->result.goal.asked) return py::none();
        return py::cast(s.solve->result.goal);
      });

  m.def("solve", &startSolve, py::arg("update"),
        "solve(update, **options) -> iterator of AnswerSet, each as soon as it is known");
  m.def("brave", [](const py::object& programs, const std::string& goal, py::kwargs given) {
    return ask(programs, "brave", goal, given);
  }, py::arg("update"), py::arg("goal"));
  m.def("cautious", [](const py::object& programs, const std::string& goal, py::kwargs given) {
    return ask(programs, "cautious", goal, given);
  }, py::arg("update"), py::arg("goal"));
}
