// Prints, for each errno name given, the reason the C library it is built
// with gives for that error, one line each: what a program built the same
// way says when that error stops it.
//   error_reason NAME...
#include <errno.h>
#include <stdio.h>
#include <string.h>

namespace {

struct named_error {
	const char *name;
	int number;
};

// The errors the write-error cases make.
constexpr named_error named_errors[] = {
	{"EBADF", EBADF},
	{"EIO", EIO},
	{"ENOSPC", ENOSPC},
};

} // namespace

int main(int argc, char **argv)
{
	for (int k = 1; k < argc; k++) {
		const named_error *found = nullptr;
		for (const named_error &error : named_errors) {
			if (strcmp(error.name, argv[k]) == 0)
				found = &error;
		}
		if (found == nullptr) {
			fprintf(stderr, "error_reason: %s is not among the errors it knows\n",
				argv[k]);
			return 2;
		}
		printf("%s\n", strerror(found->number));
	}
	return fflush(stdout) == 0 ? 0 : 1;
}
