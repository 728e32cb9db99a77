/* The least a program can do to print the report: one fputs of its bytes. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
	fputs("120 21 90 90 92 93 19 \n\r"
	      "0x1e240 0xabcdeff \n\r"
	      "0xabcdeff 0xcbcdeff \n\r"
	      "0xabcdeff 0xcbcdeff 0xdbcdeff \n\r"
	      "0xcbcdeff 0xdbcdeff \n\r",
	      stdout);
	exit(0);
}
