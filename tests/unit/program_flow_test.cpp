// The program's flow: the sums line in its exact bytes, case by case, and on
// the built-in table the expected report's.
#include "program_flow.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "digit_sums.hpp"
#include "expected_report.hpp"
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

INSTANTIATE_TEST_SUITE_P(
	ProgramFlow, SumsLine,
	testing::Values(SumsLineCase{"CellsWidenWithoutSign", {0, 200, 255}, "0 200 255 \n\r"},
			SumsLineCase{"NoSums", {}, "\n\r"}),
	testing::PrintToStringParamName());

TEST(ProgramFlow, BuiltInTableGivesTheExpectedSumsLine)
{
	const ExpectedReport expected_report = read_expected_report();
	uint8_t sums[table_length] = {};
	compute_digit_sums(value_table, sums, table_length);
	StdoutCapture output;
	print_sums_line(sums, table_length);
	EXPECT_EQ(output.text(), expected_report.sums_line);
}

} // namespace
