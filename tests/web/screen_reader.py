#!/usr/bin/env python3
"""The page as a person hears it through a screen reader.

    screen_reader.py BROWSER EXECUTABLE PAGE WORK ANSWERS

Orca reads the page in BROWSER (firefox or chromium, EXECUTABLE) under a
virtual X server of its own, with a window manager, as a person has one, a
session bus, the accessibility bus and speech-dispatcher, whose voice is a
file. A whole run is typed key by key, and at one question Orca is asked
where the focus is; each question, each remark and the report must be
heard once, in order, nothing before them, and no answer read back, and
"where am I" must not name a question asked before. Everything the check
starts keeps its home and its settings in WORK, in the build tree, its
sockets in a short folder of the check's own outside it, and is gone when
the check ends. ANSWERS holds the typical answers, one a line.
"""

import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from checks import SOCKETS_MARK, socket_folder  # noqa: E402

# How many times slower than usual this machine may run, at worst.
SLOWDOWN = float(os.environ.get("LIFESPAN_SLOWDOWN", "1"))
# The longest a step may take, from a key press to what it makes heard: it
# only tells a page that stays silent from a slow machine.
STEP_SECONDS = 90 * SLOWDOWN
# How long Orca, once it has had what the page gives, stays silent before
# what it did not say counts as not heard: it logs what it does many times
# a second while it has events to present.
QUIET_SECONDS = 3 * SLOWDOWN

# What must be heard of the typical run, in order, each once: at the start,
# then after each answer, typed once all before it has been heard or Orca
# has let it go. The last answer ends the run, which the page then
# announces. (Orca leaves out the full stop that ends an announcement.)
HEARD = [
    ["What is your name?"],
    ["Hi Ann, This is a simple program",
     "please enter the year in which you were born"],
    ["1980 was a good year, which month were you born in?"],
    ["March is one of my favorites", "and finally, the day please"],
    ["15 Nice.", "ok, now a few questions.", "Do you smoke?"],
    ["How many times do you get at least 30 minutes of exercise"],
    ["Ann, Do you eat breakfast everyday?"],
    ["On a scale of 1 to 10, 10 being highest"],
    ["Do you consider yourself overweight?"],
    ["Are you a pessomist or an optimist?"],
    ["What is the current year?"],
    ["What is the curret month?"],
    ["What is the current day?"],
    ["Your approximate death date will be: April, 1 2059",
     "You will live to be 79", "You only have 55.2027 years left",
     "You will only be on this world for 20149 more days",
     "This entire program was coded by Quenbarrow",
     "Type 0 To Exit the program"],
    ["Program ended."],
]

# What a live region's name or role, or an unnamed form, would add to what
# the page says.
UNSAID = ["Program output", "log", "form"]

# Where Orca is asked "where am I" (Orca's KP_Enter): once the birth year's
# question has been heard, the field, where Orca names it, must be described
# by that question, not by the name's asked before it. Orca 48 names it in
# Firefox; in Chromium, and Orca 43 in Firefox too, Orca says nothing of a
# text field there, as its web script takes the field for where the caret
# was before and leaves out its name, role and description.
WHERE_AM_I_AFTER = 1
WHERE_AM_I = "KP_Enter"
FIELD = "Your answer"

