"""Update.push against fresh runs: after every push, the module's answer
sets with their rejections, minimal and strict minimal sets and goal
verdicts are those of the command line run on the whole sequence so far."""
import concurrent.futures
import json
import os
import pathlib
import random
import subprocess
import tempfile
import unittest

import vorn

VORN = os.environ["VORN"]
EVAL = os.environ["VORN_EVAL"]

PLAIN = ["a", "b", "c", "d"]
# Spelled like the rewriting's own rejection and level atoms and its fact.
CLASHING = ["a", "b", "rej_P0_R0", "rej_P1_R1", "a_P1", "b_P0", "is_true"]


def literal(pick, names, strong=True):
    return ("-" if strong and pick.randrange(3) == 0 else "") + pick.choice(names)


def complement(atom):
    return atom[1:] if atom.startswith("-") else "-" + atom


def rules(pick, names):
    """One level: one to three rules, each with up to two body literals,
    strongly and by default negated at random."""
    level = []
    for _ in range(1 + pick.randrange(3)):
        body = [("not " if pick.randrange(2) else "") + literal(pick, names) for _ in range(pick.randrange(3))]
        level.append(literal(pick, names) + (" :- " + ", ".join(body) if body else "") + ".")
    return " ".join(level)


def conflicts(pick):
    """Facts, then a level whose pairs of rules override them in turn."""
    facts, levels = [], []
    for _ in range(1 + pick.randrange(2)):
        level = [literal(pick, PLAIN) for _ in range(1 + pick.randrange(2))]
        facts += level
        levels.append(" ".join(fact + "." for fact in level))
    pairs = []
    for _ in range(1 + pick.randrange(2)):
        x, y = complement(pick.choice(facts)), complement(pick.choice(facts))
        pairs.append(f"{x} :- not {y}. {y} :- not {x}.")
    return levels + [" ".join(pairs)]


def first_order(pick):
    """Predicates over 1 and 2, with rules over a variable or a constant."""
    levels = ["p(1). p(2). q(X) :- p(X), not r(X)."]
    for _ in range(1 + pick.randrange(2)):
        level = []
        for _ in range(1 + pick.randrange(3)):
            term = "X" if pick.randrange(2) else pick.choice("12")
            body = ("not " if pick.randrange(2) else "") + f"{pick.choice('pqrs')}({term})"
            level.append(f"{pick.choice(['p', '-p', 'q', '-q', 'r'])}({term}) :- {body}"
                         + (", p(X)." if term == "X" else "."))
        level.append(f"s({pick.choice('12')}) :- not r({pick.choice('12')}).")
        levels.append(" ".join(level))
    return levels


def nested_rejections(pick):
    """Two older facts; a newer choice whose one side rejects both, the
    other only one: the second's rejections are a strict part of the
    first's, so only the second is minimal."""
    x, y = (literal(pick, [name]) for name in pick.sample(["a", "b"], 2))
    c, d = pick.sample(["c", "d"], 2)
    return [f"{x}. {y}.", f"{complement(x)} :- {c}. {complement(y)} :- {c}. {c} :- not {d}. {d} :- not {c}. "
                          f"{complement(x)} :- {d}."]


def with_constraint(pick, levels):
    return levels[:-1] + [levels[-1] + f" :- {literal(pick, PLAIN)}, not {literal(pick, PLAIN)}."]


def with_tie(levels):
    return levels[:-1] + [levels[-1] + " e :- not f. f :- not e."]


KINDS = {
    "propositional": lambda pick: [rules(pick, PLAIN) for _ in range(2 + pick.randrange(2))],
    "conflicts": conflicts,
    "first-order": first_order,
    "constraints": lambda pick: with_constraint(pick, [rules(pick, PLAIN) for _ in range(2 + pick.randrange(2))]),
    "name clashes": lambda pick: [rules(pick, CLASHING) for _ in range(2 + pick.randrange(2))],
    # Heads of one level never meet the other's: nothing to reject.
    "no rejection": lambda pick: [rules(pick, ["a", "b"]), rules(pick, ["c", "d"])],
    "no answer set": lambda pick: [rules(pick, PLAIN), rules(pick, PLAIN), ":- not a. :- a."],
    "ties": lambda pick: with_tie(conflicts(pick)),
    "nested rejections": nested_rejections,
}
# A long sequence that keeps answer sets: no update of it is contradictory
# for good.
LASTING = ["propositional", "conflicts", "first-order", "ties", "nested rejections"]


