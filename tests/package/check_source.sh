#!/usr/bin/env bash
# The source package passes lintian and holds exactly the project's tracked
# files, less version control's own, and nothing a build left behind.
#   check_source.sh DSC SOURCE_DIR
set -u
. "$(dirname "$0")/../lib/common.sh"
require_tool lintian
require_tool dpkg-source
require_tool git

dsc=$1 source_dir=$2
# lintian leaves files in its temporary folder: the scratch one goes.
TMPDIR=$scratch lintian --fail-on error,warning "$dsc" || fail "lintian finds fault with $dsc"
(cd "$scratch" && dpkg-source --no-check -x "$dsc" unpacked >/dev/null) ||
	fail "dpkg-source could not unpack $dsc"
(cd "$scratch/unpacked" && find . -type f | sed 's|^\./||' | sort) >"$scratch/files"
# dpkg-source leaves out version control files such as .gitignore.
(cd "$source_dir" && git -c safe.directory="$(pwd -P)" ls-files | grep -vE '(^|/)\.git(ignore|attributes|modules)$' | sort) \
	>"$scratch/tracked"
diff "$scratch/tracked" "$scratch/files" || fail "the source package is not the tracked files"
echo "$(wc -l <"$scratch/files") files, as tracked"
