"""What the checks that run the built program as its own process share: the
typical answers, the text that asks for each, the time a run is given, how
a check tells a program that has stopped making progress, the folder for
the sockets of what a check starts, and how a check reports."""

import atexit
import os
import shutil
import signal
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


# A program that makes no progress for this long has stopped: it has used
# this much processor time writing nothing, or has slept this long writing
# nothing when it had all it waits for. A whole run natively takes
# milliseconds of either.
STALL_SECONDS = 10 * SLOWDOWN
# Between two looks at a program that may have stopped.
STALL_LOOK_SECONDS = 0.5
TICKS_A_SECOND = os.sysconf("SC_CLK_TCK")


def _read(path):
    try:
        with open(path, "rb") as opened:
            return opened.read()
    except OSError:  # The process has gone, or is not ours to read.
        return b""


def _stat(path):
    """The fields of a /proc stat file after the command's name: the state
    first."""
    return _read(path).rsplit(b")", 1)[-1].split()


def _environment(pid, name):
    prefix = name.encode() + b"="
    for entry in _read(f"/proc/{pid}/environ").split(b"\0"):
        if entry.startswith(prefix):
            return entry[len(prefix):]
    return None


class Progress:
    """Tells when a program has stopped making progress, from what /proc
    shows of it and of every process it started, never from the clock
    alone: a busy machine slows a program down, but neither makes it use
    the processor for nothing nor keeps it asleep while it has work. Under
    Wine, it is asleep only while every process of its Wine folder is (its
    server and services, and any other program there)."""

    def __init__(self, pid):
        self.pid = pid
        # Found once a process of the program runs Wine.
        self.wine_prefix = None
        # The processor ticks each process of the program has used, by its
        # id and start time (which tells it from a later one of the same
        # id), the ended ones kept; and whether each process belongs to the
        # Wine folder.
        self.used = {}
        self.of_wine = {}
        self.started = {}
        _WATCHED.append(self)
        self.made()

    def made(self):
        """The check saw the program make progress: it wrote. The next look
        counts from there."""
        self.progressed = True

    def _look(self):
        """The ticks used so far; notes whether every thread now sleeps."""
        stats = {}
        for name in os.listdir("/proc"):
            fields = _stat(f"/proc/{name}/stat") if name.isdigit() else []
            if len(fields) > 20:
                stats[int(name)] = fields
        children = {}
        for pid, fields in stats.items():
            children.setdefault(int(fields[1]), []).append(pid)
        involved = [self.pid] if self.pid in stats else []
        for pid in involved:
            involved.extend(children.get(pid, []))
            if self.wine_prefix is None:
                self.wine_prefix = _environment(pid, "WINEPREFIX")
        self.started = {pid: stats[pid][19] for pid in involved}
        for pid in involved:
            fields = stats[pid]
            self.used[(pid, fields[19])] = int(fields[11]) + int(fields[12])
        if self.wine_prefix is not None:
            for pid, fields in stats.items():
                key = (pid, fields[19])
                if key not in self.of_wine:
                    self.of_wine[key] = _environment(
                        pid, "WINEPREFIX") == self.wine_prefix
                if self.of_wine[key] and pid not in self.started:
                    involved.append(pid)
        self.asleep = True
        for pid in involved:
            try:
                threads = os.listdir(f"/proc/{pid}/task")
            except OSError:
                continue
            for thread in threads:
                state = _stat(f"/proc/{pid}/task/{thread}/stat")[:1]
                if state not in ([b"S"], [b"Z"], []):
                    self.asleep = False
        return sum(self.used.values())

    def stalled(self):
        """Why the program has stopped, or None while it may be working.
        Called at each look that saw no progress, with all that the program
        waits for given to it."""
        ticks = self._look()
        if self.progressed:
            self.progressed = False
            self.ticks_at_progress = self.ticks_asleep = ticks
            self.asleep_since = time.monotonic()
        used = (ticks - self.ticks_at_progress) / TICKS_A_SECOND
        if used >= STALL_SECONDS:
            return (f"the program has used {used:.0f} s of processor time "
                    "since it last wrote anything: it loops")
        # Wine's server and services wake now and then, a tick every few
        # seconds: a sleep so light is still sleep.
        slept = time.monotonic() - self.asleep_since
        woke = ticks - self.ticks_asleep > 1 + slept * TICKS_A_SECOND / 50
        if not self.asleep or woke:
            self.asleep_since = time.monotonic()
            self.ticks_asleep = ticks
        elif slept >= STALL_SECONDS:
            return (f"the program has slept {slept:.0f} s since it last "
                    "wrote anything, with all it waits for given")
        return None

    def require(self, what, deadline, shown=""):
        """Fails the check, saying what it waited for, why it gave up and
        what the program had shown, where the program has stopped making
        progress or its deadline has passed."""
        stalled = self.stalled()
        if deadline.left() <= 0:
            stalled = f"not done within the run's {RUN_SECONDS:.0f} s"
        if stalled:
            fail(f"{what}: {stalled}{shown}")

    def end(self):
        """Ends the program and every process it started, as last seen."""
        for pid, started in self.started.items():
            if _stat(f"/proc/{pid}/stat")[19:20] == [started]:
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass


# The programs being watched, which a check that fails ends.
_WATCHED = []


def _watch(process, what, deadline, step):
    """What step returns once it returns in time, step being given at most a
    look's time each call and raising subprocess.TimeoutExpired after it."""
    deadline = deadline or Deadline()
    progress = Progress(process.pid)
    while True:
        try:
            return step(min(deadline.left(), STALL_LOOK_SECONDS))
        except subprocess.TimeoutExpired:
            progress.require(what, deadline)


def communicate(process, what, text=None, deadline=None):
    """What process wrote to the pipes it was given, once it has ended, given
    text: a check that it ends, which fails, saying so, once the process has
    stopped making progress or its run's time is up."""
    unsent = [text]

    def step(seconds):
        given, unsent[0] = unsent[0], None  # Whatever of it the pipe took.
        return process.communicate(given, timeout=seconds)
    return _watch(process, what, deadline, step)


def wait(process, what, deadline=None):
    """The exit status of process, as communicate() waits for it, where the
    check has no pipe of its own to read or write."""
    return _watch(process, what, deadline,
                  lambda seconds: process.wait(timeout=seconds))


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
    for progress in _WATCHED:
        progress.end()
    sys.exit(1)


def run_check(checks, usage):
    """Runs the check that the command line names on the command that follows
    its name: the program, after the emulator that runs it if there is one."""
    if len(sys.argv) < 3 or sys.argv[1] not in checks:
        sys.exit(usage)
    checks[sys.argv[1]](sys.argv[2:])
    print(f"{sys.argv[1]}: passed")
