"""The Python module: the command line's answers as objects, as they
arrive; errors as exceptions with their places; goals and why-trees;
Ctrl-C; two threads."""
import json
import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import textwrap
import threading
import unittest

import vorn

VORN = os.environ["VORN"]
EVAL = os.environ["VORN_EVAL"]
EXAMPLES = pathlib.Path(os.environ["VORN_EXAMPLES"])


def command_line(path, *options):
    """The command line's answer sets, each a frozenset of atom texts."""
    out = subprocess.run([VORN, "-silent", "-json", "-p=" + EVAL, *options, str(path)],
                         capture_output=True, text=True, check=False).stdout
    answers = [json.loads(line) for line in out.splitlines()]
    return sorted(sorted(a["atoms"]) for a in answers if a["type"] == "answer")


def module(update, **options):
    return sorted(sorted(str(atom) for atom in answer.atoms)
                  for answer in vorn.solve(update, evaluator=EVAL, **options))


def fake_evaluator(folder, body):
    """An evaluator that records the program file it was given, then runs body."""
    path = os.path.join(folder, "fake")
    with open(path, "w") as script:
        script.write(f"#!/bin/sh\necho \"$1\" > '{folder}/args'\necho $$ > '{folder}/pid'\n{body}\n")
    os.chmod(path, 0o755)
    return path


def gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().split(") ")[1][0] == "Z"
    except FileNotFoundError:
        return True


class Answers(unittest.TestCase):
    def test_every_example_gives_the_command_lines_answer_sets(self):
        for path in sorted(EXAMPLES.glob("*.upd")):
            for flags in ({}, {"minimal": True}, {"strict": True}):
                with self.subTest(example=path.name, **flags):
                    expected = command_line(path, *(["-min"] if "minimal" in flags else
                                                   ["-strict"] if "strict" in flags else []))
                    self.assertEqual(module(path, **flags), expected)

    def test_texts_paths_and_updates_make_one_sequence(self):
        update = vorn.Update()
        update.add("a. b :- not c.", "base")
        update.add("-a :- b.", "change")
        self.assertEqual(module(update), [["-a", "b"]])
        self.assertEqual(module(["a. b :- not c.", "-a :- b."]), [["-a", "b"]])
        self.assertEqual(module(EXAMPLES / "overview.upd"), command_line(EXAMPLES / "overview.upd"))

    def test_atoms_are_small_immutable_values(self):
        [answer] = vorn.solve('p(ann, 3, "x, y"). -q(1).', evaluator=EVAL)
        atoms = {atom.name: atom for atom in answer.atoms}
        p, q = atoms["p"], atoms["q"]
        self.assertEqual(str(p), 'p(ann,3,"x, y")')
        self.assertEqual(p.args, ("ann", 3, "x, y"))
        self.assertTrue(q.negative)
        self.assertFalse(p.negative)
        self.assertEqual(q, vorn.Atom("-q(1)"))
        self.assertEqual(len({q, vorn.Atom("-q(1)")}), 1)
        with self.assertRaises(AttributeError):
            p.name = "r"

    def test_rejections_and_why_trees_are_objects(self):
        [answer] = vorn.solve(EXAMPLES / "overview.upd", evaluator=EVAL, rejections=True, why=["a"])
        [rejection] = answer.rejections
        self.assertEqual((rejection.rejected.rule, rejection.rejected.line, rejection.rejected.program), ("a.", 7, 1))
        self.assertEqual(rejection.by[0].rule, "-a :- b.")
        [why] = answer.why
        self.assertEqual((why.atom, why.holds), ("a", False))
        self.assertTrue(why.tree)

    def test_goals_answer_with_witness_and_instances(self):
        goal = vorn.brave(EXAMPLES / "club_policy.upd", "may(bob,read)", evaluator=EVAL, why=["may(bob,read)"])
        self.assertTrue(goal)
        self.assertIn(vorn.Atom("may(bob,read)"), goal.witness)
        self.assertEqual(goal.witness_why[0].tree[0].instance.rule, "may(bob,read) :- appealed(bob).")
        goal = vorn.cautious(EXAMPLES / "access_policy.upd", "may(X,read)", evaluator=EVAL)
        self.assertEqual([str(atom) for atom in goal.instances], ["may(ann,read)"])

    def test_vorn_eval_is_found_beside_the_module(self):
        self.assertEqual(sorted(sorted(str(a) for a in s.atoms) for s in vorn.solve("a.")), [["a"]])


