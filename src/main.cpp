/*
 * Hands control to run_digit_sum_report, which ends the process itself.
 */
#include "program_flow.hpp"

int main()
{
	run_digit_sum_report();
}
