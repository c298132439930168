"""Answer sets of updates of logic programs."""
import os
from typing import Iterator, Optional, Sequence, Tuple, Union

# A number as int, a constant or a string (without its quotes) as str, a
# function term as an Atom of its name and arguments.
Arg = Union[int, str, "Atom"]

class Error(Exception):
    file: Optional[str]
    line: Optional[int]
    column: Optional[int]
    exit_status: int

class ParseError(Error): ...
class InputError(Error): ...
class EvaluationError(Error): ...
class OptionsError(Error): ...

class Atom:
    def __init__(self, text: str) -> None: ...
    @property
    def name(self) -> str: ...
    @property
    def args(self) -> Tuple[Arg, ...]: ...
    @property
    def negative(self) -> bool: ...
    def __hash__(self) -> int: ...

class RuleInstance:
    rule: str
    file: str
    line: int
    program: int
    rule_index: int

class Rejection:
    rejected: RuleInstance
    by: Sequence[RuleInstance]

class WhyNode:
    kind: str
    @property
    def instance(self) -> Optional[RuleInstance]: ...
    text: str
    others: int
    below: Sequence["WhyNode"]

class Why:
    atom: str
    holds: bool
    tree: Sequence[WhyNode]

class AnswerSet:
    number: int
    @property
    def atoms(self) -> Tuple[Atom, ...]: ...
    rejections: Sequence[Rejection]
    why: Sequence[Why]

class GoalAnswer:
    goal: str
    brave: bool
    holds: bool
    @property
    def witness(self) -> Optional[Tuple[Atom, ...]]: ...
    witness_rejections: Sequence[Rejection]
    witness_why: Sequence[Why]
    @property
    def instances(self) -> Tuple[Atom, ...]: ...
    def __bool__(self) -> bool: ...

Program = Union[str, os.PathLike]

class Update:
    def __init__(self, programs: Union[Program, Sequence[Program]] = ...) -> None: ...
    def add(self, text: str, origin: str = "text") -> None: ...
    def add_file(self, path: os.PathLike) -> None: ...
    # One more program, checked against those before it as vorn -live
    # checks a push; a bad one raises ParseError (its place counted within
    # the text, named origin, "push N" when empty) and is not added.
    def push(self, text: str, origin: str = "") -> None: ...
    def __len__(self) -> int: ...

class AnswerSets(Iterator[AnswerSet]):
    def __next__(self) -> AnswerSet: ...
    # "complete", "count", "time_limit", "stopped" once the last set is out
    @property
    def status(self) -> Optional[str]: ...
    @property
    def goal(self) -> Optional[GoalAnswer]: ...

Programs = Union[Update, Program, Sequence[Program]]

def solve(update: Programs, *, evaluator: str = ..., evaluator_options: str = ..., type: str = ...,
          minimal: bool = ..., strict: bool = ..., brave: str = ..., cautious: str = ...,
          count: int = ..., time_limit: int = ..., show: Sequence[str] = ..., jobs: int = ...,
          rejections: bool = ..., why: Sequence[str] = ..., extra: Sequence[str] = ...) -> AnswerSets: ...
def brave(update: Programs, goal: str, **options: object) -> GoalAnswer: ...
def cautious(update: Programs, goal: str, **options: object) -> GoalAnswer: ...
