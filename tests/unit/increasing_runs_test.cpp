// report_increasing_runs: every run of two or more entries whose sums
// strictly increase, case by case, in order and in its exact bytes; on the
// built-in table, the runs of the expected report.
#include "increasing_runs.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "digit_sums.hpp"
#include "expected_report.hpp"
#include "output_capture.hpp"
#include "program_flow.hpp"

namespace {

// Entry k of sums belongs to entry k of values. The sums are set by hand and need not be digit
// sums of the values, so each case can pick whichever ordering it needs.
struct RunCase {
	const char *name;
	std::vector<uint32_t> values;
	std::vector<uint8_t> sums;
	std::string expected_report;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RunCase &test_case, std::ostream *out)
{
	*out << test_case.name;
}

class IncreasingRunReport : public testing::TestWithParam<RunCase> {};

TEST_P(IncreasingRunReport, PrintsEveryStrictlyIncreasingRun)
{
	const RunCase &test_case = GetParam();
	// The routine takes one count for both arrays, so a shorter values array would be read past
	// its end.
	ASSERT_EQ(test_case.values.size(), test_case.sums.size());
	StdoutCapture output;
	report_increasing_runs(test_case.values.data(), test_case.sums.data(),
			       static_cast<uint32_t>(test_case.sums.size()));
	EXPECT_EQ(output.text(), test_case.expected_report);
}

// For sums 1, 2, 2, 3 the middle pair fails the strict comparison, so only entries 0-1 and 2-3 are
// printed. The pair 0x7F, 0x80 would read as 127, -128 in signed cells and print nothing.
INSTANTIATE_TEST_SUITE_P(
	IncreasingRuns, IncreasingRunReport,
	testing::Values(
		RunCase{"DecreasingSumsPrintNothing", {1, 2, 3, 4}, {9, 7, 5, 3}, ""},
		RunCase{"EqualSumsPrintNothing", {1, 2, 3}, {4, 4, 4}, ""},
		RunCase{"SingleEntryPrintsNothing", {1}, {1}, ""},
		RunCase{"EmptyTablePrintsNothing", {}, {}, ""},
		RunCase{"EqualNeighboursBreakARun",
			{0xA, 0xB, 0xC, 0xD},
			{1, 2, 2, 3},
			"0xa 0xb \n\r0xc 0xd \n\r"},
		RunCase{"NestedRunsByStartThenEnd",
			{0xA, 0xB, 0xC, 0xD},
			{1, 2, 3, 4},
			"0xa 0xb \n\r0xa 0xb 0xc \n\r0xa 0xb 0xc 0xd \n\r"
			"0xb 0xc \n\r0xb 0xc 0xd \n\r"
			"0xc 0xd \n\r"},
		RunCase{"RunEndingAtTheLastEntry", {0xA, 0xB, 0xC}, {5, 1, 2}, "0xb 0xc \n\r"},
		RunCase{"SumsCompareUnsigned", {0xA, 0xB}, {0x7F, 0x80}, "0xa 0xb \n\r"},
		RunCase{"ValuesInLowerCaseHexWithoutLeadingZeros",
			{0x0, 0x0000ABCD, 0xFFFFFFFF},
			{1, 2, 3},
			"0x0 0xabcd \n\r0x0 0xabcd 0xffffffff \n\r0xabcd 0xffffffff \n\r"}),
	testing::PrintToStringParamName());

TEST(IncreasingRuns, BuiltInTableGivesTheExpectedRuns)
{
	// Read before the capture starts, so that a failure message printed to standard output does
	// not land in the captured bytes.
	const ExpectedReport expected_report = read_expected_report();
	uint8_t sums[table_length] = {};
	compute_digit_sums(value_table, sums, table_length);
	StdoutCapture output;
	report_increasing_runs(value_table, sums, table_length);
	EXPECT_EQ(output.text(), expected_report.runs);
}

TEST(IncreasingRuns, StopAtTheCountGiven)
{
	const uint32_t values[] = {0xA, 0xB, 0xC};
	const uint8_t sums[] = {1, 2, 3};
	StdoutCapture output;
	// With a count of 3, the runs 0xa 0xb 0xc and 0xb 0xc would be printed too.
	report_increasing_runs(values, sums, 2);
	EXPECT_EQ(output.text(), "0xa 0xb \n\r");
}

// Restores the program's digit sums after a test that plants its own.
class BuiltInRunReport : public testing::Test {
protected:
	// digit_sum_table is a global that the overload without arguments reads, so planted sums would
	// otherwise stay for later tests in the same process.
	void SetUp() override { std::copy_n(digit_sum_table, table_length, saved_); }
	void TearDown() override { std::copy_n(saved_, table_length, digit_sum_table); }

private:
	uint8_t saved_[table_length] = {};
};

TEST_F(BuiltInRunReport, CoversTheWholeTable)
{
	EXPECT_EQ(scan_extent, table_length);
	// Only the last two entries increase (1 < 2), so a scan ending one entry early would print
	// nothing.
	const uint8_t sums[table_length] = {9, 9, 9, 9, 9, 1, 2};
	std::copy_n(sums, table_length, digit_sum_table);
	StdoutCapture output;
	report_increasing_runs();
	EXPECT_EQ(output.text(), "0xdbcdeff 0x1d5 \n\r");
}

} // namespace
