/*
 * Checks the exact bytes print_sums_line sends to standard output: each sum in decimal with a
 * space after it, then one line end.
 */
#include "program_flow.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "output_capture.hpp"

namespace {

struct SumsLineCase {
	const char *name;
	std::vector<uint8_t> sums;
	std::string expected_line;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SumsLineCase &test_case, std::ostream *out)
{
	*out << test_case.name;
}

class SumsLine : public testing::TestWithParam<SumsLineCase> {};

TEST_P(SumsLine, PrintsEachSumInDecimalThenTheLineEnd)
{
	const SumsLineCase &test_case = GetParam();
	StdoutCapture output;
	print_sums_line(test_case.sums.data(), static_cast<uint32_t>(test_case.sums.size()));
	EXPECT_EQ(output.text(), test_case.expected_line);
}

// Read as a signed byte, 200 would be -56 and 255 would be -1. With no sums the loop body is
// skipped, so data() is not dereferenced, yet the line end is still printed.
INSTANTIATE_TEST_SUITE_P(
	ProgramFlow, SumsLine,
	testing::Values(SumsLineCase{"BuiltInTable",
				     {120, 21, 90, 90, 92, 93, 19},
				     "120 21 90 90 92 93 19 \n\r"},
			SumsLineCase{"CellsWidenWithoutSign", {0, 200, 255}, "0 200 255 \n\r"},
			SumsLineCase{"NoSums", {}, "\n\r"}),
	testing::PrintToStringParamName());

} // namespace
