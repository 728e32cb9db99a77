// compute_digit_sums: the base-16 digit sum of each number, case by case,
// on the built-in table as the expected report gives its sums, and only
// into the cells it is given.
#include "digit_sums.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstdlib>

#include "expected_report.hpp"
#include "program_flow.hpp"

namespace {

// Fills cells the routine must not write, to show that it did not.
constexpr uint8_t untouched = 0xAA;

struct DigitSumCase {
	const char *name;
	uint32_t value;
	unsigned expected_sum;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DigitSumCase &test_case, std::ostream *out)
{
	*out << test_case.name;
}

class DigitSumOfOneNumber : public testing::TestWithParam<DigitSumCase> {};

TEST_P(DigitSumOfOneNumber, IsTheSumOfItsBase16Digits)
{
	const DigitSumCase &test_case = GetParam();
	// Eight digits sum to at most 120, so no result can equal 0xAA, which is 170, and a skipped
	// write fails the comparison.
	uint8_t sum = untouched;
	compute_digit_sums(&test_case.value, &sum, 1);
	EXPECT_EQ(sum, test_case.expected_sum);
}

// Worked by hand: 123456 is 0x1E240, so 1 + 14 + 2 + 4 + 0 = 21, and 469 is 0x1D5, so 1 + 13 + 5 =
// 19.
INSTANTIATE_TEST_SUITE_P(DigitSums, DigitSumOfOneNumber,
			 testing::Values(DigitSumCase{"Zero", 0x0, 0},
					 DigitSumCase{"SingleDigit", 0xF, 15},
					 DigitSumCase{"ZeroDigitsInside", 0x10, 1},
					 DigitSumCase{"TopDigitOnly", 0x80000000, 8},
					 DigitSumCase{"AllDigitsF", 0xFFFFFFFF, 120},
					 DigitSumCase{"LeadingZeroDigits", 0x0ABCDEFF, 90},
					 DigitSumCase{"DecimalLooking", 123456, 21},
					 DigitSumCase{"SmallOddNumber", 469, 19}),
			 testing::PrintToStringParamName());

TEST(DigitSums, UseBase16)
{
	EXPECT_EQ(digit_base, 16U);
}

TEST(DigitSums, FillTheBuiltInTableInOrder)
{
	// The expected sums line: each sum in decimal, a space after each.
	const ExpectedReport expected_report = read_expected_report();
	std::array<unsigned long, table_length> expected{};
	constexpr int decimal = 10;
	const char *next = expected_report.sums_line.c_str();
	for (unsigned long &sum : expected) {
		char *end = nullptr;
		sum = std::strtoul(next, &end, decimal);
		ASSERT_TRUE(end != next && *end == ' ')
			<< "the expected sums line has fewer than " << table_length << " sums";
		next = end + 1;
	}
	std::array<uint8_t, table_length> sums{};
	compute_digit_sums(value_table, sums.data(), table_length);
	for (uint32_t k = 0; k < table_length; ++k)
		EXPECT_EQ(sums[k], expected[k]) << "entry " << k;
}

TEST(DigitSums, WriteOnlyTheFirstCountCells)
{
	const uint32_t values[] = {0x12, 0x34, 0x56};
	std::array<uint8_t, 4> sums;
	sums.fill(untouched);
	// The third value would put 5 + 6 = 11 in cell 2 if the count were overrun.
	compute_digit_sums(values, sums.data(), 2);
	EXPECT_EQ(sums, (std::array<uint8_t, 4>{3, 7, untouched, untouched}));
}

TEST(DigitSums, CountZeroReadsAndWritesNothing)
{
	std::array<uint8_t, 2> sums;
	sums.fill(untouched);
	// A null source shows that nothing is read.
	compute_digit_sums(nullptr, sums.data(), 0);
	EXPECT_EQ(sums, (std::array<uint8_t, 2>{untouched, untouched}));
}

} // namespace
