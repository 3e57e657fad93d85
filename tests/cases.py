"""What an end-to-end case says: the registry before the run, and what the user must see."""
from dataclasses import dataclass, field

# Low byte of the exit status that Wine reports for Qt's fail-fast end (STATUS_FAIL_FAST_EXCEPTION,
# 0xC0000602): the status itself does not fit in a Unix exit code.
FAIL_FAST = 0x02


class Absent:
    def __repr__(self):
        return "Absent"


ABSENT = Absent()


@dataclass
class Value:
    """A registry value of any type: `data` is a str for the string types, bytes or int otherwise."""
    type: str
    data: object


@dataclass
class Case:
    name: str
    program: str
    # The value the program reads: a str is stored as REG_SZ; ABSENT leaves it out.
    value: object = ABSENT
    # False: the product key does not exist before the run.
    key: bool = True
    # Values stored beside the one the program reads.
    others: dict = field(default_factory=dict)
    # Store the key in the 32-bit view only (the uninstaller's key under Wow6432Node).
    view32: bool = False
    # Windows paths where a copy of the recorder is put; relative ones are taken from CWD.
    files: list = field(default_factory=list)
    args: list = field(default_factory=list)
    env: dict = field(default_factory=dict)
    # Standard error, line by line, exactly.
    stderr: list = field(default_factory=list)
    # The files handed to ShellExecuteW, in order.
    shell: list = field(default_factory=list)
    # The module paths of the recorders that started, in any order.
    started: list = field(default_factory=list)
    exit: int = 0
    # How many copies of the program run at once.
    instances: int = 1
