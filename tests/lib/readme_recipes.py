#!/usr/bin/python3
"""The README's command blocks, for the tests that run them as written
(tests/lib/readme_recipes.sh) and for the check that every one is run.

  readme_recipes.py block README PIECE
      prints the code block that holds PIECE, without its indent (a line
      that goes on with "\\" goes on in the block); fails unless exactly
      one block holds it
  readme_recipes.py check README TESTS_DIR
      every block is run by a test as written, or is listed here as one
      that cannot run on this machine, with why. A test names a block by a
      piece of its text (readme_block, readme_recipe, run_readme_recipe or
      readme_recipe_passed 'PIECE', in a line of code, not of a comment);
      a block counts as run by the tests that record it passed
      (readme_recipe_passed). Each block must hold the piece of such a test
      or of the list below, and each piece must be held by exactly one
      block, so that neither a recipe nor the list goes stale.
  readme_recipes.py ran README TESTS_DIR RECORDS_DIR
      after the tests: every block that a test of this run names is one
      that a test recorded it ran and passed (passed-*: the piece and the
      test's script), or one listed as one that cannot run here. Each test
      that may run a block records that it started (started-SCRIPT). A
      block that a test which started names, and none passed, is named on
      a line "not run: ...", and the status is 3 (tests/lint/readme_recipes_ran.sh
      fails that with CI=true, and skips it elsewhere, where a test may
      skip); a block no test of this run names is said to be not in it.
"""
import pathlib
import re
import sys

# Blocks that cannot run here, by a piece of each, and why.
CANNOT_RUN = {
    "msiexec /i": "Windows' own installer, at a Windows prompt (package.windows-*.msi installs"
                  " the same file with Wine's msiexec)",
    "skopeo copy --all": "it pushes to a published registry",
    "Get-AuthenticodeSignature": "PowerShell, on Windows",
    "sudo dnf install ./": "it installs into this machine's own system",
    "sudo zypper install ./": "it installs into this machine's own system",
    "sudo dnf install digit-sum-report": "it installs into this machine's own system (the RPM"
                                         " repository's tests install with the README's .repo"
                                         " file into a root of their own)",
    "sudo zypper install digit-sum-report": "it installs into this machine's own system, as"
                                            " above",
    "sudo pacman -U": "it installs into this machine's own system",
    "sudo pacman-key --add": "it changes this machine's own pacman keyring (the pacman"
                             " repository's test trusts the key in a keyring of its own)",
    "sudo pacman -Syu": "it upgrades this machine's own system (the pacman repository's test"
                        " installs with the README's pacman.conf section into a root of its own)",
    "scripts/test": "it is the whole suite: .ci/run runs it as written",
}
CALL = re.compile(r"\b(readme_block|readme_recipe|run_readme_recipe|readme_recipe_passed)"
                  r"\s+(?:'([^']*)'|\"([^\"$]*)\")")


def blocks(readme):
    """Each code block: its first line's number and its text, unindented."""
    found, block, width, blank = [], None, 0, True
    for number, line in enumerate(readme.read_text(encoding="utf-8").splitlines(), 1):
        indent = len(line) - len(line.lstrip(" "))
        if not line.strip():
            block, blank = None, True
            continue
        if block is not None and indent >= width:
            block[1].append(line[width:])
        elif blank and indent >= 4:
            block, width = (number, [line[indent:]]), indent
            found.append(block)
        else:
            block = None
        blank = False
    return [(number, "\n".join(lines)) for number, lines in found]


def pieces(tests_dir):
    """Each piece the tests name in code, and each the tests record as
    passed: {piece: the scripts, in order}, twice."""
    named, recorded = {}, {}
    for script in sorted(pathlib.Path(tests_dir).rglob("*.sh")):
        for line in script.read_text(encoding="utf-8").splitlines():
            if line.lstrip().startswith("#"):
                continue
            for match in CALL.finditer(line):
                piece = match.group(2) if match.group(2) is not None else match.group(3)
                kept = [named, recorded] if match.group(1) == "readme_recipe_passed" else [named]
                for found in kept:
                    if str(script) not in found.setdefault(piece, []):
                        found[piece].append(str(script))
    return named, recorded


def print_block(readme, piece):
    holders = [text for _, text in blocks(pathlib.Path(readme)) if piece in text]
    if len(holders) != 1:
        print(f"README.md: {len(holders)} code blocks hold: {piece}", file=sys.stderr)
        return 1
    print(holders[0])
    return 0


def check(readme, tests_dir):
    readme = pathlib.Path(readme)
    code = blocks(readme)
    named, run = pieces(tests_dir)
    faults = []
    for piece, where in [*((piece, scripts[0]) for piece, scripts in named.items()),
                         *((piece, "the list") for piece in CANNOT_RUN)]:
        holders = [number for number, text in code if piece in text]
        if len(holders) != 1:
            faults.append(f"{where} names '{piece}', which {len(holders)} blocks of"
                          f" {readme.name} hold, not one")
    for number, text in code:
        first = text.splitlines()[0]
        runners = [script for piece in run if piece in text for script in run[piece]]
        listed = [CANNOT_RUN[piece] for piece in CANNOT_RUN if piece in text]
        if runners:
            print(f"{readme.name}:{number}: {first}: run by {', '.join(sorted(set(runners)))}")
        elif listed:
            print(f"{readme.name}:{number}: {first}: cannot run here: {listed[0]}")
        else:
            faults.append(f"{readme.name}:{number}: no test runs the recipe '{first}',"
                          " and it is not listed as one that cannot run here")
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


def ran(readme, tests_dir, records_dir):
    readme = pathlib.Path(readme)
    named, _ = pieces(tests_dir)
    records = pathlib.Path(records_dir)
    started = {path.name.removeprefix("started-") for path in records.glob("started-*")}
    passed = {}
    for record in sorted(records.glob("passed-*")):
        piece, _, script = record.read_text(encoding="utf-8").partition("\n")
        passed.setdefault(piece, set()).add(script.strip())
    missing = []
    for number, text in blocks(readme):
        first = text.splitlines()[0]
        runners = sorted(set().union(*(scripts for piece, scripts in passed.items()
                                       if piece in text)))
        listed = [CANNOT_RUN[piece] for piece in CANNOT_RUN if piece in text]
        naming = sorted({pathlib.Path(script).name for piece, scripts in named.items()
                         if piece in text for script in scripts} & started)
        if runners:
            print(f"{readme.name}:{number}: {first}: ran and passed in {', '.join(runners)}")
        elif listed:
            print(f"{readme.name}:{number}: {first}: cannot run here: {listed[0]}")
        elif naming:
            missing.append(f"{readme.name}:{number}: '{first}' did not run and pass, though"
                           f" {', '.join(naming)}, which runs it, ran")
        else:
            print(f"{readme.name}:{number}: {first}: not in this run (no test that runs it ran)")
    for block in missing:
        print(f"not run: {block}")
    return 3 if missing else 0


if __name__ == "__main__":
    match sys.argv[1:]:
        case ["block", readme, piece]:
            sys.exit(print_block(readme, piece))
        case ["check", readme, tests_dir]:
            sys.exit(check(readme, tests_dir))
        case ["ran", readme, tests_dir, records_dir]:
            sys.exit(ran(readme, tests_dir, records_dir))
        case _:
            sys.exit("usage: readme_recipes.py block README PIECE\n"
                     "       readme_recipes.py check README TESTS_DIR\n"
                     "       readme_recipes.py ran README TESTS_DIR RECORDS_DIR")
