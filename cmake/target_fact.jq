# One fact of one cross target, the same fact of every target (its items, one
# each, where it is a list), or the targets that ship as one kind of file,
# read by name from the facts cmake/cross_targets.cmake prints (one JSON
# object a target): it stops, naming what it lacks, where the target, the
# fact or the kind is missing, and never reads one as null.
#   cmake -P cmake/cross_targets.cmake |
#       jq -rs --arg target TARGET --arg fact FACT -f cmake/target_fact.jq
#   cmake -P cmake/cross_targets.cmake |
#       jq -rs --arg target '*' --arg fact FACT -f cmake/target_fact.jq
#   cmake -P cmake/cross_targets.cmake |
#       jq -rs --arg target '' --arg fact ships:KIND -f cmake/target_fact.jq
if $target == "*" then
	if length == 0 then error("cmake/cross_targets.cmake names no target") else .[] end
	| if has($fact) then .[$fact]
	  else error("cmake/cross_targets.cmake gives \(.name) no fact \($fact)") end
	| if type == "array" then .[] else . end
elif $target == "" then
	($fact | sub("^ships:"; "")) as $kind
	| map(select(.ships == $kind) | .name)
	| if length == 0 then error("nothing ships as \($kind)") else .[] end
else
	(map(select(.name == $target)) | first
		// error("cmake/cross_targets.cmake names no target \($target)"))
	| if has($fact) then .[$fact]
	  else error("cmake/cross_targets.cmake gives \($target) no fact \($fact)") end
end
