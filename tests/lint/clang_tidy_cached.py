#!/usr/bin/env python3
"""clang-tidy on each file given, with the build's compile commands, and its
findings kept in CACHE_DIR, as ccache keeps compiles.

A file's findings and status are kept under the hash of all they follow from:
clang-tidy's version, its settings for that file, the file's compile command,
and every file that command reads, as the compiler lists them now (-M), byte
for byte: comments and spaces too, since NOLINT and columns are in them. A file
whose hash is kept is not checked again: what clang-tidy said is said again.
A file without a compile command is checked each time. Paths under ROOT, the
project's, are kept relative to it, so that a clone elsewhere finds them too.
  clang_tidy_cached.py CACHE_DIR ROOT BUILD_DIR FILE...
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

# What stands for the project's root in what is kept.
ROOT_MARK = "@ROOT@"


def files_read(entry):
    """Every file its compile command reads (the compiler's -M), or None."""
    command = []
    skip = False
    for word in shlex.split(entry["command"]):
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word != "-c":
            command.append(word)
    result = subprocess.run(command + ["-M"], cwd=entry["directory"], capture_output=True,
                            text=True, check=False)
    if result.returncode != 0:
        return None
    # A make rule: "target: file file\<newline> file", spaces in names escaped.
    rule = result.stdout.replace("\\\n", " ").split(":", 1)[1]
    return [os.path.join(entry["directory"], name.replace("\\ ", " "))
            for name in re.split(r"(?<!\\)\s+", rule.strip())]


def swapped(said, old, new):
    """What clang-tidy said, with each old path prefix written new."""
    return {name: text.replace(old, new) if isinstance(text, str) else text
            for name, text in said.items()}


def key(entries, path, version, root):
    """The hash of what clang-tidy's findings on path follow from, or None."""
    def relative(text):
        return text.replace(root.encode(), ROOT_MARK.encode())
    digest = hashlib.sha256(version)
    settings = subprocess.run(["clang-tidy", "--dump-config", path], capture_output=True,
                              check=True)
    digest.update(relative(settings.stdout))
    for entry in entries:
        names = files_read(entry)
        if names is None:
            return None
        digest.update(relative(json.dumps(entry, sort_keys=True).encode()))
        for name in names:
            with open(name, "rb") as read:
                digest.update(relative(name.encode()) + b"\0" + read.read())
    return digest.hexdigest()


def main():
    cache_dir, root, build_dir = sys.argv[1:4]
    root = os.path.realpath(root)
    paths = sys.argv[4:]
    os.makedirs(cache_dir, exist_ok=True)
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as database:
        commands = json.load(database)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True,
                             check=True).stdout

    def check(path):
        """What clang-tidy says of path, and whether it came from the cache."""
        entries = [entry for entry in commands
                   if os.path.abspath(os.path.join(entry["directory"], entry["file"]))
                   == os.path.abspath(path)]
        digest = key(entries, path, version, root) if entries else None
        kept_file = os.path.join(cache_dir, digest + ".json") if digest else None
        if kept_file and os.path.exists(kept_file):
            with open(kept_file, encoding="utf-8") as kept_text:
                return swapped(json.load(kept_text), ROOT_MARK, root), True
        result = subprocess.run(["clang-tidy", "--quiet", "-p", build_dir, path],
                                capture_output=True, text=True, check=False)
        said = {"status": result.returncode, "stdout": result.stdout,
                "stderr": result.stderr}
        if kept_file:
            with tempfile.NamedTemporaryFile("w", dir=cache_dir, delete=False,
                                             encoding="utf-8") as new:
                json.dump(swapped(said, root, ROOT_MARK), new)
            os.replace(new.name, kept_file)
        return said, False

    # A file at a time takes one processor: as many at once as there are,
    # their findings written in the order the files were given.
    failed = False
    kept = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        for said, from_cache in pool.map(check, paths):
            sys.stdout.write(said["stdout"])
            sys.stderr.write(said["stderr"])
            failed = failed or said["status"] != 0
            kept += from_cache
    print(f"clang-tidy: {kept} of {len(paths)} files' findings taken from the cache",
          file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
