// Prints, for each errno name it knows, that name and the reason the C
// library it is built with gives for the error, one line each ("ENOSPC: No
// space left on device"): what a program built the same way says when that
// error stops it. It reads no arguments and starts as the program does, on
// Windows without a C runtime's start-up.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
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

int print_reasons()
{
	for (const named_error &error : named_errors)
		printf("%s: %s\n", error.name, strerror(error.number));
	return fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

#ifdef _WIN32
extern "C" [[noreturn]] void mainCRTStartup()
{
	exit(print_reasons());
}
#else
int main()
{
	return print_reasons();
}
#endif
