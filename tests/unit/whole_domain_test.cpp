// The routines on every input of their domain, each against a model written
// another way: compute_digit_sums on every 32-bit value, and
// report_increasing_runs on every table of up to seven entries whose sums
// take every ordering. Built natively and optimised alone: under qemu or the
// sanitizers they would take minutes.
#include "digit_sums.hpp"
#include "increasing_runs.hpp"

#include <gtest/gtest.h>

#include <stdint.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "output_capture.hpp"

namespace {

constexpr unsigned byte_values = 256;
constexpr unsigned bits_per_byte = 8;
constexpr unsigned bits_per_value = 32;
constexpr unsigned low_byte = 0xFF;
constexpr unsigned bits_per_digit = 4;
constexpr unsigned low_digit = 0xF;
constexpr uint32_t hexadecimal = 16;
// The tables of the runs' test: up to as many entries as the built-in one.
constexpr uint32_t most_entries = 7;
// How much of a report that differs is shown.
constexpr size_t excerpt_bytes = 200;

// The model: the sum of a value's bytes' digit sums, each from a table.
class ByteDigitSums {
public:
	ByteDigitSums()
	{
		for (unsigned byte = 0; byte < byte_values; byte++)
			sums_[byte] =
				static_cast<uint8_t>((byte >> bits_per_digit) + (byte & low_digit));
	}
	unsigned of(uint32_t value) const
	{
		unsigned sum = 0;
		for (unsigned shift = 0; shift < bits_per_value; shift += bits_per_byte)
			sum += sums_[(value >> shift) & low_byte];
		return sum;
	}

private:
	std::array<uint8_t, byte_values> sums_{};
};

TEST(WholeDomain, DigitSumOfEvery32BitValue)
{
	constexpr uint32_t chunk = 1U << 16;
	constexpr uint32_t chunks = 1U << 16;
	const ByteDigitSums model;
	// A chunk's values share their upper half: each one's model sum is its
	// upper half's plus its lower half's, from a table of every lower half.
	std::vector<uint8_t> lower_half_sums(chunk);
	for (uint32_t k = 0; k < chunk; k++)
		lower_half_sums[k] = static_cast<uint8_t>(model.of(k));
	std::atomic<uint32_t> next_chunk{0};
	std::atomic<uint64_t> wrong{0};
	// The smallest value given a wrong sum, if any.
	std::atomic<uint64_t> first_wrong{UINT64_MAX};
	auto work = [&] {
		std::vector<uint32_t> values(chunk);
		std::vector<uint8_t> sums(chunk);
		for (uint32_t taken = next_chunk++; taken < chunks; taken = next_chunk++) {
			const uint32_t base = taken * chunk;
			for (uint32_t k = 0; k < chunk; k++)
				values[k] = base + k;
			compute_digit_sums(values.data(), sums.data(), chunk);
			const unsigned upper_half_sum = model.of(base);
			for (uint32_t k = 0; k < chunk; k++) {
				if (sums[k] == upper_half_sum + lower_half_sums[k])
					continue;
				wrong++;
				uint64_t seen = first_wrong;
				while (values[k] < seen &&
				       !first_wrong.compare_exchange_weak(seen, values[k])) {
				}
			}
		}
	};
	std::vector<std::thread> threads(std::max(1U, std::thread::hardware_concurrency()));
	for (std::thread &thread : threads)
		thread = std::thread(work);
	for (std::thread &thread : threads)
		thread.join();
	if (wrong != 0) {
		const uint32_t value = static_cast<uint32_t>(first_wrong.load());
		uint8_t sum = 0;
		compute_digit_sums(&value, &sum, 1);
		ADD_FAILURE() << wrong << " values given a wrong sum; the first, 0x" << std::hex
			      << value << std::dec << ", given " << unsigned{sum} << ", not "
			      << model.of(value);
	}
}

// The model of a table's report: a run from start to last qualifies when the
// longest strictly increasing stretch that ends at last begins at or before
// start. Values in lower-case hexadecimal, each followed by a space; each line
// ends in line feed, carriage return.
void append_model_report(const uint32_t *values, const uint8_t *sums, uint32_t count,
			 std::string &report)
{
	std::array<uint32_t, most_entries> stretch_begin{};
	for (uint32_t end = 0; end < count; end++)
		stretch_begin[end] =
			end > 0 && sums[end - 1] < sums[end] ? stretch_begin[end - 1] : end;
	for (uint32_t start = 0; start < count; start++) {
		for (uint32_t last = start + 1; last < count; last++) {
			if (stretch_begin[last] > start)
				continue;
			for (uint32_t k = start; k <= last; k++) {
				std::string digits;
				uint32_t value = values[k];
				do {
					digits.insert(digits.begin(),
						      "0123456789abcdef"[value % hexadecimal]);
					value /= hexadecimal;
				} while (value != 0);
				report += "0x" + digits + " ";
			}
			report += "\n\r";
		}
	}
}

TEST(WholeDomain, IncreasingRunsOfEveryOrderingOfUpToSevenSums)
{
	// Sums from 0 to n - 1 for n entries give every pattern of less, equal
	// and greater between them: n^n tables of n entries. Each value names
	// its table and its place, so that a line out of place shows which.
	std::string expected;
	std::vector<size_t> table_ends;
	// Each table's count and pattern, to name one that differs.
	std::vector<std::pair<uint32_t, uint32_t>> table_patterns;
	StdoutCapture output;
	uint32_t table = 0;
	for (uint32_t count = 0; count <= most_entries; count++) {
		uint32_t tables = 1;
		for (uint32_t k = 0; k < count; k++)
			tables *= count;
		for (uint32_t pattern = 0; pattern < tables; pattern++, table++) {
			std::array<uint8_t, most_entries> sums{};
			std::array<uint32_t, most_entries> values{};
			uint32_t rest = pattern;
			for (uint32_t k = 0; k < count; k++) {
				sums[k] = static_cast<uint8_t>(rest % count);
				rest /= count;
				values[k] = (table * most_entries) + k;
			}
			report_increasing_runs(values.data(), sums.data(), count);
			append_model_report(values.data(), sums.data(), count, expected);
			table_ends.push_back(expected.size());
			table_patterns.emplace_back(count, pattern);
		}
	}
	const std::string printed = output.text();
	EXPECT_EQ(table, 873'613U) << "tables made";
	if (printed == expected)
		return;
	size_t differ = 0;
	while (differ < printed.size() && differ < expected.size() &&
	       printed[differ] == expected[differ])
		differ++;
	const size_t first =
		static_cast<size_t>(std::upper_bound(table_ends.begin(), table_ends.end(), differ) -
				    table_ends.begin());
	const size_t begin = first == 0 ? 0 : table_ends[first - 1];
	std::string sums;
	if (first < table_patterns.size()) {
		auto [count, rest] = table_patterns[first];
		for (uint32_t k = 0; k < count; k++, rest /= count)
			sums += std::to_string(rest % count) + " ";
	}
	ADD_FAILURE() << "the report differs from byte " << differ << ", in table " << first
		      << " (sums " << sums << "); expected\n"
		      << expected.substr(begin,
					 first < table_ends.size() ? table_ends[first] - begin : 0)
		      << "\nprinted, from there\n"
		      << printed.substr(begin, excerpt_bytes);
}

} // namespace
