/*
 * The fair floor: the report's printf calls, one per item, then the same
 * check that the report reached standard output (flush, error flag, close).
 */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "report_printfs.h"

int main(void)
{
	int failed_before;

	print_report();

	errno = 0;
	if (fflush(stdout) != 0)
		goto write_error;
	failed_before = ferror(stdout) != 0;
	errno = 0;
	if (fclose(stdout) != 0)
		goto write_error;
	errno = 0;
	if (failed_before)
		goto write_error;
	exit(0);

write_error:
	if (errno != 0)
		fprintf(stderr, "floor_checked: write error: %s\n", strerror(errno));
	else
		fprintf(stderr, "floor_checked: write error\n");
	exit(1);
}
