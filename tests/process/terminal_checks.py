#!/usr/bin/env python3
"""Runs the built lifespan in real terminal emulators, typed into as a person
types, and reads back what their screens show.

Usage: terminal_checks.py CHECK [EMULATOR] PROGRAM, where CHECK is one of
  tmux    the program in a tmux pane of 80 by 24: its screens and its history
          read by capture-pane
  screen  the program in a GNU screen window: its screens read from the tmux
          pane that shows it, its scrollback by hardcopy (which writes only
          the low byte of a character, so only the history's ASCII is read)

For a plain name, an emoji with a skin tone and a Devanagari name, each in a
run of its own: at each question the screen holds what the program wrote
since the last clear, with the answers echoed after their questions, so after
each clear its first line is the question; the greeting shows the name as
typed; the last screen holds the whole report; and the line printed before
the program is still in the terminal's history after the run.

Each check's servers keep their HOME in a folder of the build tree and
their sockets (TMUX_TMPDIR, SCREENDIR) in a short folder of the check's own,
and are ended, even after a failure, and seen gone. GNU screen is given an
account of the check's own by nss_wrapper, the library that
LIFESPAN_NSS_WRAPPER names, so that it works for whichever user runs it.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..",
                                "support"))
from checks import (PROMPTS, RUN_SECONDS, SOCKETS_MARK,  # noqa: E402
                    TYPICAL, Deadline, fail, run_check, socket_folder)

# A terminal's usual 80 by 24, whose wrapped rows capture-pane joins back
# into the lines they were written as; screen, seen in a tmux pane, draws
# each row apart, so its window is wide and tall enough that no line of the
# text wraps and its longest screen fits.
USUAL_SIZE = (80, 24)
UNWRAPPED_SIZE = (160, 50)
# The Devanagari name is consonants with their vowel signs and no virama: a
# syllable is one character whatever Unicode version cuts the name.
NAMES = [TYPICAL[0], "Ravi\U0001F44B\U0001F3FD", "किरण"]
BEFORE = "printed before the run"
# Run by the terminal: the line before the program, the program, its status,
# and then a wait that keeps the window (and its history) until it is closed.
RUN = 'echo "$0"; "$@"; echo "exit status $?"; read -r line'
AFTER = "exit status 0"
# Between two looks at a screen that does not show yet what is awaited.
SECONDS_BETWEEN_LOOKS = 0.02
SESSION = "run"
# The name that GNU screen knows the check's user by.
SCREEN_ACCOUNT = "checks"


def rows(text):
    """The rows that text fills on a screen, without the blanks that end a
    row or the empty rows below the last."""
    shown = [row.rstrip() for row in text.split("\n")]
    while shown and not shown[-1]:
        shown.pop()
    return shown


def expected_screens(output, answers):
    """What the terminal shows at each question and after the exit answer,
    from output, what the program wrote to a pipe for the same answers: the
    text since the last clear (a form feed there), each answer echoed after
    its question. Nothing clears the screen before the first question."""
    shown = BEFORE + "\n"
    at = 0
    screens = []
    for prompt, answer in zip(PROMPTS, answers):
        end = output.find(prompt, at)
        if end < 0:
            fail(f"written to a pipe, no {prompt!r} after {output[-200:]!r}")
        end += len(prompt)
        shown += output[at:end]
        screens.append(rows(shown.rsplit("\f", 1)[-1]))
        shown += answer + "\n"
        at = end
    shown += output[at:] + AFTER + "\n"
    screens.append(rows(shown.rsplit("\f", 1)[-1]))
    return screens


def is_running(pid):
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def require_ended(pids, what):
    deadline = Deadline()
    while deadline.left() > 0:
        if not any(is_running(pid) for pid in pids):
            return
        time.sleep(SECONDS_BETWEEN_LOOKS)
    fail(f"{what} still running {RUN_SECONDS:.0f} s after being ended: "
         f"{[pid for pid in pids if is_running(pid)]}")


def wait_until(deadline, look, awaited, what):
    """Looks again until look() gives awaited; fails at the deadline with
    what it gave last."""
    while True:
        seen = look()
        if seen == awaited:
            return
        if deadline.left() <= 0:
            fail(f"{what}: in the run's {RUN_SECONDS:.0f} s the screen "
                 "came to\n"
                 + "\n".join(seen) + "\nnot\n" + "\n".join(awaited))
        time.sleep(SECONDS_BETWEEN_LOOKS)


class Tmux:
    """A tmux server of the check's own, its HOME and settings in folder, its
    socket, and screen's, in the check's socket folder, which also marks the
    servers: should the check be killed, they are ended with it."""

    def __init__(self, folder, size):
        self.size = size
        self.environment = {
            name: value for name, value in os.environ.items()
            # Run from inside a terminal emulator, its own would be reached.
            if name not in ("TMUX", "TMUX_PANE", "STY", "WINDOW")}
        sockets = socket_folder()
        # UTF-8 for tmux's and screen's clients, whatever the caller's.
        self.environment.update({
            "HOME": folder, "TMUX_TMPDIR": os.path.join(sockets, "tmux"),
            "SCREENDIR": os.path.join(sockets, "screen"),
            "LC_ALL": "C.UTF-8", SOCKETS_MARK: sockets})
        settings = os.path.join(folder, "tmux.conf")
        self.command = ["tmux", "-u", "-f", settings, "-L", "checks"]
        self.pids = []
        shutil.rmtree(folder, ignore_errors=True)
        for made in (folder, self.environment["TMUX_TMPDIR"],
                     self.environment["SCREENDIR"]):
            os.mkdir(made)
            # GNU screen and tmux refuse a socket folder others can read.
            os.chmod(made, 0o700)
        with open(settings, "w", encoding="ascii") as written:
            # The server stays between the runs, until it is killed.
            written.write("set -g status off\nset -g history-limit 5000\n"
                          "set -g exit-empty off\n")

    def __call__(self, *arguments):
        done = subprocess.run(self.command + list(arguments),
                              env=self.environment, capture_output=True,
                              text=True, timeout=RUN_SECONDS, check=False)
        if done.returncode != 0:
            fail(f"tmux {' '.join(arguments)}: {done.stderr.strip()}")
        return done.stdout

    def start(self, command):
        columns, lines = self.size
        self("new-session", "-d", "-s", SESSION, "-x", str(columns),
             "-y", str(lines), *command)
        self.pids += [int(pid) for pid in self(
            "display-message", "-p", "-t", SESSION,
            "#{pid} #{pane_pid}").split()]

    def type_line(self, text):
        self("send-keys", "-t", SESSION, "-l", "--", text)
        self("send-keys", "-t", SESSION, "Enter")

    def has_session(self):
        return subprocess.run(self.command + ["has-session", "-t", SESSION],
                              env=self.environment, capture_output=True,
                              timeout=RUN_SECONDS, check=False).returncode == 0

    def screen(self):
        return rows(self("capture-pane", "-p", "-J", "-t", SESSION))

    def history(self):
        return rows(self("capture-pane", "-p", "-J", "-t", SESSION,
                         "-S", "-"))

    def end(self):
        """Kills the server and everything it runs, and sees them gone."""
        subprocess.run(self.command + ["kill-server"], env=self.environment,
                       capture_output=True, timeout=RUN_SECONDS, check=False)
        require_ended(self.pids, "the tmux server or a program in its panes")


def answer_and_look(tmux, command, name, check_history):
    """One run typed into the terminal, its every screen compared with what
    the program writes to a pipe for the same answers."""
    answers = [name] + TYPICAL[1:]
    piped = subprocess.run(command, input="".join(
        answer + "\n" for answer in answers).encode(),
        stdout=subprocess.PIPE, timeout=RUN_SECONDS, check=True)
    screens = expected_screens(piped.stdout.decode(), answers)
    if not screens[1][0].startswith(f"Hi {name}, This"):
        fail(f"the greeting, written to a pipe, is {screens[1][0]!r}")
    deadline = Deadline()
    for index, (screen, answer) in enumerate(zip(screens, answers)):
        wait_until(deadline, tmux.screen, screen,
                   f"name {name!r}, question {index + 1}")
        tmux.type_line(answer)
    wait_until(deadline, tmux.screen, screens[-1],
               f"name {name!r}, after the exit answer")
    check_history(deadline)


def check_tmux(command):
    tmux = Tmux(os.path.abspath("tmux.d"), USUAL_SIZE)

    def check_history(_deadline):
        if BEFORE not in tmux.history():
            fail("the line printed before the run is not in tmux's history "
                 "after it")

    try:
        for name in NAMES:
            tmux.start(["sh", "-c", RUN, BEFORE, *command])
            answer_and_look(tmux, command, name, check_history)
            tmux("kill-session", "-t", SESSION)
    finally:
        tmux.end()


def screen_account(folder):
    """The variables that give GNU screen an account of the check's own for
    the user that runs it, from a password database in folder. Screen takes
    its user's name from the system's, where a uid may have none (screen
    then refuses to start) or be "nobody", whom screen denies every command,
    those of its settings and of -X (hardcopy, quit) alike."""
    library = os.environ.get("LIFESPAN_NSS_WRAPPER", "")
    if not os.path.isfile(library):
        fail(f"LIFESPAN_NSS_WRAPPER names no nss_wrapper library: {library!r}")
    files = {name: os.path.join(folder, name) for name in ("passwd", "group")}
    uid, gid = os.getuid(), os.getgid()
    # Screen takes its home from HOME, and each window is given a command.
    lines = {"passwd": f"{SCREEN_ACCOUNT}:x:{uid}:{gid}::/:/bin/sh\n",
             "group": f"{SCREEN_ACCOUNT}:x:{gid}:\n"}
    for name, path in files.items():
        with open(path, "w", encoding="ascii") as written:
            written.write(lines[name])
    return {"LD_PRELOAD": library, "NSS_WRAPPER_PASSWD": files["passwd"],
            "NSS_WRAPPER_GROUP": files["group"]}


def check_screen(command):
    tmux = Tmux(os.path.abspath("screen.d"), UNWRAPPED_SIZE)
    settings = os.path.join(tmux.environment["HOME"], "screenrc")
    with open(settings, "w", encoding="ascii") as written:
        written.write("startup_message off\ndefscrollback 5000\n")
    sockets = tmux.environment["SCREENDIR"]
    account = screen_account(tmux.environment["HOME"])
    # -ln: no login record (utmp) for the window.
    screen = (["env"] + [f"{name}={value}" for name, value in account.items()]
              + ["screen", "-c", settings, "-ln", "-U", "-S", SESSION])
    # The shell and the program in the window run without the account.
    window = ["env"] + [f"--unset={name}" for name in account]

    def control(*arguments):
        subprocess.run(screen + ["-X", *arguments], env=tmux.environment,
                       capture_output=True, timeout=RUN_SECONDS, check=False)

    def quit_screen():
        """Ends the screen server, which the tmux server does not run, and
        has it seen gone with the others."""
        tmux.pids += [int(socket.split(".", 1)[0])
                      for socket in os.listdir(sockets)]
        control("quit")

    copy = os.path.join(tmux.environment["HOME"], "hardcopy")

    def written_copy():
        try:
            with open(copy, encoding="latin-1") as written:
                return written.read()
        except FileNotFoundError:
            return ""

    def check_history(deadline):
        control("hardcopy", "-h", copy)
        # Screen writes it once it has read the command: wait for it whole.
        while AFTER not in written_copy():
            if deadline.left() <= 0:
                fail("screen wrote no hardcopy of the whole run")
            time.sleep(SECONDS_BETWEEN_LOOKS)
        if BEFORE not in rows(written_copy()):
            fail("the line printed before the run is not in screen's "
                 "scrollback after it")
        os.remove(copy)

    try:
        for name in NAMES:
            tmux.start(screen + window + ["sh", "-c", RUN, BEFORE, *command])
            answer_and_look(tmux, command, name, check_history)
            # Its pane, and so its session, ends with screen.
            quit_screen()
            deadline = Deadline()
            while tmux.has_session():
                if deadline.left() <= 0:
                    fail("screen did not quit")
                time.sleep(SECONDS_BETWEEN_LOOKS)
    finally:
        quit_screen()
        tmux.end()
    if os.listdir(sockets):
        fail(f"screen sessions left: {os.listdir(sockets)}")


CHECKS = {
    "tmux": check_tmux,
    "screen": check_screen,
}

if __name__ == "__main__":
    run_check(CHECKS, __doc__)
