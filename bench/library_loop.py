"""Iterates every answer set of a file through the Python module, every
atom made an object (as json_loop.py makes every atom a str); prints how
many atoms it saw."""
import pathlib
import sys

import vorn

atoms = 0
for answer in vorn.solve(pathlib.Path(sys.argv[1]), evaluator=sys.argv[2]):
    atoms += len(answer.atoms)
print(atoms)
