"""The yardstick of the module: the command line's -json on standard input,
each line read with json.loads; prints how many atoms it saw."""
import json
import sys

atoms = 0
for line in sys.stdin:
    atoms += len(json.loads(line).get("atoms", ()))
print(atoms)
