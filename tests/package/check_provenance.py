#!/usr/bin/python3 -I
"""A release's provenance statement says what the release's own files say.

Each expectation is read from elsewhere, by that file's own reader:
  the subjects, from SHA256SUMS (as sha256sum wrote it), the same files in
    the same order;
  the source package, from the .dsc's own SHA-256;
  the commit, SOURCE_DIR's HEAD (git), where its tracked files are as
    committed, or none where they are not;
  SOURCE_DATE_EPOCH, from debian/changelog (dpkg-parsechangelog);
  the Debian release, from the release chroot's os-release;
  the packages, from every .buildinfo's Installed-Build-Depends (Debian's
    reader of it), each named, versioned and as a package URL.
Prints each disagreement and exits 1 if there is one.

  check_provenance.py STATEMENT DIST_DIR SOURCE_DIR OS_RELEASE
"""
import hashlib
import json
import subprocess
import sys
from pathlib import Path
from urllib.parse import unquote

from debian.deb822 import BuildInfo, PkgRelation

statement_file, dist, source_dir, os_release = sys.argv[1:]
dist = Path(dist)
faults = []


def git(*arguments):
    return subprocess.run(["git", "-C", source_dir, "-c", "safe.directory=*", *arguments],
                          check=True, capture_output=True, text=True).stdout.strip()


commit = "" if git("status", "--porcelain", "--untracked-files=no") else git("rev-parse", "HEAD")


def expect(what, found, wanted):
    if found != wanted:
        faults.append(f"{what}: {found!r}, not {wanted!r}")


with open(statement_file, encoding="utf-8") as text:
    statement = json.load(text)
expect("_type", statement.get("_type"), "https://in-toto.io/Statement/v1")
expect("predicateType", statement.get("predicateType"), "https://slsa.dev/provenance/v1")

sums = []
for line in (dist / "SHA256SUMS").read_text(encoding="utf-8").splitlines():
    digest, name = line.split("  ", 1)
    sums.append({"name": name, "digest": {"sha256": digest}})
subjects = statement.get("subject", [])
named = {subject.get("name"): subject for subject in subjects}
for summed in sums:
    if summed["name"] not in named:
        faults.append(f"no subject {summed['name']}, which SHA256SUMS covers")
    else:
        expect(f"subject {summed['name']}", named[summed["name"]], summed)
for name in named.keys() - {summed["name"] for summed in sums}:
    faults.append(f"the subject {name}, which SHA256SUMS does not cover")
if not faults:
    for subject, summed in zip(subjects, sums):
        if subject["name"] != summed["name"]:
            faults.append(f"the subjects' order: {subject['name']} where SHA256SUMS has "
                          f"{summed['name']}")
            break

predicate = statement.get("predicate", {})
definition = predicate.get("buildDefinition", {})
dependencies = definition.get("resolvedDependencies", [])
(dsc,) = dist.glob("*.dsc")
wanted = [{"name": dsc.name, "digest": {"sha256": hashlib.sha256(dsc.read_bytes()).hexdigest()}}]
if commit:
    wanted.append({"name": "git commit", "digest": {"gitCommit": commit}})
packages = [entry for entry in dependencies if entry.get("uri", "").startswith("pkg:deb/")]
expect("source", [entry for entry in dependencies if entry not in packages], wanted)
expect("externalParameters", definition.get("externalParameters"), {"source": dsc.name})

epoch = subprocess.run(["dpkg-parsechangelog", "-l", f"{source_dir}/debian/changelog",
                        "-S", "Timestamp"], check=True, capture_output=True,
                       text=True).stdout.strip()
codename = next(line.split("=", 1)[1].strip('"')
                for line in Path(os_release).read_text(encoding="utf-8").splitlines()
                if line.startswith("VERSION_CODENAME="))
expect("internalParameters", definition.get("internalParameters"),
       {"SOURCE_DATE_EPOCH": epoch, "debianRelease": codename})

installed = set()
for buildinfo in sorted(dist.glob("*.buildinfo")):
    with open(buildinfo, encoding="utf-8") as text:
        relations = PkgRelation.parse_relations(BuildInfo(text)["Installed-Build-Depends"])
        for alternatives in relations:
            for package in alternatives:
                name = package["name"] + (f":{package['archqual']}" if package["archqual"] else "")
                installed.add((name, package["version"][1]))
recorded = set()
for package in packages:
    name, version = package.get("name", ""), package.get("annotations", {}).get("version", "")
    recorded.add((name, version))
    bare, _, arch = name.partition(":")
    purl = unquote(package.get("uri", ""))
    wanted_purl = f"pkg:deb/debian/{bare}@{version}?" + (f"arch={arch}&" if arch else "") \
        + f"distro={codename}"
    expect(f"package URL of {name}", purl, wanted_purl)
for name, version in sorted(installed - recorded):
    faults.append(f"the chroot's {name} {version}, which a .buildinfo lists, is not recorded")
for name, version in sorted(recorded - installed):
    faults.append(f"{name} {version} is recorded, which no .buildinfo lists")
builder = predicate.get("runDetails", {}).get("builder", {}).get("id", "")
if not builder.endswith(f"/chroot/{codename}"):
    faults.append(f"the builder {builder!r} is not the {codename} chroot")

for fault in faults:
    print(f"FAIL: provenance: {fault}", file=sys.stderr)
if faults:
    sys.exit(1)
print(f"the provenance names the {len(sums)} summed files, the source, {len(installed)} packages "
      f"of the {codename} chroot and SOURCE_DATE_EPOCH {epoch}, as the release's files do")