# Orca, as its own launcher starts it, with its debug log line-buffered, so
# that each utterance is in the file as soon as it is spoken. Orca 48 logs
# the echo of a key just as any other utterance (Orca 43 set it apart by a
# blank): once Orca's speech is loaded, the functions in it that speak the
# echo mark in the log where it starts and where it ends. The launcher
# refuses to start while another Orca of the same user runs, as it finds
# them with pgrep: only those of this run count, so that the person's own
# screen reader, or another run's, does not stop this one.
ORCA = """
import builtins, importlib.abc, importlib.machinery, os, runpy, shlex
import subprocess, sys
launcher, log, prefs, starts, ends = sys.argv[1:]
opened = builtins.open
logs = []
def open(file, *rest, **named):
    if file != log:
        return opened(file, *rest, **named)
    named["buffering"] = 1
    logs.append(opened(file, *rest, **named))
    return logs[-1]
builtins.open = open
def echo(speak):
    def marked(*rest, **named):
        logs[-1].write(starts + "\\n")
        try:
            return speak(*rest, **named)
        finally:
            logs[-1].write(ends + "\\n")
    return marked
def mark_echo(speech):
    for name in ["speakKeyEvent", "speakCharacter",
                 "speak_key_event", "speak_character"]:
        if hasattr(speech, name):
            setattr(speech, name, echo(getattr(speech, name)))
class Speech(importlib.abc.MetaPathFinder):
    def find_spec(self, name, path, target=None):
        if name != "orca.speech":
            return None
        found = importlib.machinery.PathFinder.find_spec(name, path)
        loaded = found.loader.exec_module
        def exec_module(module):
            loaded(module)
            mark_echo(module)
        found.loader.exec_module = exec_module
        return found
sys.meta_path.insert(0, Speech())
run = os.environ["LIFESPAN_SCREEN_READER"]
mark = shlex.quote(f"LIFESPAN_SCREEN_READER={run}")
started = subprocess.Popen
def popen(command, *rest, **named):
    if isinstance(command, str) and command.startswith("pgrep "):
        command = (f"for pid in $({command}); do grep -qzxF {mark} "
                   f"/proc/$pid/environ 2>/dev/null && echo $pid; done")
    return started(command, *rest, **named)
subprocess.Popen = popen
sys.argv = [launcher, "--debug", "--debug-file", log, "--user-prefs", prefs]
runpy.run_path(launcher, run_name="__main__")
"""

# speech-dispatcher's voice: each utterance appended to a file.
VOICE = """\
GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}"
AddVoice "en" "MALE1" "file"
DefaultVoice "file"
"""

SPEECHD = """\
AudioOutputMethod "alsa"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
LogDir "{logs}"
"""

# Orca writes in its log each utterance as SPEECH OUTPUT: 'text' and the
# voice it is said in, {...}, that of a key's echo between these two lines.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?\{")
ECHO_STARTS = "LIFESPAN: key echo starts"
ECHO_ENDS = "LIFESPAN: key echo ends"
# Each key event it has, with the key's name on a line of its own, in
# brackets or, since Orca 46, in quotes.
KEY_NAME = re.compile(r"^\s+keyval_name=[(']?(.*?)[)']?$")
# Orca logs each event that it has, with the text that the event carries,
# of which Orca 48 keeps the first five words and the last five.
OPENING_WORDS = 4
# What Orca 48 logs every two seconds, whatever happens.
HOUSEKEEPING = re.compile(r" - GENERATOR: Clearing cache\.$")


# No first-run page or notice in a tab of its own beside the page.
FIREFOX_PREFERENCES = """\
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
"""


class Failure(Exception):
    pass


class Deadline:
    """The end of the time a step is given."""

    def __init__(self, what):
        self.what = what
        self.end = time.monotonic() + STEP_SECONDS

    def left(self):
        left = self.end - time.monotonic()
        if left <= 0:
            raise Failure(f"{self.what}: nothing after {STEP_SECONDS:.0f} s")
        return left


