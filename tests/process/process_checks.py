#!/usr/bin/env python3
"""Runs the built lifespan as a separate process, the way people and pipes
use it.

Usage: process_checks.py CHECK [EMULATOR] PROGRAM, where CHECK is one of
  pipe             answer each question over plain pipes once it has arrived
  terminal         the same in a pseudo-terminal, which also gets the clears
  end-of-input     the typical input cut after each answer and inside some,
                   or closed
  output-failures  standard output closed, a reader that has gone, /dev/full,
                   with the typical answers and with endless ones
  clear            the clear follows standard output, whatever the input is
  terminal-echo    control characters of a typed name shown harmlessly, on
                   a dumb terminal too
  non-blocking     input and output inherited in non-blocking mode: answered
                   prompt by prompt, ended early, read slowly; the program
                   sleeps while it waits

Each run of the program is given one generous deadline for the whole of it
(checks.RUN_SECONDS), and fails sooner where /proc shows that it has stopped
making progress (checks.Progress); that the program sleeps while it waits
is read from its state, not measured.
"""

import fcntl
import os
import pty
import selectors
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..",
                                "support"))
from checks import (PROMPTS, RUN_SECONDS, STALL_LOOK_SECONDS,  # noqa: E402
                    TYPICAL, Deadline, Progress, communicate, fail,
                    run_check, wait)

CLEAR = "\x1b[H\x1b[2J"
CLEARS_IN_A_RUN = 8
# Between two looks at a program that is asleep: any time will do, as the
# program must not run at all between them.
SECONDS_BETWEEN_LOOKS = 0.1


class Screen:
    """Collects what the program, process, writes to one file descriptor."""

    def __init__(self, fd, process):
        self.fd = fd
        self.text = ""
        self.seen = 0
        self.selector = selectors.DefaultSelector()
        self.selector.register(fd, selectors.EVENT_READ)
        # The run writing to it started a moment ago.
        self.deadline = Deadline()
        self.progress = Progress(process.pid)

    def wait_for(self, prompt):
        """Waits for prompt, with every answer before it given."""
        while True:
            found = self.text.find(prompt, self.seen)
            if found >= 0:
                self.seen = found + len(prompt)
                return
            if not self.selector.select(min(self.deadline.left(),
                                            STALL_LOOK_SECONDS)):
                self.progress.require(f"no {prompt!r}", self.deadline,
                                      "; the screen ends "
                                      f"{self.text[-200:]!r}")
                continue
            self.progress.made()
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                fail(f"output ended before {prompt!r}")
            # A terminal turns each line feed into CR LF.
            self.text += chunk.decode("utf-8", "replace").replace("\r\n", "\n")


def answer_every_question(screen, type_answer, process):
    for prompt, answer in zip(PROMPTS, TYPICAL):
        screen.wait_for(prompt)
        type_answer(answer + "\n")
    status = wait(process, "after the exit answer", screen.deadline)
    if status != 0:
        fail(f"exit status {status}")


def check_pipe(command):
    process = subprocess.Popen(command, stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, bufsize=0)

    def type_answer(text):
        process.stdin.write(text.encode())

    answer_every_question(Screen(process.stdout.fileno(), process),
                          type_answer, process)


def with_term(term):
    """This environment with TERM set to term, or without TERM for None, so
    that what a check expects of a terminal never rests on the TERM of
    whoever runs the tests (an editor's shell sets TERM=dumb)."""
    environment = {name: value for name, value in os.environ.items()
                   if name != "TERM"}
    if term is not None:
        environment["TERM"] = term
    return environment


def check_terminal(command):
    controller, terminal = pty.openpty()
    process = subprocess.Popen(command, stdin=terminal, stdout=terminal,
                               stderr=terminal, close_fds=True,
                               env=with_term("xterm"))
    os.close(terminal)
    screen = Screen(controller, process)

    def type_answer(text):
        os.write(controller, text.encode())

    answer_every_question(screen, type_answer, process)
    clears = screen.text.count(CLEAR)
    if clears != CLEARS_IN_A_RUN:
        fail(f"the terminal got {clears} clear sequences, "
             f"not {CLEARS_IN_A_RUN}")
    # Nothing else: ESC[3J, say, would erase the person's scrollback.
    if "\x1b" in screen.text.replace(CLEAR, ""):
        fail("the terminal got escape sequences other than its clears")
    os.close(controller)


def typed_lines(answers):
    return "".join(answer + "\n" for answer in answers)


def read_terminal(controller, process):
    """Everything the program wrote to a terminal, until it closed it,
    with all its input given."""
    text = b""
    deadline = Deadline()
    progress = Progress(process.pid)
    with selectors.DefaultSelector() as selector:
        selector.register(controller, selectors.EVENT_READ)
        while True:
            if not selector.select(min(deadline.left(),
                                       STALL_LOOK_SECONDS)):
                progress.require("writing to a terminal", deadline)
                continue
            try:
                chunk = os.read(controller, 4096)
            except OSError:  # Linux reports the closed end as EIO.
                break
            if not chunk:
                break
            progress.made()
            text += chunk
    os.close(controller)
    return text


