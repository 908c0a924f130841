#!/usr/bin/env python3
"""Runs the Windows lifespan.exe in Wine's console on a pseudo-terminal, the
way a person at a Windows console meets it: ReadConsole with its line
editing, WriteConsole, and cls.

Usage: console_checks.py CHECK WINE_RUN PROGRAM, where CHECK is one of
  typical     every prompt before its answer, the screen cleared, the report
  scripts     names in several scripts shown exactly, cut at nine characters,
              and control characters in a name shown harmlessly
  long-name   a pasted name of 3,000 characters loses no later answer
  piped       every answer piped in at once, the console showing the output:
              each screen still begins where the typed run's does, nothing
              written before a clear shown after it

Two limits of Wine's console, not of the program: it swallows a typed Ctrl-Z
(the program reads an empty line), so Ctrl-Z is checked by the unit tests
alone; and it shows a character beyond U+FFFF as two U+FFFD.
"""

import os
import re
import sys
import termios
import time

import pexpect

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..",
                                "support"))
from checks import (PROMPTS, STALL_LOOK_SECONDS,  # noqa: E402
                    TYPICAL, Deadline, Progress, fail, run_check)

REPORT = [
    "Your approximate death date will be: April, 1 2059",
    "You will live to be 79  years old",
    "This is the scary part, You only have 55.2027 years left",
    "You will only be on this world for 20149 more days!!!",
]

# Wine's cls blanks the whole window, line by line, from the top: homing the
# cursor first, or only returning it where it is on the top line already. It
# does so twice for one cls.
CLEAR = re.compile(r"(\x1b\[H|\r)\x1b\[K(\r*\n\x1b\[K){10,}")
ESCAPE = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]")

# Between two looks at the terminal's mode.
SECONDS_BETWEEN_LOOKS = 0.05

# How each screen after a clear begins.
SCREEN_STARTS = ["Hi Ann, This", "1980 was a good year", "March is one of",
                 "15 Nice.", "How many times", "Ann, Do you eat",
                 "On a scale of 1 to 10", "Your approximate death date"]


class Console:
    """lifespan.exe in a Wine console on a pseudo-terminal."""

    def __init__(self, command):
        environment = dict(os.environ, LANG="C.UTF-8", WINEDEBUG="-all")
        self.process = pexpect.spawn(command[0], command[1:], env=environment,
                                     encoding="utf-8",
                                     codec_errors="replace",
                                     dimensions=(50, 250))
        self.deadline = Deadline()
        self.progress = Progress(self.process.pid)
        self.raw = ""
        self.seen = 0

    def text(self):
        """What the console showed, its escape sequences left out."""
        return ESCAPE.sub("", self.raw).replace("\r", "")

    def screens(self):
        """What the console showed, cut where the window was cleared."""
        marked = ESCAPE.sub("", CLEAR.sub("\f", self.raw)).replace("\r", "")
        return re.split(r"\f(?:\s*\f)*", marked)

    def read_more(self, awaited):
        """Adds what the console shows next, if anything, to what it showed;
        fails, saying so, once the program, which has all it waits for, has
        stopped making progress. Raises pexpect.EOF at the console's end."""
        try:
            self.raw += self.process.read_nonblocking(
                65536, timeout=min(self.deadline.left(), STALL_LOOK_SECONDS))
            self.progress.made()
        except pexpect.TIMEOUT:
            self.progress.require(awaited, self.deadline, "; the console "
                                  f"ends {self.text()[-300:]!r}")

    def wait_for(self, prompt):
        while True:
            found = self.text().find(prompt, self.seen)
            if found >= 0:
                self.seen = found + len(prompt)
                return
            try:
                self.read_more(f"no {prompt!r}")
            except pexpect.EOF:
                fail(f"the program ended before {prompt!r}")

    def wait_until_raw(self):
        """Wine's console takes the terminal out of canonical mode only once
        the program reads. What is typed before that, as a busy machine
        lets happen, the terminal itself echoes, and turns its Enter (CR)
        into a line feed, which the console then reads as Ctrl-J."""
        next_look = time.monotonic()
        while termios.tcgetattr(self.process.child_fd)[3] & termios.ICANON:
            if time.monotonic() >= next_look:
                next_look += STALL_LOOK_SECONDS
                self.progress.require("the console never took the terminal "
                                      "out of canonical mode", self.deadline)
            time.sleep(SECONDS_BETWEEN_LOOKS)

    def type(self, line):
        # Enter is CR on a terminal; a long paste goes in pieces, as a
        # terminal sends it.
        self.wait_until_raw()
        data = line + "\r"
        for start in range(0, len(data), 512):
            self.process.send(data[start:start + 512])

    def answer_all(self, answers):
        for prompt, answer in zip(PROMPTS, answers):
            self.wait_for(prompt)
            self.type(answer)

    def finish(self):
        try:
            while True:
                self.read_more("still running after the exit answer")
        except pexpect.EOF:
            pass
        # Wine's processes end a while after they close the console, long
        # after the tenth of a second that close() waits before it ends one
        # with a signal when the machine is busy.
        self.process.wait()
        self.process.close()
        if self.process.exitstatus != 0:
            fail(f"exit status {self.process.exitstatus}")