class Session:
    """The processes a run needs, each started here and ended here."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        home = work / "home"
        for folder in (home, work / "logs"):
            folder.mkdir(parents=True, exist_ok=True)
        # The runtime folder, where the buses and speech-dispatcher have
        # their sockets, and the temporary one, where Chromium has its
        # SingletonSocket: each socket's path must fit in 107 bytes.
        self.run = Path(socket_folder())
        # Every process of the run carries this mark, even one that a bus
        # started, so that none is left behind.
        self.mark = f"LIFESPAN_SCREEN_READER={work}"
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_DATA_HOME": str(home / ".local/share"),
            "XDG_CACHE_HOME": str(home / ".cache"),
            "XDG_STATE_HOME": str(home / ".local/state"),
            "XDG_RUNTIME_DIR": str(self.run),
            "TMPDIR": str(self.run),
            "LANG": "C.UTF-8",
            "GSETTINGS_BACKEND": "memory",
            "NO_AT_BRIDGE": "0",
            "GNOME_ACCESSIBILITY": "1",
            "LIFESPAN_SCREEN_READER": str(work),
            SOCKETS_MARK: str(self.run),
        }

    def start(self, name, command, **options):
        log = open(self.work / "logs" / f"{name}.log", "w")
        process = subprocess.Popen(command, env=self.env, stdout=log,
                                   stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        log.close()
        self.processes.append((name, process))
        return process

    def run_quietly(self, command, **options):
        return subprocess.run(command, env=self.env, capture_output=True,
                              text=True, timeout=STEP_SECONDS, **options)

    def start_display(self):
        reading, writing = os.pipe()
        self.start("Xvfb", ["Xvfb", "-displayfd", str(writing), "-screen",
                            "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=[writing])
        os.close(writing)
        deadline = Deadline("the X server")
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([reading], [], [], deadline.left())
            piece = os.read(reading, 16) if ready else b""
            if ready and not piece:
                raise Failure("the X server ended at its start")
            number += piece
        os.close(reading)
        self.env["DISPLAY"] = f":{number.decode().strip()}"

    def start_buses(self):
        reading, writing = os.pipe()
        self.start("dbus", ["dbus-daemon", "--session", "--nofork",
                            f"--address=unix:path={self.run / 'bus'}",
                            f"--print-address={writing}"],
                   pass_fds=[writing])
        os.close(writing)
        with os.fdopen(reading) as address:
            line = address.readline().strip()
        if not line:
            raise Failure("the session bus ended at its start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = line
        # The bus starts the accessibility bus when first asked for it.
        deadline = Deadline("the accessibility bus")
        while self.run_quietly(
                ["dbus-send", "--session", "--print-reply",
                 "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"]).returncode != 0:
            deadline.left()
            time.sleep(0.1)

    def start_window_manager(self):
        """Openbox, as a person's desktop has a window manager: Debian 13's
        Orca hears nothing of Firefox without one, which then activates no
        window. It runs the command it is given once it manages the
        display."""
        started = (self.work / "logs" / "openbox.started").absolute()
        self.start("openbox", ["openbox", "--sm-disable", "--startup",
                               f"touch {shlex.quote(str(started))}"])
        deadline = Deadline("the window manager")
        while not started.exists():
            self.check_running("the window manager")
            deadline.left()
            time.sleep(0.1)

    def start_speech(self):
        config = self.work / "speech-dispatcher"
        (config / "modules").mkdir(parents=True, exist_ok=True)
        self.spoken = self.work / "spoken.txt"
        self.spoken.write_text("")
        (config / "modules" / "file.conf").write_text(
            VOICE.format(spoken=self.spoken))
        (config / "speechd.conf").write_text(
            SPEECHD.format(logs=self.work / "logs"))
        # Without a sound device the module does not start: a null one.
        (Path(self.env["HOME"]) / ".asoundrc").write_text(
            "pcm.!default { type null }\n")
        socket = self.run / "speechd.sock"
        self.start("speech-dispatcher",
                   ["speech-dispatcher", "--run-single", "--timeout", "0",
                    "--config-dir", str(config), "--socket-path", str(socket),
                    "--pid-file", str(self.run / "speechd.pid"),
                    "--log-dir", str(self.work / "logs")])
        self.env["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
        deadline = Deadline("speech-dispatcher")
        while not socket.exists():
            deadline.left()
            time.sleep(0.1)

    def start_orca(self):
        prefs = self.work / "orca"
        prefs.mkdir(exist_ok=True)
        launcher = shutil.which("orca")
        with open(launcher) as script:
            python = script.readline().removeprefix("#!").split()
        self.start("orca", [*python, "-c", ORCA, launcher,
                            str(self.heard.log), str(prefs), ECHO_STARTS,
                            ECHO_ENDS])
        self.wait_for(["Screen reader on."], "Orca's start")

    def wait_for(self, phrases, what, since=None):
        """Waits until each of PHRASES has been heard, in order. Given SINCE,
        a place in Orca's log, it waits no longer once Orca has had their
        text from the page after it and then been silent a while: a
        judgement of the whole run finds what Orca let go."""
        deadline = Deadline(f"{what}: {phrases[-1]!r} not heard")
        opening = " ".join(phrases[0].split()[:OPENING_WORDS])
        while not self.heard.has_said(phrases):
            if since is not None and self.heard.quiet() and \
                    self.heard.logged(opening, since):
                return
            self.check_running(what)
            deadline.left()
            time.sleep(0.05)

    def wait_until_quiet(self, what):
        """Waits until Orca has presented all it had: a person listens to
        a page that has just opened before typing into it, while Orca
        may still be in its browse mode, where a letter moves the caret."""
        deadline = Deadline(f"{what}: Orca never silent")
        while not self.heard.quiet():
            self.check_running(what)
            deadline.left()
            time.sleep(0.05)

    def check_running(self, what):
        for name, process in self.processes:
            if process.poll() is not None:
                raise Failure(f"{what}: {name} ended ({process.returncode})")

    def stop(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(STEP_SECONDS)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self.processes = []

    def marked(self):
        """The processes of this run still there: pid and command line."""
        found = {}
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                environ = (entry / "environ").read_bytes().split(b"\0")
                command = (entry / "cmdline").read_bytes()
            except OSError:
                continue
            if self.mark.encode() in environ:
                found[int(entry.name)] = command.replace(b"\0", b" ").decode()
        return found

    def left_behind(self):
        """Ends what is left of the run once its own processes have gone:
        those that the buses started end as they notice their bus gone, or
        when asked to. Returns those that had to be killed."""
        deadline = time.monotonic() + STEP_SECONDS
        asked = set()
        while (left := self.marked()) and time.monotonic() < deadline:
            for pid in left.keys() - asked:
                signal_process(pid, signal.SIGTERM)
            asked |= left.keys()
            time.sleep(0.1)
        for pid in left:
            signal_process(pid, signal.SIGKILL)
        return list(left.values())


def signal_process(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


class Heard:
    """What Orca has said so far, read from its log as it grows."""

    def __init__(self, log):
        self.log = log
        self.offset = 0
        self.partial = ""
        # Each line of the log, and when Orca last logged what it did.
        self.lines = []
        self.grown = time.monotonic()
        self.utterances = []
        self.keys = []
        self.echoing = False
        # The keys pressed, as Orca had them from the browser.
        self.pressed = []
        self.pressing = False

    def read(self):
        if not self.log.exists():
            return
        with open(self.log, encoding="utf-8", errors="replace") as text:
            text.seek(self.offset)
            more = text.read()
            self.offset = text.tell()
        lines = (self.partial + more).split("\n")
        self.partial = lines.pop()
        self.lines += lines
        if any(not HOUSEKEEPING.search(line) for line in lines):
            self.grown = time.monotonic()
        for line in lines:
            found = UTTERANCE.search(line)
            if found:
                said = self.keys if self.echoing else self.utterances
                said.append(found.group(1))
            elif line in (ECHO_STARTS, ECHO_ENDS):
                self.echoing = line == ECHO_STARTS
            elif line.startswith("KEYBOARD_EVENT:"):
                self.pressing = "KEY_PRESSED" in line
            elif self.pressing and (name := KEY_NAME.search(line)):
                self.pressed.append(name.group(1))
                self.pressing = False

    def place(self):
        """Where the log stands now, for logged()."""
        self.read()
        return len(self.lines)

    def logged(self, text, since):
        """Whether TEXT is in the log after the place SINCE."""
        return any(text in line for line in self.lines[since:])

    def quiet(self):
        """Whether Orca has logged nothing for QUIET_SECONDS: it has
        presented all it had."""
        self.read()
        return time.monotonic() - self.grown >= QUIET_SECONDS

    def has_said(self, phrases, since=0):
        """Whether each of PHRASES has been said, in order, from the
        utterance SINCE on."""
        self.read()
        said = "\n".join(self.utterances[since:])
        at = 0
        for phrase in phrases:
            at = said.find(phrase, at)
            if at < 0:
                return False
            at += len(phrase)
        return True


def open_browser(session, browser, executable, page):
    profile = session.work / "profile"
    shutil.rmtree(profile, ignore_errors=True)
    profile.mkdir()
    url = page.resolve().as_uri()
    if browser == "firefox":
        (profile / "user.js").write_text(FIREFOX_PREFERENCES)
        command = [executable, "--no-remote", "--new-instance",
                   "--profile", str(profile), url]
    else:
        command = [executable, f"--user-data-dir={profile}",
                   "--force-renderer-accessibility", "--no-first-run",
                   "--no-default-browser-check", "--password-store=basic",
                   "--disable-gpu", url]
        if os.getuid() == 0:
            command.insert(1, "--no-sandbox")
    # With no window manager, each browser gives its window the focus
    # itself. Given it here too, the window lost it and took it back, and
    # Orca, presenting the page afresh, said the first question twice.
    session.start(browser, command)


def type_line(session, text):
    """Types TEXT and Enter, each key once Orca has had the last."""
    for key in [*text, "Return"]:
        pressed = len(session.heard.pressed)
        if key == "Return":
            session.run_quietly(["xdotool", "key", key])
        else:
            session.run_quietly(["xdotool", "type", key])
        deadline = Deadline(f"the key {key!r}")
        while key not in session.heard.pressed[pressed:]:
            session.heard.read()
            session.check_running(f"the key {key!r}")
            deadline.left()
            time.sleep(0.02)


def ask_where_am_i(session, question):
    """Asks Orca where the focus is, and returns what it says to that, set
    apart from what the page says: once it has said QUESTION, or once it
    has had the key and been silent a while. It asks as a person does,
    once Orca has said all it had to say: Orca 48 keeps what it found of
    an object's description for up to two seconds, though it changes,
    so that "where am I" asked at once read the question before in each
    of 9 runs in Firefox on Debian 13."""
    session.wait_until_quiet("where am I")
    heard = session.heard
    heard.read()
    start = len(heard.utterances)
    pressed = len(heard.pressed)
    session.run_quietly(["xdotool", "key", WHERE_AM_I])
    deadline = Deadline(f"the key {WHERE_AM_I!r}")
    while not heard.has_said([question], start) and \
            not (WHERE_AM_I in heard.pressed[pressed:] and heard.quiet()):
        session.check_running("where am I")
        deadline.left()
        time.sleep(0.05)
    reply = heard.utterances[start:]
    del heard.utterances[start:]
    return reply


def judge_where_am_i(reply, question, asked_before):
    """The field, where named, described by QUESTION; not ASKED_BEFORE."""
    said = "\n".join(reply)
    faults = []
    if FIELD in said and question not in said:
        faults.append(f"where am I: {question!r} not heard")
    if asked_before in said:
        faults.append(f"where am I: the question before, {asked_before!r}, "
                      "heard")
    return faults


def judge(heard, typed):
    """Each phrase once, in order; nothing before a question; no answer."""
    said = "\n".join(heard.utterances)
    faults = []
    for phrases in HEARD:
        for phrase in phrases:
            times = said.count(phrase)
            if times != 1:
                faults.append(f"{phrase!r} heard {times} times")
    for word in UNSAID:
        found = re.compile(rf"\b{word}\b")
        if any(found.search(utterance) for utterance in heard.utterances):
            faults.append(f"{word!r} heard")
    for answer in typed:
        for utterance in heard.utterances:
            if utterance in answer:
                faults.append(f"{utterance!r} of the answer {answer!r} "
                              "read back")
    return faults


def main():
    browser, executable, page, work, answers = sys.argv[1:6]
    answers = Path(answers).read_text().splitlines()
    work = Path(work)
    shutil.rmtree(work, ignore_errors=True)
    session = Session(work)
    session.heard = Heard(work / "orca.log")
    faults = []
    where_am_i = []
    try:
        session.start_display()
        session.start_buses()
        session.start_window_manager()
        session.start_speech()
        session.start_orca()
        open_browser(session, browser, executable, Path(page))
        typed = []
        steps = zip([None, *answers], HEARD, strict=True)
        for step, (answer, phrases) in enumerate(steps):
            since = session.heard.place()
            if answer is not None:
                type_line(session, answer)
                typed.append(answer)
            session.wait_for(phrases, f"after {typed}", since)
            if answer is None:
                session.wait_until_quiet("the page's presentation")
            if step == WHERE_AM_I_AFTER:
                where_am_i = ask_where_am_i(session, phrases[-1])
                faults += judge_where_am_i(where_am_i, phrases[-1],
                                           HEARD[step - 1][-1])
        faults += judge(session.heard, typed)
    except Failure as failure:
        faults.append(str(failure))
    finally:
        session.stop()
        behind = session.left_behind()
    for command in behind:
        faults.append(f"left running: {command}")
    session.heard.read()
    print("What Orca said:")
    for utterance in session.heard.utterances:
        print(f"  {utterance}")
    print("What Orca said where it was asked where the focus is:")
    for utterance in where_am_i:
        print(f"  {utterance}")
    for fault in faults:
        print(f"FAIL: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