def run_on_terminal(command, answers, environment=None):
    """Standard output a terminal, standard input a pipe with the answers."""
    controller, terminal = pty.openpty()
    process = subprocess.Popen(command, stdin=subprocess.PIPE,
                               stdout=terminal, env=environment)
    os.close(terminal)
    # A lone surrogate stands for a byte of no UTF-8 character.
    process.stdin.write(typed_lines(answers).encode("utf-8",
                                                    "surrogateescape"))
    process.stdin.close()
    output = read_terminal(controller, process)
    if wait(process, "on a terminal") != 0:
        fail(f"exit status {process.returncode} on a terminal")
    return output


def check_clear(command):
    dumb = with_term("dumb")
    xterm = with_term("xterm")
    unnamed = with_term(None)
    for environment, what in [(xterm, "TERM=xterm"), (unnamed, "no TERM")]:
        on_terminal = run_on_terminal(command, TYPICAL, environment)
        if (on_terminal.count(CLEAR.encode()) != CLEARS_IN_A_RUN
                or b"\f" in on_terminal):
            fail(f"output a terminal ({what}), input a pipe: not cleared "
                 f"with escapes")
    on_dumb = run_on_terminal(command, TYPICAL, dumb)
    if on_dumb.count(b"\f") != CLEARS_IN_A_RUN or b"\x1b" in on_dumb:
        fail("a dumb terminal is not cleared with form feeds")

    # Input a terminal, output a file: the file gets form feeds.
    controller, terminal = pty.openpty()
    with open(os.devnull, "wb") as errors:
        process = subprocess.Popen(command, stdin=terminal,
                                   stdout=subprocess.PIPE, stderr=errors,
                                   env=xterm)
    os.close(terminal)
    os.write(controller, typed_lines(TYPICAL).encode())
    output, _ = communicate(process, "input a terminal, output a file")
    os.close(controller)
    if output.count(b"\f") != CLEARS_IN_A_RUN or b"\x1b" in output:
        fail("input a terminal, output a file: not cleared with form feeds")


def check_terminal_echo(command):
    # Arrow keys where nothing edits the line type ESC [ D; BEL rings; 0x9B
    # alone is the 8-bit CSI. A dumb terminal, cleared with form feeds,
    # still acts on the controls it is sent.
    name = "\x1b[Dx\udc9b1m\aZ"
    for term in ("xterm", "dumb"):
        output = run_on_terminal(command, [name] + TYPICAL[1:],
                                 with_term(term))
        for shown in (b"Hi ^[[DxM-^[1m^GZ, This",
                      b"^[[DxM-^[1m^GZ, Do you eat"):
            if shown not in output:
                fail(f"TERM={term}: {shown!r} not on the terminal")
        if any(raw in output for raw in (b"\x1b[D", b"\x9b", b"\a")):
            fail(f"TERM={term}: a control character of the name reached "
                 "the terminal raw")


def set_non_blocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL)
                | os.O_NONBLOCK)


