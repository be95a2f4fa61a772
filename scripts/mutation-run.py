#!/usr/bin/env python3
"""Plants faults one at a time in core/ and ui/ and counts the ones the
core and window tests let through.

Each line of the mutant list (tab-separated; "\\n" and "\\t" stand for a
line break and a tab) is: an id, a file of the tree, the exact text to
find (its first occurrence), and what to put there (empty: the text is
removed). Several lines with one id are one fault where the code that
holds it has moved: the first whose text is found is planted. For each mutant the file is changed, the tree's build folder is
built again (incrementally), `ctest -L 'core|ui'` runs until its first
failure, and the file is put back. A mutant whose text is not in the file
is reported as missing: the list is fixed so that runs on different
versions of the tree compare, mutant for mutant.

    scripts/mutation-run.py TREE [--list FILE] [--jobs N] [--only ID,...]

TREE holds a configured build folder TREE/build (RelWithDebInfo,
BUILD_TESTING=ON). One line per mutant goes to standard output:
id, killed | survived | stillborn (does not build) | missing, seconds.
"""

import argparse
import os
import subprocess
import sys
import time
from pathlib import Path


def unescape(text):
    return text.replace("\\n", "\n").replace("\\t", "\t")


def read_list(path):
    mutants = {}
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) == 3:
            fields.append("")
        if len(fields) != 4:
            sys.exit(f"{path}:{number}: expected 4 tab-separated fields, found {len(fields)}")
        ident, file, search, replace = fields
        mutants.setdefault(ident, []).append((file, unescape(search), unescape(replace)))
    return mutants


def run(command, cwd, timeout, env=None):
    try:
        return subprocess.run(command, cwd=cwd, env=env, timeout=timeout,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    except subprocess.TimeoutExpired:
        return -1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tree")
    parser.add_argument("--list", default=str(Path(__file__).with_name("mutants.tsv")))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", default="")
    args = parser.parse_args()

    tree = Path(args.tree).resolve()
    build = tree / "build"
    only = set(filter(None, args.only.split(",")))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    build_command = ["cmake", "--build", str(build), "-j", str(args.jobs)]
    test_command = ["ctest", "--test-dir", str(build), "-L", "core|ui", "-j", str(args.jobs),
                    "--stop-on-failure", "--timeout", "180"]

    if run(build_command, tree, 1800) != 0:
        sys.exit("the unchanged tree does not build")
    if run(test_command, tree, 900, env) != 0:
        sys.exit("the unchanged tree fails its tests")

    counts = {}
    for ident, places in read_list(args.list).items():
        if only and ident not in only:
            continue
        start = time.monotonic()
        status = "missing"
        for file, search, replace in places:
            path = tree / file
            if not path.is_file():
                continue
            original = path.read_bytes()
            text = original.decode("utf-8")
            if search in text:
                break
        else:
            places = []
        if places:
            path.write_text(text.replace(search, replace, 1), encoding="utf-8")
            try:
                if run(build_command, tree, 1800) != 0:
                    status = "stillborn"
                elif run(test_command, tree, 900, env) == 0:
                    status = "survived"
                else:
                    status = "killed"
            finally:
                path.write_bytes(original)
        counts[status] = counts.get(status, 0) + 1
        print(f"{ident}\t{status}\t{time.monotonic() - start:.0f}", flush=True)

    # Leave the build as the tree is.
    run(build_command, tree, 1800)
    print("# " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())), flush=True)


if __name__ == "__main__":
    main()
