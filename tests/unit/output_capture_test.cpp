#include "output_capture.hpp"

#include <sys/resource.h>

#include <gtest/gtest-spi.h>

namespace {

// With no descriptor left to open, the capture cannot make its file: the
// test that uses it must fail, not crash.
TEST(StdoutCapture, FailsTheTestWhenItCannotMakeItsFile)
{
	rlimit saved{};
	ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
	const int lowest_free = dup(STDIN_FILENO);
	ASSERT_GE(lowest_free, 0);
	close(lowest_free);
	rlimit none_left = saved;
	none_left.rlim_cur = static_cast<rlim_t>(lowest_free);
	ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none_left), 0);

	EXPECT_NONFATAL_FAILURE(
		{
			StdoutCapture output;
			EXPECT_EQ(output.text(), "");
		},
		"output capture: no temporary file");

	ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
}

} // namespace
