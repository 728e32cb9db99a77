#include "increasing_runs.hpp"

#include "program_flow.hpp"

const uint32_t scan_extent = table_length;

void report_increasing_runs(const uint32_t *values, const uint8_t *sums, uint32_t count, FILE *out)
{
	// Written as start + 2 <= count so that a count below 2 cannot wrap around.
	for (uint32_t start = 0; start + 2 <= count; start++) {
		for (uint32_t end = start + 2; end <= count; end++) {
			uint8_t run_is_increasing = 1;
			for (uint32_t k = start + 1; k < end; k++) {
				if (sums[k - 1] >= sums[k]) {
					run_is_increasing = 0;
					break;
				}
			}
			if (run_is_increasing == 0)
				continue;
			for (uint32_t k = start; k < end; k++)
				print_value(out, values[k]);
			print_line_end(out);
		}
	}
}

void report_increasing_runs()
{
	report_increasing_runs(value_table, digit_sum_table, scan_extent, stdout);
}
