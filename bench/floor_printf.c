/* The plainest C program that makes the report's printf calls, one per item. */
#include <stdlib.h>

#include "report_printfs.h"

int main(void)
{
	print_report();
	exit(0);
}
