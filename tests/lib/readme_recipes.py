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
      piece of its text (readme_block, readme_recipe or run_readme_recipe
      'PIECE'). Each block must hold the piece of a test or of the list
      below, and each piece must be held by exactly one block, so that
      neither a recipe nor the list goes stale.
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
CALL = re.compile(r"\b(?:readme_block|readme_recipe|run_readme_recipe)\s+"
                  r"(?:'([^']*)'|\"([^\"$]*)\")")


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
    named = {}
    for script in sorted(pathlib.Path(tests_dir).rglob("*.sh")):
        for match in CALL.finditer(script.read_text(encoding="utf-8")):
            named.setdefault(match.group(1) or match.group(2), str(script))
    return named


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
    run = pieces(tests_dir)
    faults = []
    for piece, where in [*run.items(), *((piece, "the list") for piece in CANNOT_RUN)]:
        holders = [number for number, text in code if piece in text]
        if len(holders) != 1:
            faults.append(f"{where} names '{piece}', which {len(holders)} blocks of"
                          f" {readme.name} hold, not one")
    for number, text in code:
        first = text.splitlines()[0]
        runners = [run[piece] for piece in run if piece in text]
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


if __name__ == "__main__":
    match sys.argv[1:]:
        case ["block", readme, piece]:
            sys.exit(print_block(readme, piece))
        case ["check", readme, tests_dir]:
            sys.exit(check(readme, tests_dir))
        case _:
            sys.exit("usage: readme_recipes.py block README PIECE\n"
                     "       readme_recipes.py check README TESTS_DIR")
