/* The report's printf calls, one per item, as the floor programs make them. */
#ifndef REPORT_PRINTFS_H
#define REPORT_PRINTFS_H

#include <stdio.h>

static void print_report(void)
{
	printf("%u ", 120u);
	printf("%u ", 21u);
	printf("%u ", 90u);
	printf("%u ", 90u);
	printf("%u ", 92u);
	printf("%u ", 93u);
	printf("%u ", 19u);
	printf("\n\r");
	printf("0x%x ", 0x1e240u);
	printf("0x%x ", 0xabcdeffu);
	printf("\n\r");
	printf("0x%x ", 0xabcdeffu);
	printf("0x%x ", 0xcbcdeffu);
	printf("\n\r");
	printf("0x%x ", 0xabcdeffu);
	printf("0x%x ", 0xcbcdeffu);
	printf("0x%x ", 0xdbcdeffu);
	printf("\n\r");
	printf("0x%x ", 0xcbcdeffu);
	printf("0x%x ", 0xdbcdeffu);
	printf("\n\r");
}

#endif
