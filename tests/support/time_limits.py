#!/usr/bin/env python3
"""Checks that every test of a build tree has a time limit, as CTest lists
them: a test without one that hangs holds the whole run.

Usage: time_limits.py CTEST BUILD_TREE
"""

import json
import subprocess
import sys


def limit_of(test):
    for prop in test.get("properties", []):
        if prop["name"] == "TIMEOUT":
            return prop["value"]
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ctest, tree = sys.argv[1:]
    listed = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", tree],
                            capture_output=True, text=True, timeout=50)
    if listed.returncode != 0:
        print(f"FAIL: ctest could not list the tests: {listed.stderr}")
        sys.exit(1)
    tests = json.loads(listed.stdout)["tests"]
    # A limit of 0 is none at all.
    unlimited = [test["name"] for test in tests
                 if not (limit_of(test) or 0) > 0]
    if unlimited:
        print(f"FAIL: {len(unlimited)} of {len(tests)} tests have no time "
              f"limit: {', '.join(unlimited)}")
        sys.exit(1)
    print(f"time limits: all {len(tests)} tests have one")


if __name__ == "__main__":
    main()
