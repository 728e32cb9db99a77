#!/usr/bin/env bash
# Every document that shows the report shows it as the expected report
# holds it: the README, the manual page and the Linux README the report
# (REPORT), the Windows README the report as Windows writes it
# (TEXT_MODE_REPORT). Each one's block is the report's lines (each without
# the space that ends it, which none can show), the size it gives is the
# report's, and the line end it names, in words or as C's escapes, is the
# one that ends each of the report's lines.
#   doc_report.sh REPORT TEXT_MODE_REPORT README MANUAL_PAGE_SOURCE WINDOWS_README LINUX_README
set -u
. "$(dirname "$0")/../lib/common.sh"

report=$1 text_mode=$2 readme=$3 page=$4 windows_readme=$5 linux_readme=$6

# A report's lines, as the documents show them: without their line ends and
# the space before each.
lines_of() { sed 's/\r//g; s/ $//' "$1"; }
# The bytes that end each of a report's lines (every one ends alike).
line_end_of() { # REPORT
	local ends lines
	ends=$(tr -dc '\r\n' <"$1" | od -An -tx1 | tr -d ' \n')
	lines=$(tr -dc '\n' <"$1" | wc -c)
	[ "$lines" -gt 0 ] || fail "$1 has no line"
	echo "${ends:0:$((${#ends} / lines))}"
}
# A line end in words ("a line feed and then a carriage return"), as C
# writes it ("\n\r"), and as a manual page does ("\en\er").
in_words() { # HEX
	local hex=$1 words=() i
	for ((i = 0; i < ${#hex}; i += 2)); do
		case ${hex:i:2} in
		0a) words+=("a line feed") ;;
		0d) words+=("a carriage return") ;;
		esac
	done
	local said=${words[0]}
	for ((i = 1; i < ${#words[@]}; i++)); do
		if [ "$i" -eq $((${#words[@]} - 1)) ]; then
			said+=" and then ${words[i]}"
		else
			said+=", ${words[i]}"
		fi
	done
	echo "$said"
}
as_escapes() { # HEX PREFIX
	local hex=$1 said='' i
	for ((i = 0; i < ${#hex}; i += 2)); do
		case ${hex:i:2} in
		0a) said+="$2n" ;;
		0d) said+="$2r" ;;
		esac
	done
	echo "$said"
}
lines_of "$report" >"$scratch/expected"
[ -s "$scratch/expected" ] || fail "$report is empty"
# Windows' report has the same lines; only their ends differ.
lines_of "$text_mode" | cmp -s "$scratch/expected" - || fail "$text_mode holds another report than $report"
size=$(stat -c %s "$report") text_mode_size=$(stat -c %s "$text_mode")
end=$(line_end_of "$report") text_mode_end=$(line_end_of "$text_mode")

verdict=0
# A document's text, its lines joined, its spaces one each: a sentence found
# wherever the document wraps it.
joined() { tr '\n' ' ' <"$1" | tr -s ' '; }
says() { # DOCUMENT TEXT WHAT
	if ! joined "$1" | grep -qiF -- "$2"; then
		echo "FAIL: $(basename "$1") does not say $3: \"$2\"" >&2
		verdict=1
	fi
}
shows() { # DOCUMENT SHOWN EXPECTED SIZE_GIVEN SIZE
	if ! diff "$3" "$2" >"$scratch/diff"; then
		echo "FAIL: $1 shows another report than the expected one:" >&2
		cat "$scratch/diff" >&2
		verdict=1
	fi
	if [ "$4" != "$5" ]; then
		echo "FAIL: $1 gives the report as ${4:-no} bytes, not $5" >&2
		verdict=1
	fi
}
# The README: the fenced block after "prints these N bytes", and what it
# says of Windows.
awk '/prints these [0-9]+ bytes/ { found = 1; next } found && /^```/ { if (inside) exit; inside = 1; next }
	inside { print }' "$readme" >"$scratch/readme"
shows "$(basename "$readme")" "$scratch/readme" "$scratch/expected" \
	"$(sed -n 's/.*prints these \([0-9]*\) bytes.*/\1/p' "$readme")" "$size"
says "$readme" "every line ends with $(in_words "$end") (\`$(as_escapes "$end" "\\")\`)" "the line end"
says "$readme" "each line ends in \`$(as_escapes "$text_mode_end" "\\")\` ($text_mode_size bytes in all)" \
	"Windows' line end and size"
# The manual page: the .nf block after "The report, N bytes".
awk '/^The report, [0-9]+ bytes/ { found = 1; next } found && /^\.nf$/ { inside = 1; next }
	inside && /^\.fi$/ { exit } inside { print }' "$page" >"$scratch/page"
shows "$(basename "$page")" "$scratch/page" "$scratch/expected" \
	"$(sed -n 's/^The report, \([0-9]*\) bytes.*/\1/p' "$page")" "$size"
says "$page" "every line ends with $(in_words "$end") (\\(lq$(as_escapes "$end" '\e')\\(rq)" "the line end"
# The shipped READMEs: the indented block after "prints these N bytes".
indented_block() { # DOCUMENT
	awk '/prints these [0-9]+ bytes/ { found = 1; next }
		found && /^    / { inside = 1; sub(/^    /, ""); print; next } inside { exit }' "$1"
}
indented_block "$windows_readme" >"$scratch/windows_readme"
shows "$(basename "$windows_readme")" "$scratch/windows_readme" "$scratch/expected" \
	"$(sed -n 's/.*prints these \([0-9]*\) bytes.*/\1/p' "$windows_readme")" "$text_mode_size"
says "$windows_readme" "every line ends with $(in_words "$text_mode_end")" "Windows' line end"
indented_block "$linux_readme" >"$scratch/linux_readme"
shows "$(basename "$linux_readme")" "$scratch/linux_readme" "$scratch/expected" \
	"$(sed -n 's/.*prints these \([0-9]*\) bytes.*/\1/p' "$linux_readme")" "$size"
says "$linux_readme" "every line ends with $(in_words "$end")" "the line end"
[ "$verdict" -ne 0 ] ||
	echo "$(basename "$readme"), $(basename "$page"), $(basename "$windows_readme") and" \
		"$(basename "$linux_readme") show the $size bytes of $(basename "$report") and the" \
		"$text_mode_size Windows writes"
exit "$verdict"
