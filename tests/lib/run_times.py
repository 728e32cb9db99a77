#!/usr/bin/python3
"""Where a run of the suite spent its time, from the records each test left
(tests/lib/timed.sh: "START END USER SYSTEM") and the tests' graph as
CTest gives it (ctest --show-only=json-v1): each test's wall time and
processor time, the longest first, and the critical path, the chain that
ended last: from the test that ended last, back through what it waited for
(the setups of the fixtures it requires, and what it DEPENDS on), each time
the one of those that ended last.

  run_times.py TIMES_DIR CTEST_JSON [LONGEST]
"""
import json
import pathlib
import sys


def records(times_dir):
    """{test: (start, end, processor seconds)} of the tests that ran."""
    found = {}
    for path in pathlib.Path(times_dir).iterdir():
        fields = path.read_text(encoding="utf-8").split()
        if len(fields) != 4:
            continue
        start, end, user, system = fields
        found[path.name] = (float(start), float(end), float(user) + float(system))
    return found


def waited_for(ctest_json):
    """{test: the tests it waits for}: the setups of its fixtures, and those
    it DEPENDS on."""
    tests = json.loads(pathlib.Path(ctest_json).read_text(encoding="utf-8"))["tests"]
    properties = {test["name"]: {p["name"]: p["value"] for p in test.get("properties", [])}
                  for test in tests}
    setups = {}
    for name, props in properties.items():
        for fixture in props.get("FIXTURES_SETUP", []):
            setups.setdefault(fixture, []).append(name)
    return {name: {setup for fixture in props.get("FIXTURES_REQUIRED", [])
                   for setup in setups.get(fixture, []) if setup != name}
            | set(props.get("DEPENDS", []))
            for name, props in properties.items()}


def critical_path(ran, waits):
    chain = [max(ran, key=lambda name: ran[name][1])]
    while True:
        before = [name for name in waits.get(chain[-1], ()) if name in ran]
        if not before:
            return chain
        chain.append(max(before, key=lambda name: ran[name][1]))


def main(times_dir, ctest_json, longest=15):
    ran = records(times_dir)
    if not ran:
        print("no test left a record of its time")
        return 0
    begin = min(start for start, _, _ in ran.values())
    finish = max(end for _, end, _ in ran.values())
    wall = sum(end - start for start, end, _ in ran.values())
    processor = sum(cpu for _, _, cpu in ran.values())
    print(f"{len(ran)} tests in {finish - begin:.0f} s: {wall:.0f} s of the tests' wall time,"
          f" {processor:.0f} s of processor time")
    print(f"the longest {min(longest, len(ran))}, wall and processor seconds:")
    for name in sorted(ran, key=lambda name: ran[name][0] - ran[name][1])[:longest]:
        start, end, cpu = ran[name]
        print(f"  {end - start:7.1f} {cpu:7.1f}  {name}")
    print("the critical path, the chain that ended last (from its start, s; wall s):")
    for name in reversed(critical_path(ran, waited_for(ctest_json))):
        start, end, _ = ran[name]
        print(f"  {start - begin:7.1f} {end - start:7.1f}  {name}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[-1])
    sys.exit(main(sys.argv[1], sys.argv[2], *(int(n) for n in sys.argv[3:])))
