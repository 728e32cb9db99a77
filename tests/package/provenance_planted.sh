#!/usr/bin/env bash
# The check of the provenance statement (check_provenance.py) passes the
# built release's, and refuses, for its reason, each fault planted in a copy
# of it: a subject left out, added or with another hash; the subjects in
# another order; another hash of the source package; another commit; another
# SOURCE_DATE_EPOCH or Debian release; a package of the chroot left out,
# another version of one, or a package URL that names another; another
# builder; another predicate type. The commit is named only where HEAD holds
# the source package's files (release/source-commit).
#   provenance_planted.sh DIST_DIR SOURCE_DIR CHROOT_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool jq
require_tool git
require_tool dpkg-parsechangelog
require_python_module debian "python3-debian"

dist=$1 source_dir=$2 chroot_dir=$3
statement=$dist/provenance.intoto.json
[ -s "$statement" ] || fail "no provenance in $dist"
os_release=$(CHROOT_DIR=$chroot_dir "$source_dir/release/release-chroot" --path)/etc/os-release
check() { # STATEMENT
	"$(dirname "$0")/check_provenance.py" "$1" "$dist" "$source_dir" "$os_release"
}
check "$statement" || fail "the release's own statement is refused"

first=$(jq -r '.subject[0].name' "$statement")
zeros=0000000000000000000000000000000000000000000000000000000000000000
dependencies=.predicate.buildDefinition.resolvedDependencies
package="(${dependencies}[] | select(.uri // \"\" | startswith(\"pkg:deb/\")))"
# Each fault: a jq filter that plants it ==> what the check must say.
faults=(
	"del(.subject[0]) ==> no subject $first, which SHA256SUMS covers"
	".subject += [{name: \"extra\", digest: {sha256: \"$zeros\"}}] ==> the subject extra, which SHA256SUMS does not cover"
	".subject[0].digest.sha256 = \"$zeros\" ==> subject $first:"
	".subject |= reverse ==> the subjects' order:"
	"(${dependencies}[0].digest.sha256) = \"$zeros\" ==> source:"
	"$dependencies |= map(select(.digest.gitCommit | not)) + [{name: \"git commit\", digest: {gitCommit: \"${zeros:0:40}\"}}] ==> source:"
	".predicate.buildDefinition.internalParameters.SOURCE_DATE_EPOCH = \"0\" ==> internalParameters:"
	".predicate.buildDefinition.internalParameters.debianRelease = \"buster\" ==> internalParameters:"
	"del($package | select(.name == \"dpkg\")) ==> the chroot's dpkg "
	"($package | select(.name == \"dpkg\") | .annotations.version) = \"0.0\" ==> dpkg 0.0 is recorded, which no .buildinfo lists"
	"($package | select(.name == \"dpkg\") | .uri) |= sub(\"/dpkg@\"; \"/dpkg-dev@\") ==> package URL of dpkg:"
	".predicate.runDetails.builder.id = \"https://example.org/elsewhere\" ==> the builder"
	".predicateType = \"https://slsa.dev/provenance/v0.2\" ==> predicateType:"
)
for entry in "${faults[@]}"; do
	filter=${entry%% ==> *} reason=${entry#* ==> }
	jq "$filter" "$statement" >"$scratch/planted.json" || fail "cannot plant: $filter"
	cmp -s "$scratch/planted.json" <(jq . "$statement") && fail "planted nothing: $filter"
	if check "$scratch/planted.json" >/dev/null 2>"$scratch/said"; then
		fail "passed with: $filter"
	fi
	grep -qF "FAIL: provenance: $reason" "$scratch/said" ||
		{ cat "$scratch/said" >&2; fail "refused $filter, not because '$reason'"; }
	echo "refused: $(cut -c1-150 "$scratch/said" | head -n 1)"
done
echo "each fault refused for its reason"

# The commit the statement names is the clone's HEAD only where HEAD holds
# exactly the source package's files (release/source-commit): with one file
# of the package changed, it names none.
git() { command git -C "$source_dir" -c safe.directory='*' "$@"; }
changed=$(git status --porcelain --untracked-files=no) || fail "git cannot read $source_dir"
[ -z "$changed" ] || {
	echo "the clone's files are not HEAD's: the commit is not checked here"
	exit 0
}
head=$(git rev-parse HEAD) || fail "git names no HEAD"
[ "$("$source_dir/release/source-commit" "$dist")" = "$head" ] ||
	fail "release/source-commit does not name HEAD, whose files the source package holds"
mkdir -p "$scratch/changed/unpacked" && cp "$dist"/*.dsc "$scratch/changed/" &&
	tar -xJf "$dist"/*.tar.xz -C "$scratch/changed/unpacked" || fail "cannot unpack the source package"
unpacked=("$scratch/changed/unpacked"/*)
echo "# changed" >>"${unpacked[0]}/README.md" &&
	tar -cJf "$scratch/changed/$(basename "$dist"/*.tar.xz)" -C "$scratch/changed/unpacked" . &&
	rm -r "$scratch/changed/unpacked" || fail "cannot change the source package"
commit=$("$source_dir/release/source-commit" "$scratch/changed") || fail "release/source-commit failed"
[ -z "$commit" ] || fail "release/source-commit names $commit for a source package HEAD does not hold"
echo "release/source-commit names HEAD for the release's source package, and nothing for one changed"