def check_screens(console):
    screens = console.screens()
    if len(screens) != len(SCREEN_STARTS) + 1:
        fail(f"the window was cleared {len(screens) - 1} times, not "
             f"{len(SCREEN_STARTS)}; the screens begin "
             f"{[screen[:30] for screen in screens]!r}")
    for screen, start in zip(screens[1:], SCREEN_STARTS):
        if not screen.startswith(start):
            fail(f"a screen begins {screen[:40]!r}, not {start!r}")
    shown = console.text()
    for line in REPORT:
        if line not in shown:
            fail(f"the report lacks {line!r}")


def check_typical(command):
    console = Console(command)
    console.answer_all(TYPICAL)
    console.finish()
    check_screens(console)


def check_piped(command):
    # One read takes every answer, so a question's text may still be in the
    # program's buffer when the next screen is cleared; cls writes to the
    # console directly, so that text must reach it before.
    answers = "".join(answer + "\n" for answer in TYPICAL)
    console = Console(["/bin/sh", "-c", 'printf %s "$0" | "$@"', answers] +
                      command)
    console.finish()
    check_screens(console)


# Each name as typed, and how the program shows the nine characters it keeps
# of it. Control characters show as a terminal echoes them, never acting on
# the screen; Wine's console takes a typed ESC [ D as the left arrow, which
# its line editing acts on, so only the BEL reaches the program.
NAMES = [
    ("Ann\x1b[D\x07e", "An^Gen"),
    ("Zoë", "Zoë"),
    ("José Luís Ñúñez", "José Luís"),
    ("Ωμέγα Αλφα", "Ωμέγα Αλφ"),
    ("Дмитрий Иванов", "Дмитрий И"),
    ("王小明", "王小明"),
    ("やまだたろうさんです", "やまだたろうさんで"),
    ("Sam 😀 Lee", "Sam 😀 Lee"),
]


def shown_forms(kept):
    """The kept name as the console may show it: Wine shows a character
    beyond U+FFFF as two U+FFFD."""
    wine = "".join("\ufffd\ufffd" if ord(c) > 0xFFFF else c for c in kept)
    return {kept, wine}


def check_scripts(command):
    for typed, kept in NAMES:
        console = Console(command)
        console.answer_all([typed] + TYPICAL[1:])
        console.finish()
        shown = console.text()
        for form in shown_forms(kept):
            greeting = f"Hi {form}, This is a simple program"
            breakfast = f"{form}, Do you eat breakfast everyday?"
            if greeting in shown and breakfast in shown:
                break
        else:
            fail(f"{typed!r} is not shown as {kept!r} in the greeting and "
                 f"before the breakfast question")


def check_long_name(command):
    console = Console(command)
    console.answer_all(["é" * 3000] + TYPICAL[1:])
    console.finish()
    shown = console.text()
    if f"Hi {'é' * 9}, This" not in shown:
        fail("the long name is not cut at nine characters")
    for line in ["1980 was a good year", "March is one of my favorites"] + \
            REPORT:
        if line not in shown:
            fail(f"a later answer was lost: no {line!r}")


CHECKS = {
    "typical": check_typical,
    "scripts": check_scripts,
    "long-name": check_long_name,
    "piped": check_piped,
}

if __name__ == "__main__":
    run_check(CHECKS, __doc__)
