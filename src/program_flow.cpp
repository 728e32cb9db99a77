#include "program_flow.hpp"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "digit_sums.hpp"
#include "increasing_runs.hpp"

const uint32_t value_table[table_length] = {
	0xFFFFFFFF, 0x0001E240, 0x0ABCDEFF, 0x0ABCDEFF, 0x0CBCDEFF, 0x0DBCDEFF, 0x000001D5,
};

uint8_t digit_sum_table[table_length];

static void print_digit_sum(uint8_t sum)
{
	printf("%u ", static_cast<unsigned>(sum));
}

void print_line_end()
{
	printf(line_end);
}

void print_sums_line(const uint8_t *sums, uint32_t count)
{
	for (uint32_t k = 0; k < count; k++)
		print_digit_sum(sums[k]);
	print_line_end();
}

// Single printf results are not examined. The report is checked once, at
// the end, as coreutils' close_stdout does: a write can fail at any printf,
// at the flush, or only when the stream is closed. errno is cleared before
// each call whose failure it would explain, and left 0 when the failure is
// known only from the error flag, whose cause may have been overwritten since.
static bool standard_output_closes_cleanly()
{
	errno = 0;
	if (fflush(stdout) != 0)
		return false;
	const bool failed_before = ferror(stdout) != 0;
	errno = 0;
	if (fclose(stdout) != 0)
		return false;
	errno = 0;
	return !failed_before;
}

// Whatever a C library would choose for stdout by itself (musl buffers it by
// line until its first write), the report leaves in one write: a reader of a
// pipe gets it whole. Static, so that no heap is needed and it outlives the
// final close.
static char output_buffer[BUFSIZ];

void run_digit_sum_report()
{
	setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
	compute_digit_sums(value_table, digit_sum_table, table_length);
	print_sums_line(digit_sum_table, table_length);
	report_increasing_runs();

	if (!standard_output_closes_cleanly()) {
		const int reason = errno;
		if (reason != 0)
			fprintf(stderr, "digit_sum_report: write error: %s\n", strerror(reason));
		else
			fprintf(stderr, "digit_sum_report: write error\n");
		exit(1);
	}
	exit(0);
}
