// The tests' capture of standard output (output_capture.hpp) fails the test
// that uses it where it cannot work, rather than letting it pass.
#include "output_capture.hpp"

#include <gtest/gtest-spi.h>

namespace {

FILE *no_file()
{
	errno = EMFILE;
	return nullptr;
}

// A capture that cannot make its file fails the test that uses it, instead
// of crashing the tests' process.
TEST(StdoutCapture, FailsTheTestWhenItCannotMakeItsFile)
{
	EXPECT_NONFATAL_FAILURE(
		{
			StdoutCapture output(no_file);
			EXPECT_EQ(output.text(), "");
		},
		"output capture: no temporary file: Too many open files");
}

} // namespace
