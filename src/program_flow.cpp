#include "program_flow.hpp"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "digit_sums.hpp"
#include "increasing_runs.hpp"

const uint32_t value_table[table_length] = {
	0xFFFFFFFF, 0x0001E240, 0x0ABCDEFF, 0x0ABCDEFF, 0x0CBCDEFF, 0x0DBCDEFF, 0x000001D5,
};

uint8_t digit_sum_table[table_length];

void print_digit_sum(FILE *out, uint8_t sum)
{
	if (out == stdout)
		printf("%u ", static_cast<unsigned>(sum));
	else
		fprintf(out, "%u ", static_cast<unsigned>(sum));
}

void print_value(FILE *out, uint32_t value)
{
	if (out == stdout)
		printf("0x%x ", static_cast<unsigned>(value));
	else
		fprintf(out, "0x%x ", static_cast<unsigned>(value));
}

void print_line_end(FILE *out)
{
	if (out == stdout)
		printf(line_end);
	else
		fprintf(out, line_end);
}

void print_sums_line(const uint8_t *sums, uint32_t count, FILE *out)
{
	for (uint32_t k = 0; k < count; k++)
		print_digit_sum(out, sums[k]);
	print_line_end(out);
}

void run_digit_sum_report()
{
	compute_digit_sums(value_table, digit_sum_table, table_length);
	print_sums_line(digit_sum_table, table_length, stdout);
	report_increasing_runs();

	// Single printf results are not examined; the stream's error state is,
	// once, so that a report that was not written does not end as a success.
	if (fflush(stdout) != 0 || ferror(stdout) != 0) {
		const int write_errno = errno;
		fprintf(stderr, "digit_sum_report: write error: %s\n", strerror(write_errno));
		exit(1);
	}
	exit(0);
}
