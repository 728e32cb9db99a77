# shellcheck shell=bash
# What the release's stages share, sourced by each: the tree they are in
# (source_tree), the environment that makes their output the same bytes
# wherever it runs (release_environment), who makes the release
# (maintainer), and the reader of the targets' facts (read_target_facts,
# then fact and shipped_as).

source_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Dates everything by the latest debian/changelog entry, as Debian dates a
# package (SOURCE_DATE_EPOCH), and fixes the time zone, the locale and the
# umask (so the modes of what is written).
release_environment()
{
	SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_tree/debian/changelog" -S Timestamp)
	export SOURCE_DATE_EPOCH
	export TZ=UTC LC_ALL=C.UTF-8
	umask 022
}

# Who makes the release, "Name <address>", as the source package's Maintainer
# field (debian/control) names them, read by Debian's own reader of it: the
# packages and the installer name them so.
maintainer()
{
	/usr/bin/python3 -I - "$source_tree/debian/control" <<-'EOF'
		import sys
		from debian.deb822 import Deb822
		with open(sys.argv[1], encoding="utf-8") as control:
		    print(next(Deb822.iter_paragraphs(control))["Maintainer"])
	EOF
}

# Reads every cross target's facts once (cmake/cross_targets.cmake, from
# cmake/targets.txt), on a line of its own, so that a failure stops the
# stage. fact and shipped_as read them by name, through cmake/target_fact.jq,
# which stops at a target, fact or kind of file it does not find.
read_target_facts()
{
	target_facts=$("${CMAKE:-cmake}" -P "$source_tree/cmake/cross_targets.cmake")
}
# One fact of TARGET; with TARGET '*', that fact of every target.
#   fact TARGET FACT
fact()
{
	jq -rs --arg target "$1" --arg fact "$2" -f "$source_tree/cmake/target_fact.jq" <<<"${target_facts:?read_target_facts first}"
}
# The targets that ship as KIND (zip, deb, tarball).
#   shipped_as KIND
shipped_as()
{
	fact '' "ships:$1"
}
