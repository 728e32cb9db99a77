#include "increasing_runs.hpp"

#include <stdio.h>

#include "program_flow.hpp"

const uint32_t scan_extent = table_length;

static void print_value(uint32_t value)
{
	printf("0x%x ", static_cast<unsigned>(value));
}

void report_increasing_runs(const uint32_t *values, const uint8_t *sums, uint32_t count)
{
	// Each run is [start, last]: with last < count the loops end for every
	// count, UINT32_MAX included, where an exclusive end could not.
	for (uint32_t start = 0; start + 1 < count; start++) {
		for (uint32_t last = start + 1; last < count; last++) {
			uint8_t run_is_increasing = 1;
			for (uint32_t k = start + 1; k <= last; k++) {
				if (sums[k - 1] >= sums[k]) {
					run_is_increasing = 0;
					break;
				}
			}
			if (run_is_increasing == 0)
				continue;
			for (uint32_t k = start; k <= last; k++)
				print_value(values[k]);
			print_line_end();
		}
	}
}

void report_increasing_runs()
{
	report_increasing_runs(value_table, digit_sum_table, scan_extent);
}
