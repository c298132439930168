#!/usr/bin/env python3
"""Reads vorn's -json output on standard input with a real JSON parser and
writes the text that vorn prints for the same run, built from the objects'
fields alone. Every line must be one JSON object, and a summary of a
run that ended as asked (complete, or after "-n=") must end the output; what is wrong is named on standard error
with status 1. With --summary any end will do, and a last line
"@summary" lists the summary's members but "seconds", as name=value."""
import json
import sys


def fail(message):
    sys.stderr.write(message + "\n")
    sys.exit(1)


def position(instance):
    return "(%s:%d, program %d, rule %d)" % (
        instance["file"], instance["line"], instance["program"], instance["rule_index"])


def explanation_lines(explanation):
    lines = []
    for rejected in explanation:
        head = "  rejected  %s  %s" % (rejected["rule"], position(rejected))
        if not rejected["by"]:
            lines.append(head)
            continue
        indent = " " * (len(head) + 2)
        for i, by in enumerate(rejected["by"]):
            lines.append((head + "  " if i == 0 else indent) + "by  %s  %s" % (by["rule"], position(by)))
    return lines


def why_node_text(node):
    kind = node["kind"]
    if kind in ("derived", "instance"):
        line = "%s  %s" % (node["rule"], position(node))
        others = node.get("others", 0)
        if others:
            line += "  and %d other derivation%s" % (others, "" if others == 1 else "s")
        return line
    if kind == "rejected_by":
        return "rejected by  %s  %s" % (node["rule"], position(node)) if "rule" in node else "rejected"
    forms = {"as_above": "%s  as above", "underived": "%s holds, but no derivation was found",
             "absent": "%s does not hold", "present": "%s holds", "true": "%s is true", "false": "%s is false",
             "no_instance": "no instance of %s holds", "body_holds": "its body holds and it is in force",
             "no_rule": "no rule has the head %s", "nearest": "did you mean %s?"}
    if kind not in forms:
        fail("a why node of kind %r" % kind)
    return forms[kind] % node["text"] if "%s" in forms[kind] else forms[kind]


def why_lines(item):
    lines = ["why  %s  %s" % (item["atom"], "holds" if item["holds"] else "does not hold")]

    def walk(nodes, depth):
        for node in nodes:
            lines.append("  " * (depth + 1) + why_node_text(node))
            walk(node.get("below", []), depth + 1)

    walk(item["tree"], 0)
    return lines


def answer_set(atoms):
    if not all(isinstance(atom, str) for atom in atoms):
        fail("an atom that is not a string: %r" % atoms)
    return "{" + ", ".join(atoms) + "}"


def main():
    text, answers, summary = [], 0, None
    for number, line in enumerate(sys.stdin.buffer.read().decode("utf-8").split("\n")[:-1], 1):
        if summary is not None:
            fail("line %d follows the summary" % number)
        try:
            item = json.loads(line)
        except ValueError as error:
            fail("line %d is not JSON: %s: %r" % (number, error, line))
        kind = item.get("type")
        if kind == "answer":
            answers += 1
            if not isinstance(item["number"], int) or item["number"] < 1:
                fail("line %d: no candidate number" % number)
            text.append(answer_set(item["atoms"]))
            text += explanation_lines(item.get("explanation", []))
        elif kind == "goal":
            if item["mode"] not in ("brave", "cautious"):
                fail("line %d: mode %r" % (number, item["mode"]))
            text.append("true." if item["holds"] else "false.")
            if "instances" in item:
                text.append(answer_set(item["instances"]))
            elif "witness" in item:
                text.append(answer_set(item["witness"]))
                text += explanation_lines(item.get("explanation", []))
        elif kind == "why":
            if "number" not in item and item.get("witness") is not True:
                fail("line %d: a why of neither an answer set nor the witness" % number)
            text += why_lines(item)
        elif kind == "summary":
            summary = item
        else:
            fail("line %d: unknown type %r" % (number, kind))
    if summary is None:
        fail("no summary")
    if not isinstance(summary["seconds"], (int, float)) or summary["seconds"] < 0:
        fail("seconds: %r" % summary["seconds"])
    if answers and summary["answer_sets"] != answers:
        fail("%d answer sets, the summary says %d" % (answers, summary["answer_sets"]))
    if "--summary" in sys.argv:
        members = " ".join("%s=%s" % (k, v) for k, v in sorted(summary.items()) if k not in ("type", "seconds"))
        sys.stdout.write("".join(line + "\n" for line in text) + "@summary " + members + "\n")
        return
    if summary["status"] != 0 or summary["end"] not in ("complete", "count") or "message" in summary:
        fail("not a complete run: %r" % summary)
    sys.stdout.write("".join(line + "\n" for line in text))


main()