def sequence(kinds, steps, seed):
    """`steps` programs: updates of `kinds`, picked in turn at random, one
    after the other."""
    pick = random.Random(seed)
    programs = []
    while len(programs) < steps:
        programs += KINDS[pick.choice(kinds)](pick)
    return programs[:steps]


# A rejection as (rejected, the rejecting ones), each instance by its rule,
# program and place in it: the files' names and lines differ between the runs.
def explained(line):
    def instance(i):
        return i["rule"], i["program"], i["rule_index"]
    return frozenset((instance(r), frozenset(map(instance, r["by"]))) for r in line.get("explanation", []))


def rejected(answer):
    def instance(i):
        return i.rule, i.program, i.rule_index
    return frozenset((instance(r.rejected), frozenset(map(instance, r.by))) for r in answer.rejections)


def fresh(path, programs, *options):
    """The command line on the whole sequence: its answer sets as a set of
    (atom texts, rejections), and its goal line if it asked one."""
    path.write_text("".join("{" + program + "}\n" for program in programs))
    run = subprocess.run([VORN, "-silent", "-json", "-p=" + EVAL, *options, str(path)],
                         capture_output=True, text=True, check=False)
    assert run.returncode == 0, (options, run.stderr)
    lines = [json.loads(line) for line in run.stdout.splitlines()]
    sets = {(frozenset(line["atoms"]), explained(line)) for line in lines if line["type"] == "answer"}
    goals = [line for line in lines if line["type"] == "goal"]
    return sets, goals[0] if goals else None


def pushed(update, **options):
    return {(frozenset(str(atom) for atom in answer.atoms), rejected(answer))
            for answer in vorn.solve(update, evaluator=EVAL, **options)}


SELECTIONS = {"answer sets": ("-explain",), "minimal": ("-min",), "strict": ("-strict",)}
GOALS = [(selection, mode, atom) for selection in ("answer sets", "minimal")
         for mode, atom in (("brave", "a"), ("cautious", "b"))]


class PushedAgainstFresh(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.runs = concurrent.futures.ThreadPoolExecutor(max_workers=4)

    @classmethod
    def tearDownClass(cls):
        cls.runs.shutdown()

    def fresh_runs(self, folder, programs):
        """Every selection's sets and every goal's line, the runs at once,
        each on a file of its own."""
        options = list(SELECTIONS.values()) + [
            (*SELECTIONS[selection], f"-F{mode[0].upper()}={atom}") for selection, mode, atom in GOALS]
        out = list(self.runs.map(lambda i: fresh(pathlib.Path(folder, str(i)), programs, *options[i]),
                                 range(len(options))))
        return dict(zip(SELECTIONS, (sets for sets, _ in out))), [line for _, line in out[len(SELECTIONS):]]

    def check(self, kinds, steps, seed):
        programs = sequence(kinds, steps, seed)
        update = vorn.Update(programs[0])
        with tempfile.TemporaryDirectory() as folder:
            for step in range(1, steps + 1):
                if step > 1:
                    update.push(programs[step - 1])
                with self.subTest(kinds=kinds, seed=seed, step=step, program=programs[step - 1]):
                    sets, goal_lines = self.fresh_runs(folder, programs[:step])
                    self.assertEqual(pushed(update, rejections=True), sets["answer sets"])
                    self.assertEqual(pushed(update, minimal=True), sets["minimal"])
                    self.assertEqual(pushed(update, strict=True), sets["strict"])
                    for (selection, mode, atom), line in zip(GOALS, goal_lines):
                        goal = getattr(vorn, mode)(update, atom, evaluator=EVAL, minimal=selection == "minimal")
                        self.assertEqual(bool(goal), line["holds"], (selection, mode))
                        # Either run may decide on another of the sets.
                        if goal.witness is not None:
                            self.assertIn(frozenset(str(a) for a in goal.witness), {atoms for atoms, _ in sets[selection]})

    def test_every_kind_step_by_step(self):
        for seed, kind in enumerate(KINDS):
            self.check([kind], 6, seed)

    def test_a_long_sequence(self):
        self.check(LASTING, 50, 1)


if __name__ == "__main__":
    unittest.main()