class Errors(unittest.TestCase):
    def test_errors_are_exceptions_with_their_place(self):
        cases = [
            ("a.\nb c.\n", vorn.ParseError, ("text", 2, 3)),
            ("p(X) :- not q(X).\n", vorn.ParseError, ("text", 1, None)),
            (pathlib.Path("/nonexistent/x.upd"), vorn.InputError, ("/nonexistent/x.upd", 0, None)),
        ]
        for program, kind, place in cases:
            with self.subTest(program=str(program)):
                with self.assertRaises(kind) as raised:
                    list(vorn.solve(program, evaluator=EVAL))
                self.assertIsInstance(raised.exception, vorn.Error)
                error = raised.exception
                self.assertEqual((error.file, error.line, error.column), place)
                self.assertEqual(error.exit_status, 1)
        with self.assertRaises(vorn.ParseError) as raised:
            list(vorn.solve("a.\nb c.\n"))
        self.assertEqual(str(raised.exception), "text: line 2: parse error.\n"
                         "  column 3: 'c' where ':-', '.' or '(' would fit\nAborting due to parser errors.")
        with self.assertRaises(TypeError):
            vorn.solve("a.", no_such_option=True)

    def test_a_bad_push_is_refused_and_leaves_the_update(self):
        update = vorn.Update("a. b :- not c.")
        update.push("-a :- b.")
        with self.assertRaises(vorn.ParseError) as raised:
            update.push("c.\nd e.")
        self.assertEqual((raised.exception.file, raised.exception.line, raised.exception.column), ("push 3", 2, 3))
        self.assertEqual(len(update), 2)
        sets = [sorted(str(a) for a in s.atoms) for s in vorn.solve(update, evaluator=EVAL)]
        self.assertEqual(sets, [["-a", "b"]])


class Runs(unittest.TestCase):
    def test_the_first_answer_set_arrives_while_the_evaluator_runs(self):
        with tempfile.TemporaryDirectory() as folder:
            go = os.path.join(folder, "go")
            os.mkfifo(go)
            fake = fake_evaluator(folder, f"echo '{{b, -a}}'; timeout 20 cat '{go}' > /dev/null; "
                                          f"touch '{folder}/released'; echo '{{b}}'")
            released = []
            for _ in vorn.solve("{a. b :- not c.} {-a :- b.}", evaluator=fake):
                released.append(os.path.exists(os.path.join(folder, "released")))
                if len(released) == 1:
                    with open(go, "w"):
                        pass
            self.assertEqual(released, [False, True])

    def test_leaving_the_loop_ends_the_run(self):
        with tempfile.TemporaryDirectory() as folder:
            fake = fake_evaluator(folder, "echo '{b, -a}'; exec sleep 600")
            answers = vorn.solve("{a. b :- not c.} {-a :- b.}", evaluator=fake)
            next(answers)
            del answers
            program = pathlib.Path(folder, "args").read_text().strip()
            self.assertFalse(os.path.exists(program))
            self.assertTrue(gone(int(pathlib.Path(folder, "pid").read_text())))

    def test_ctrl_c_stops_the_run_cleanly(self):
        with tempfile.TemporaryDirectory() as folder:
            fake = fake_evaluator(folder, "echo '{b, -a}'; exec sleep 600")
            script = textwrap.dedent(f"""
                import sys, vorn
                try:
                    for answer in vorn.solve("{{a. b :- not c.}} {{-a :- b.}}", evaluator={fake!r}):
                        print("answer", flush=True)
                except KeyboardInterrupt:
                    print("interrupted", flush=True)
                """)
            child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True)
            self.assertEqual(child.stdout.readline(), "answer\n")
            child.send_signal(signal.SIGINT)
            out, _ = child.communicate(timeout=30)
            self.assertEqual(out, "interrupted\n")
            self.assertEqual(child.returncode, 0)
            program = pathlib.Path(folder, "args").read_text().strip()
            self.assertFalse(os.path.exists(os.path.dirname(program)))
            self.assertTrue(gone(int(pathlib.Path(folder, "pid").read_text())))

    def test_two_threads_solve_at_once(self):
        names = ["access_policy.upd", "levels.upd"]
        alone = [command_line(EXAMPLES / name, "-min") for name in names]
        together = [None] * len(names)

        def run(i):
            together[i] = module(EXAMPLES / names[i], minimal=True)

        threads = [threading.Thread(target=run, args=(i,)) for i in range(len(names))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(together, alone)

    def test_count_and_status(self):
        answers = vorn.solve(EXAMPLES / "pruned.upd", evaluator=EVAL, count=2)
        self.assertIsNone(answers.status)
        self.assertEqual(len(list(answers)), 2)
        self.assertEqual(answers.status, "count")


if __name__ == "__main__":
    unittest.main()
