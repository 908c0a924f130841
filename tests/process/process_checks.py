#!/usr/bin/env python3
"""Runs the built lifespan as a separate process, the way people and pipes use it.

Usage: process_checks.py CHECK PROGRAM, where CHECK is one of
  pipe             answer each question over plain pipes once it has arrived
  terminal         the same in a pseudo-terminal, which also gets the clears
  end-of-input     the typical input cut after each answer and inside some
  output-failures  standard output closed, a reader that has gone, /dev/full
"""

import os
import pty
import selectors
import subprocess
import sys
import time

TYPICAL = ["Ann", "1980", "3", "15", "2", "3", "1", "4", "2", "2", "2004",
           "1", "17", "0"]

# What each answer waits for: the end of the text that asks for it.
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

CLEAR = "\x1b[H\x1b[2J\x1b[3J"
CLEARS_IN_A_RUN = 8
SECONDS_PER_QUESTION = 5


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


class Screen:
    """Collects what the program writes to one file descriptor."""

    def __init__(self, fd):
        self.fd = fd
        self.text = ""
        self.seen = 0
        self.selector = selectors.DefaultSelector()
        self.selector.register(fd, selectors.EVENT_READ)

    def wait_for(self, prompt):
        deadline = time.monotonic() + SECONDS_PER_QUESTION
        while True:
            found = self.text.find(prompt, self.seen)
            if found >= 0:
                self.seen = found + len(prompt)
                return
            left = deadline - time.monotonic()
            if left <= 0 or not self.selector.select(left):
                fail(f"no {prompt!r} within {SECONDS_PER_QUESTION} s; "
                     f"the screen ends {self.text[-200:]!r}")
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
    try:
        status = process.wait(SECONDS_PER_QUESTION)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("the program did not end after the exit answer")
    if status != 0:
        fail(f"exit status {status}")


def check_pipe(program):
    process = subprocess.Popen([program], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, bufsize=0)

    def type_answer(text):
        process.stdin.write(text.encode())

    answer_every_question(Screen(process.stdout.fileno()), type_answer,
                          process)


def check_terminal(program):
    controller, terminal = pty.openpty()
    process = subprocess.Popen([program], stdin=terminal, stdout=terminal,
                               stderr=terminal, close_fds=True)
    os.close(terminal)
    screen = Screen(controller)

    def type_answer(text):
        os.write(controller, text.encode())

    answer_every_question(screen, type_answer, process)
    clears = screen.text.count(CLEAR)
    if clears != CLEARS_IN_A_RUN:
        fail(f"the terminal got {clears} clear sequences, "
             f"not {CLEARS_IN_A_RUN}")
    os.close(controller)


def run(program, text, **streams):
    streams.setdefault("stdout", subprocess.PIPE)
    if streams.get("stdin", subprocess.PIPE) is subprocess.PIPE:
        streams["input"] = text.encode()
    return subprocess.run([program], timeout=10, stderr=subprocess.PIPE,
                          **streams)


def cut_inputs():
    """Each cut of the typical input beside the same answers with every
    missing one typed as 0, which is what the end of input must amount to."""
    def lines(answers):
        return "".join(answer + "\n" for answer in answers)

    # The name is text: its missing answer is an empty line.
    zeros = [""] + ["0"] * (len(TYPICAL) - 1)
    for given in range(len(TYPICAL)):
        typed = lines(TYPICAL[:given])
        yield f"after {given} answers", typed, typed + lines(zeros[given:])
    for index, part in [(0, "An"), (1, "19"), (7, "4"), (10, "20")]:
        typed = lines(TYPICAL[:index]) + part
        yield (f"inside answer {index + 1}", typed,
               typed + "\n" + lines(zeros[index + 1:]))


def check_end_of_input(program):
    closed = run(program, "", stdin=None, preexec_fn=lambda: os.close(0))
    if closed.returncode != 0 or closed.stdout != run(program, "").stdout:
        fail("with standard input closed the run is not that of no input")
    for what, cut, completed in cut_inputs():
        got = run(program, cut)
        expected = run(program, completed)
        if got.returncode != 0:
            fail(f"{what}: exit status {got.returncode}")
        if got.stdout != expected.stdout:
            fail(f"{what}: output differs from the run with zeros typed")
        if not got.stdout.endswith(PROMPTS[-1].encode()):
            fail(f"{what}: output does not end with the exit prompt")


def check_output_failures(program):
    typed = "".join(answer + "\n" for answer in TYPICAL)
    with open("/dev/full", "wb") as full:
        outcomes = {
            "standard output closed": run(
                program, typed, stdout=None, preexec_fn=lambda: os.close(1)),
            "/dev/full": run(program, typed, stdout=full),
        }
    # The reader takes a few bytes and goes, as `lifespan | head -c 10` does.
    writer = subprocess.Popen([program], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    reader = subprocess.Popen(["head", "-c", "10"], stdin=writer.stdout,
                              stdout=subprocess.DEVNULL)
    writer.stdout.close()
    reader.wait(10)
    _, errors = writer.communicate(typed.encode(), timeout=10)
    outcomes["a reader that has gone"] = subprocess.CompletedProcess(
        [program], writer.returncode, None, errors)
    for what, outcome in outcomes.items():
        if outcome.returncode != 0:
            fail(f"{what}: exit status {outcome.returncode}")
        if outcome.stderr:
            fail(f"{what}: wrote {outcome.stderr[:200]!r} to standard error")


CHECKS = {
    "pipe": check_pipe,
    "terminal": check_terminal,
    "end-of-input": check_end_of_input,
    "output-failures": check_output_failures,
}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in CHECKS:
        sys.exit(__doc__)
    CHECKS[sys.argv[1]](sys.argv[2])
    print(f"{sys.argv[1]}: passed")