def scheduling(pid):
    """The state of process pid (its main thread) as /proc shows it, "S"
    where it sleeps until an event, and the number of times it has left
    the processor, of itself and not."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        state = stat.read().rsplit(")", 1)[1].split()[0]
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        switches = [line.split()[1] for line in status
                    if "ctxt_switches:" in line]
    return state, switches


def wait_channel(pid):
    try:
        with open(f"/proc/{pid}/wchan", encoding="ascii") as channel:
            return channel.read()
    except OSError:
        return "?"


def require_asleep(process, deadline, what):
    """The program, waiting for input or for room to write, must sleep
    until the kernel wakes it: seen in state S twice, having left the
    processor not once in between, it did not run at all in between. A
    program that spins, or that wakes on a timer to look again, is never
    seen so."""
    while deadline.left() > 0:
        if process.poll() is not None:
            fail(f"{what}: the program ended")
        looked = scheduling(process.pid)
        time.sleep(SECONDS_BETWEEN_LOOKS)
        if looked[0] == "S" and scheduling(process.pid) == looked:
            return
    fail(f"{what}: not once asleep in the run's {RUN_SECONDS:.0f} s; last "
         f"seen in state {scheduling(process.pid)[0]}, waiting in "
         f"{wait_channel(process.pid)!r}")


def answer_over_non_blocking_pipe(command, answers, pause_before):
    """Answers each prompt once it has arrived over a non-blocking pipe that
    stays open, seeing the program asleep before answer pause_before; then
    closes it."""
    read_end, write_end = os.pipe()
    set_non_blocking(read_end)
    process = subprocess.Popen(command, stdin=read_end,
                               stdout=subprocess.PIPE)
    os.close(read_end)
    screen = Screen(process.stdout.fileno(), process)
    for index, (prompt, answer) in enumerate(zip(PROMPTS, answers)):
        screen.wait_for(prompt)
        if index == pause_before:
            require_asleep(process, screen.deadline,
                           f"waiting for answer {index + 1}")
        os.write(write_end, (answer + "\n").encode())
    if len(answers) < len(PROMPTS):
        screen.wait_for(PROMPTS[len(answers)])
        require_asleep(process, screen.deadline,
                       "waiting for an answer that never comes")
    os.close(write_end)
    communicate(process, f"after {len(answers)} answers over a non-blocking "
                "pipe", deadline=screen.deadline)
    if process.returncode != 0:
        fail(f"exit status {process.returncode} over a non-blocking pipe")


def check_non_blocking(command):
    # Answered prompt by prompt, and ended before the exit answer.
    answer_over_non_blocking_pipe(command, TYPICAL, pause_before=5)
    answer_over_non_blocking_pipe(command, TYPICAL[:-1], pause_before=None)

    typed = typed_lines(TYPICAL).encode()
    expected = run(command, typed.decode()).stdout

    # Answers that arrive a moment after the program has started.
    read_end, write_end = os.pipe()
    set_non_blocking(read_end)
    process = subprocess.Popen(command, stdin=read_end,
                               stdout=subprocess.PIPE)
    os.close(read_end)
    require_asleep(process, Deadline(), "waiting for the first answer")
    os.write(write_end, typed)
    os.close(write_end)
    output, _ = communicate(process, "late answers over a non-blocking pipe")
    if output != expected:
        fail("late answers over a non-blocking pipe were not all read")

    # A slow reader of a small non-blocking pipe: many exercise retries make
    # far more output than the pipe holds.
    retries = TYPICAL[:5] + ["9"] * 200 + TYPICAL[5:]
    expected = run(command, typed_lines(retries)).stdout
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 4096)
    with os.fdopen(read_end, "rb") as reader:
        output = read_slowly(command, retries, write_end,
                             lambda process: reader.read(),
                             "a non-blocking pipe")
    if output != expected:
        fail(f"a slow reader got {len(output)} of {len(expected)} bytes")

    # A slow reader of a non-blocking terminal: a write that finds the
    # terminal's buffer nearly full writes part of its bytes, and the rest
    # must follow.
    retries = TYPICAL[:5] + ["9"] * 2000 + TYPICAL[5:]
    expected = run_on_terminal(command, retries)
    controller, terminal = pty.openpty()
    output = read_slowly(command, retries, terminal,
                         lambda process: read_terminal(controller, process),
                         "a non-blocking terminal")
    if output != expected:
        fail(f"a slow reader of a terminal got {len(output)} of "
             f"{len(expected)} bytes")


def read_slowly(command, answers, write_end, read_all, what):
    """Runs the program on answers typed ahead, its output going to
    write_end in non-blocking mode, unread until the program is seen
    asleep; then returns what read_all reads of it."""
    set_non_blocking(write_end)
    process = subprocess.Popen(command, stdin=subprocess.PIPE,
                               stdout=write_end)
    deadline = Deadline()
    os.close(write_end)
    process.stdin.write(typed_lines(answers).encode())
    process.stdin.close()
    require_asleep(process, deadline, f"writing to {what} that nobody reads")
    output = read_all(process)
    if wait(process, f"on {what}", deadline) != 0:
        fail(f"exit status {process.returncode} on {what}")
    return output


def run(command, text, **streams):
    """The whole run of the program given all of text at once."""
    streams.setdefault("stdout", subprocess.PIPE)
    streams.setdefault("stdin", subprocess.PIPE)
    given = text.encode() if streams["stdin"] is subprocess.PIPE else None
    process = subprocess.Popen(command, stderr=subprocess.PIPE, **streams)
    output, errors = communicate(process, f"given {text[:40]!r}", given)
    return subprocess.CompletedProcess(command, process.returncode, output,
                                       errors)


def closed_descriptor(fd):
    """What starts a child with descriptor fd closed. libfaketime, preloaded
    where the time is faked (as reprotest does), opens its shared memory file
    as the program starts, at the lowest free descriptor, which would fill
    the closed one; the program reads no clock, so it runs without it."""
    preloaded = os.environ.get("LD_PRELOAD", "").replace(":", " ").split()
    kept = [library for library in preloaded if "libfaketime" not in library]
    environment = None
    if len(kept) < len(preloaded):
        print(f"descriptor {fd} closed: run without libfaketime, which "
              "would take it")
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith("FAKETIME")}
        environment["LD_PRELOAD"] = " ".join(kept)
    return {"preexec_fn": lambda: os.close(fd), "env": environment}


def cut_inputs():
    """Each cut of the typical input beside the same answers with every
    missing one typed as 0, which is what the end of input must amount to."""
    # The name is text: its missing answer is an empty line.
    zeros = [""] + ["0"] * (len(TYPICAL) - 1)
    for given in range(len(TYPICAL)):
        typed = typed_lines(TYPICAL[:given])
        yield (f"after {given} answers", typed,
               typed + typed_lines(zeros[given:]))
    for index, part in [(0, "An"), (1, "19"), (7, "4"), (10, "20")]:
        typed = typed_lines(TYPICAL[:index]) + part
        yield (f"inside answer {index + 1}", typed,
               typed + "\n" + typed_lines(zeros[index + 1:]))


def parting(got, expected):
    """Where the output got parts from the one expected, for a failure's
    message: a look that the lengths alone would not give."""
    at = next((index for index, (one, other) in enumerate(zip(got, expected))
               if one != other), min(len(got), len(expected)))
    start = max(0, at - 40)
    return (f"{len(got)} bytes, not {len(expected)}; from byte {at}: "
            f"{got[start:at + 40]!r}, not {expected[start:at + 40]!r}")


def check_end_of_input(command):
    closed = run(command, "", stdin=None, **closed_descriptor(0))
    if closed.returncode != 0 or closed.stdout != run(command, "").stdout:
        fail("with standard input closed the run is not that of no input")
    for what, cut, completed in cut_inputs():
        got = run(command, cut)
        expected = run(command, completed)
        if got.returncode != 0:
            fail(f"{what}: exit status {got.returncode}")
        if got.stdout != expected.stdout:
            fail(f"{what}: output differs from the run with zeros typed: "
                 f"{parting(got.stdout, expected.stdout)}; standard error "
                 f"{got.stderr[-200:]!r}, "
                 f"with zeros {expected.stderr[-200:]!r}")
        if not got.stdout.endswith(PROMPTS[-1].encode()):
            fail(f"{what}: output does not end with the exit prompt")


def typed_answers(typed):
    """Input for one run: the answers written into a pipe in whole."""
    read_end, write_end = os.pipe()
    with os.fdopen(write_end, "wb") as writer:
        writer.write(typed.encode())
    return os.fdopen(read_end, "rb")


def endless_nines():
    """Input that never ends, as `yes 9` types it: the exercise question,
    which takes 0 to 7 only, asks again for as long as it is answered."""
    return subprocess.Popen(["yes", "9"], stdout=subprocess.PIPE).stdout


def ended(process, what):
    """The process's standard error once it has ended; a run that has not
    ended long after its output went fails the check. The time allowed is
    generous: this checks that the run ends, not how fast."""
    _, errors = communicate(process, f"{what}, its output gone")
    return subprocess.CompletedProcess(process.args, process.returncode,
                                       None, errors)


def run_to_gone_output(command, answers, what, **streams):
    with answers() as typed:
        process = subprocess.Popen(command, stdin=typed,
                                   stderr=subprocess.PIPE, **streams)
    return ended(process, what)


def run_to_reader_that_goes(command, answers, what):
    """The reader takes a few bytes and goes, as `lifespan | head -c 100`."""
    with answers() as typed:
        writer = subprocess.Popen(command, stdin=typed,
                                  stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
    reader = subprocess.Popen(["head", "-c", "100"], stdin=writer.stdout,
                              stdout=subprocess.DEVNULL)
    writer.stdout.close()
    reader.wait(RUN_SECONDS)
    return ended(writer, what)


def check_output_failures(command):
    inputs = {
        "the typical answers": lambda: typed_answers(typed_lines(TYPICAL)),
        "endless nines": endless_nines,
    }
    for given, answers in inputs.items():
        with open("/dev/full", "wb") as full:
            outcomes = {
                "standard output closed": run_to_gone_output(
                    command, answers, given, **closed_descriptor(1)),
                "/dev/full": run_to_gone_output(command, answers, given,
                                                stdout=full),
                "a reader that has gone": run_to_reader_that_goes(
                    command, answers, given),
            }
        for what, outcome in outcomes.items():
            if outcome.returncode != 0:
                fail(f"{what}, {given}: exit status {outcome.returncode}")
            if outcome.stderr:
                fail(f"{what}, {given}: wrote {outcome.stderr[:200]!r} to "
                     "standard error")


CHECKS = {
    "pipe": check_pipe,
    "terminal": check_terminal,
    "end-of-input": check_end_of_input,
    "output-failures": check_output_failures,
    "clear": check_clear,
    "terminal-echo": check_terminal_echo,
    "non-blocking": check_non_blocking,
}

if __name__ == "__main__":
    run_check(CHECKS, __doc__)
