#!/usr/bin/env python3
"""Installs lifespan's Windows Installer package in Wine as a Windows user
would, and checks what it leaves behind.

Usage: installer_checks.py CHECK WINE_RUN WINE_PREFIX WINE_HOME MSI NEXT_MSI
                           TRANSCRIPTS
  install   msiexec /i puts lifespan.exe and its texts in Program Files,
            a Start-menu shortcut to it and an entry in Apps & features, and
            nothing in the home that Wine runs with (WINE_HOME, the build
            tree's own); the installed program runs the typical answers;
            msiexec /x leaves nothing behind
  upgrade   the next version's package, installed over this one, replaces
            it in place: one program, one shortcut, one entry

Wine puts the shortcut of a per-machine package in the user's Start menu
rather than in all users' (Windows puts it in ProgramData); both are taken.
"""

import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..",
                                "support"))
from checks import communicate, fail, run_check  # noqa: E402

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
INSTALLED = r"C:\Program Files\lifespan\lifespan.exe"
TEXTS = ["README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"]


class Wine:
    def __init__(self, wine_run, prefix, home):
        self.wine_run = wine_run
        self.prefix = prefix
        self.home = home
        self.folder = os.path.join(prefix, "drive_c", "Program Files",
                                   "lifespan")

    def run(self, *arguments, stdin=None):
        """Runs a Windows program, given as long as a run of lifespan, and
        less where it stops making progress."""
        process = subprocess.Popen([self.wine_run, *arguments], stdin=stdin,
                                   stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        output, errors = communicate(process, " ".join(arguments))
        return subprocess.CompletedProcess(process.args, process.returncode,
                                           output, errors)

    def msiexec(self, action, msi, must_succeed=True):
        windows_path = "Z:" + os.path.abspath(msi).replace("/", "\\")
        done = self.run("msiexec", action, windows_path, "/qn")
        if must_succeed and done.returncode != 0:
            fail(f"msiexec {action} {msi} ended with {done.returncode}; "
                 f"standard error {done.stderr[-400:]!r}")

    def remove_left_overs(self, *packages):
        """Uninstalls what a check that failed may have left installed."""
        for msi in packages:
            self.msiexec("/x", msi, must_succeed=False)

    def shortcuts(self):
        menus = [os.path.join(self.prefix, "drive_c", "ProgramData"),
                 os.path.join(self.prefix, "drive_c", "users", "*",
                              "AppData", "Roaming")]
        return [link for menu in menus for link in glob.glob(os.path.join(
            menu, "Microsoft", "Windows", "Start Menu", "Programs",
            "lifespan.lnk"))]

    def desktop_files(self):
        """What Wine's menu builder would make of the shortcut in the home:
        a menu entry, its icons and a menu file."""
        return glob.glob(os.path.join(self.home, "**", "*lifespan*"),
                         recursive=True)

    def entries(self):
        """The Apps & features entries named lifespan, as name: value."""
        listed = self.run("reg", "query", UNINSTALL, "/s").stdout.decode(
            "utf-8", "replace").replace("\r", "")
        entries = []
        for block in listed.split("\n\n"):
            values = {}
            for line in block.splitlines():
                parts = line.split(None, 2)
                if len(parts) == 3 and parts[1].startswith("REG_"):
                    values[parts[0]] = parts[2]
            if values.get("DisplayName") == "lifespan":
                entries.append(values)
        return entries


def expected_output(transcripts):
    """The typical transcript as the Windows program writes it into a file:
    CR LF line ends, and no form feed, since Wine's cls writes none there."""
    with open(os.path.join(transcripts, "typical.out"), "rb") as out:
        return out.read().replace(b"\f", b"").replace(b"\n", b"\r\n")


def check_installed(wine, version, transcripts):
    for name in ["lifespan.exe"] + TEXTS:
        if not os.path.isfile(os.path.join(wine.folder, name)):
            fail(f"no {name} in Program Files\\lifespan")
    with open(os.path.join(transcripts, "typical.in"), "rb") as typed:
        ran = wine.run(INSTALLED, stdin=typed)
    if ran.returncode != 0 or ran.stdout != expected_output(transcripts):
        fail("the installed program does not run the typical answers")

    shortcuts = wine.shortcuts()
    if len(shortcuts) != 1:
        fail(f"{len(shortcuts)} Start-menu shortcuts, not one")
    with open(shortcuts[0], "rb") as link:
        target = link.read()
    if INSTALLED.encode() not in target and \
            INSTALLED.encode("utf-16-le") not in target:
        fail(f"the shortcut does not point at {INSTALLED}")

    if wine.desktop_files():
        fail(f"the shortcut made desktop files: {wine.desktop_files()}")

    entries = wine.entries()
    if len(entries) != 1:
        fail(f"{len(entries)} entries in Apps & features, not one")
    if entries[0].get("DisplayVersion") != version or \
            entries[0].get("Publisher") != "The lifespan developers":
        fail(f"Apps & features shows {entries[0]}")


def check_removed(wine):
    if os.path.exists(wine.folder):
        fail(f"left behind: {os.listdir(wine.folder)}")
    if wine.shortcuts():
        fail("the Start-menu shortcut is left behind")
    if wine.entries():
        fail("the entry in Apps & features is left behind")


def version_of(msi):
    return os.path.basename(msi).split("-")[1]


def check_install(arguments):
    wine_run, prefix, home, msi, next_msi, transcripts = arguments
    wine = Wine(wine_run, prefix, home)
    wine.remove_left_overs(msi, next_msi)
    wine.msiexec("/i", msi)
    check_installed(wine, version_of(msi), transcripts)
    wine.msiexec("/x", msi)
    check_removed(wine)


def check_upgrade(arguments):
    wine_run, prefix, home, msi, next_msi, transcripts = arguments
    wine = Wine(wine_run, prefix, home)
    wine.remove_left_overs(msi, next_msi)
    wine.msiexec("/i", msi)
    wine.msiexec("/i", next_msi)
    check_installed(wine, version_of(next_msi), transcripts)
    wine.msiexec("/x", next_msi)
    check_removed(wine)


CHECKS = {"install": check_install, "upgrade": check_upgrade}

if __name__ == "__main__":
    run_check(CHECKS, __doc__)
