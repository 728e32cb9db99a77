#!/usr/bin/python3
"""A Windows program, read as Windows reads it, by pefile (not by the tools
that wrote it). One check per call, each on a program for ARCH (x86, x64 or
arm64), which every check requires first:

  check_windows_program.py PROGRAM ARCH imports DEF
      it imports exactly the functions that the module definition file DEF
      lists (src/windows/msvcrt.def), from the DLL it names alone: its C
      library is Windows' own, and nothing else is linked
  check_windows_program.py PROGRAM ARCH no_link_time
      its header holds no link time (0), so that a rebuild is the same bytes
  check_windows_program.py PROGRAM ARCH dll_characteristics
      it asks for what Windows protects it with: a relocatable image (ASLR),
      data that cannot run (DEP), as a 64-bit program addresses above 4 GB;
      and it runs on a terminal server as it is
  check_windows_program.py PROGRAM ARCH resources VERSION
      its version resource gives VERSION in its numbers (VERSION.0) and its
      strings, with a description, file name, product name and copyright;
      its manifest runs it with its caller's rights
  check_windows_program.py PROGRAM ARCH versions
      prints each version its version resource gives, one per line: its
      fixed file and product versions (the fourth part left out where it is
      0), and its FileVersion and ProductVersion strings
"""
import os
import sys

try:
    import pefile
except ModuleNotFoundError as missing:
    # As every test does: skipped on a developer's machine, failed in CI.
    in_ci = os.environ.get("CI") == "true"
    print(f"{'FAIL' if in_ci else 'SKIP'}: {missing} (Debian's python3-pefile)", file=sys.stderr)
    sys.exit(1 if in_ci else 77)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def read_definitions(path):
    """The DLL and the functions a module definition file lists, in its
    plain form alone: LIBRARY, then EXPORTS and one name a line."""
    dll, names, in_exports = None, set(), False
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            words = line.split(";")[0].split()
            if not words:
                continue
            if words[0] == "LIBRARY" and len(words) == 2 and not in_exports:
                dll = words[1]
            elif words == ["EXPORTS"]:
                in_exports = True
            elif in_exports and len(words) == 1 and words[0].isidentifier():
                names.add(words[0])
            else:
                fail(f"{path}:{number}: not a line this check reads: {line.strip()}")
    if not dll or not names:
        fail(f"{path} names no DLL or no function")
    return dll, names


def check_imports(pe, definitions):
    dll, expected = read_definitions(definitions)
    imports = {entry.dll.decode(): {i.name.decode() if i.name else f"#{i.ordinal}"
                                    for i in entry.imports}
               for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}
    for name, functions in sorted(imports.items()):
        print(f"imported from {name}:", " ".join(sorted(functions)))
    # Windows names a DLL without regard to case.
    others = sorted(name for name in imports if name.lower() != dll.lower())
    if others:
        fail(f"imports from {', '.join(others)}, not from {dll} alone")
    found = set().union(*imports.values())
    if found - expected:
        fail(f"imports {', '.join(sorted(found - expected))} from {dll}, "
             f"which {os.path.basename(definitions)} does not list")
    if expected - found:
        fail(f"does not import {', '.join(sorted(expected - found))}, "
             f"which {os.path.basename(definitions)} lists")


def check_no_link_time(pe):
    stamp = pe.FILE_HEADER.TimeDateStamp
    print(f"link time: {stamp}")
    if stamp != 0:
        fail("the PE header holds a link time")


def check_dll_characteristics(pe):
    header = pe.OPTIONAL_HEADER
    expected = ["DYNAMIC_BASE", "NX_COMPAT", "TERMINAL_SERVER_AWARE"]
    if header.Magic == pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS:
        expected.append("HIGH_ENTROPY_VA")
    present = [name[len("IMAGE_DLLCHARACTERISTICS_"):] for name, value in pefile.dll_characteristics
               if header.DllCharacteristics & value]
    print("DLL characteristics:", " ".join(present))
    for flag in expected:
        if flag not in present:
            fail(f"{flag} is not set")


def resource_data(pe, type_id, name_id):
    resources = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for type_entry in resources.entries if resources else []:
        if type_entry.id != type_id:
            continue
        for name_entry in type_entry.directory.entries:
            if name_entry.id == name_id:
                data = name_entry.directory.entries[0].data.struct
                return pe.get_data(data.OffsetToData, data.Size)
    return None


def fixed_versions(pe):
    """The version resource's fixed file and product versions, "a.b.c.d"."""
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not fixed:
        fail("no version resource")
    fixed = fixed[0]
    return {what: f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
            for what, high, low in (("file", fixed.FileVersionMS, fixed.FileVersionLS),
                                    ("product", fixed.ProductVersionMS, fixed.ProductVersionLS))}


def version_strings(pe):
    strings = {}
    for file_info in getattr(pe, "FileInfo", []):
        for entry in file_info:
            for table in getattr(entry, "StringTable", []):
                strings.update({key.decode(): value.decode()
                                for key, value in table.entries.items()})
    return strings


def check_resources(pe, version):
    for what, found in fixed_versions(pe).items():
        print(f"fixed {what} version: {found}")
        if found != f"{version}.0":
            fail(f"the {what} version is {found}, not {version}.0")

    strings = version_strings(pe)
    for key in ("FileVersion", "ProductVersion"):
        print(f"{key}: {strings.get(key)}")
        if strings.get(key) != version:
            fail(f'{key} is "{strings.get(key)}", not "{version}"')
    for key in ("FileDescription", "OriginalFilename", "ProductName", "LegalCopyright"):
        if not strings.get(key):
            fail(f"no {key}")

    manifest = resource_data(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"], 1)
    if manifest is None:
        fail("no manifest")
    if b'<requestedExecutionLevel level="asInvoker"' not in manifest:
        fail("the manifest does not run the program as its invoker")
    print("manifest: asInvoker")


def print_versions(pe):
    for found in fixed_versions(pe).values():
        print(found[:-len(".0")] if found.endswith(".0") else found)
    strings = version_strings(pe)
    for key in ("FileVersion", "ProductVersion"):
        print(strings.get(key))


# Windows' names for its architectures' machines, as the PE header has them.
MACHINES = {"x86": "IMAGE_FILE_MACHINE_I386", "x64": "IMAGE_FILE_MACHINE_AMD64",
            "arm64": "IMAGE_FILE_MACHINE_ARM64"}


def check_machine(pe, arch):
    machine = pefile.MACHINE_TYPE.get(pe.FILE_HEADER.Machine, hex(pe.FILE_HEADER.Machine))
    if machine != MACHINES[arch]:
        fail(f"a program for {machine}, not for {arch} ({MACHINES[arch]})")


CHECKS = {
    "imports": check_imports,
    "no_link_time": check_no_link_time,
    "dll_characteristics": check_dll_characteristics,
    "resources": check_resources,
    "versions": print_versions,
}

if len(sys.argv) < 4 or sys.argv[2] not in MACHINES or sys.argv[3] not in CHECKS:
    sys.exit(__doc__)
try:
    program = pefile.PE(sys.argv[1])
except (OSError, pefile.PEFormatError) as error:
    fail(f"{sys.argv[1]} is not a Windows program: {error}")
check_machine(program, sys.argv[2])
CHECKS[sys.argv[3]](program, *sys.argv[4:])
