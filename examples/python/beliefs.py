"""An agent's beliefs as an update: what it held first, then what it
observed. Each answer set is printed with the older rules that a newer one
overrode."""
import vorn

beliefs = vorn.Update()
beliefs.add("open(shop) :- weekday.\nweekday.\n", "beliefs")
beliefs.add("-open(shop) :- holiday.\nholiday.\n", "news")

for answer in vorn.solve(beliefs, rejections=True):
    for atom in answer.atoms:
        print(f"{atom} (negated)" if atom.negative else atom)
    for rejection in answer.rejections:
        rule = rejection.rejected
        print(f"  {rule.rule} ({rule.file}:{rule.line}) is overridden by {rejection.by[0].rule}")

# A mistake in a program is an exception that names its place.
try:
    list(vorn.solve("open(shop) :- weekday.\nweekday shop.\n"))
except vorn.ParseError as error:
    print(f"{error.file}, line {error.line}, column {error.column}:")
    print(error)
