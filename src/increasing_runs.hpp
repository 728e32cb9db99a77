#ifndef INCREASING_RUNS_HPP
#define INCREASING_RUNS_HPP

#include <stdint.h>

// The exclusive upper end of the scan over the built-in tables: all of them.
extern const uint32_t scan_extent;

// Prints, one per line, the values of every run of two or more neighbouring
// entries whose sums strictly increase, within the first count entries: by
// start index, then by end index. Runs inside longer runs are printed too.
void report_increasing_runs(const uint32_t *values, const uint8_t *sums, uint32_t count);

// The same over value_table and digit_sum_table, up to scan_extent.
void report_increasing_runs();

#endif
