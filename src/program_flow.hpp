#ifndef PROGRAM_FLOW_HPP
#define PROGRAM_FLOW_HPP

#include <stdint.h>

constexpr uint32_t table_length = 7;

// The table the program reports on, fixed at build time.
extern const uint32_t value_table[table_length];

// Entry k holds the digit sum of value_table[k] once the report has begun.
extern uint8_t digit_sum_table[table_length];

// Every output line ends with a line feed followed by a carriage return.
constexpr char line_end[] = "\n\r";

// Ends an output line: one printf call on standard output, as is every item.
void print_line_end();

// Prints the first count sums in decimal on one line.
void print_sums_line(const uint8_t *sums, uint32_t count);

// Computes and prints the report of value_table, then ends the process:
// status 0, or 1 with a message on stderr when stdout could not be written.
[[noreturn]] void run_digit_sum_report();

#endif
