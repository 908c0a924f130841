"""What the checks that run the built program as its own process share: the
typical answers, the text that asks for each, the time a run is given, the
folder for the sockets of what a check starts, and how a check reports."""

import atexit
import os
import shutil
import subprocess
import sys
import time

TRANSCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                           os.pardir, "transcripts")

with open(os.path.join(TRANSCRIPTS, "typical.in"), encoding="utf-8") as typed:
    TYPICAL = typed.read().splitlines()

# What each answer waits for: the end of the text that asks for it. The
# birth-day prompt and the exit prompt have no line end.
PROMPTS = [
    "What is your name?\n",
    "in which you were born:\n",
    "which month were you born in? (1-12)\n",
    "and finally, the day please (1-31)",
    "Do you smoke? (1 for yes, 2 for no)\n",
    "exercise a week? (0-7)\n",
    "Do you eat breakfast everyday? (1 yes, 2 no)\n",
    "how stressed out are you?\n",
    "overweight?(1 yes, 2 no)\n",
    "neither/dont know)\n",
    "What is the current year?\n",
    "What is the curret month? (1-12)\n",
    "What is the current day? (1-31)\n",
    "Type 0 To Exit the program",
]


# How many times slower than natively the program may run here, at worst, on
# a busy machine: the builds that run it under an emulator (qemu, Wine) say
# so in LIFESPAN_SLOWDOWN.
SLOWDOWN = float(os.environ.get("LIFESPAN_SLOWDOWN", "1"))
# The time a whole run of the program is given, from its start to its end,
# however its answers are typed. It is generous, as it only tells a program
# that hangs from one that works: a run takes milliseconds natively.
RUN_SECONDS = 60 * SLOWDOWN


class Deadline:
    """The end of the time that one run of the program is given."""

    def __init__(self):
        self.end = time.monotonic() + RUN_SECONDS

    def left(self):
        return max(0.0, self.end - time.monotonic())


# Makes the folder for a check's sockets, and removes it once the check has
# gone, with whatever still runs marked with it.
SOCKET_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                             "socket-folder")
# The variable that marks, in their environment, the processes that a check
# starts: those still there when it has gone are ended.
SOCKETS_MARK = "LIFESPAN_SOCKETS"


def socket_folder():
    """A short folder of the check's own, outside the build tree, for the
    sockets of what it starts, whose path holds 107 bytes at most: removed
    when the check ends, and, should it be killed, by a watcher that then
    also ends every process whose environment has SOCKETS_MARK set to it."""
    made = subprocess.run([SOCKET_FOLDER], stdout=subprocess.PIPE,
                          text=True, check=False)
    folder = made.stdout.strip()
    if made.returncode != 0 or not folder:
        fail(f"{SOCKET_FOLDER} made no folder ({made.returncode})")
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    return folder


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def run_check(checks, usage):
    """Runs the check that the command line names on the command that follows
    its name: the program, after the emulator that runs it if there is one."""
    if len(sys.argv) < 3 or sys.argv[1] not in checks:
        sys.exit(usage)
    checks[sys.argv[1]](sys.argv[2:])
    print(f"{sys.argv[1]}: passed")
