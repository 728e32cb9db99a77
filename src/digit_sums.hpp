#ifndef DIGIT_SUMS_HPP
#define DIGIT_SUMS_HPP

#include <stdint.h>

// The base in which digits are summed; the routine reads it rather than a literal.
extern const uint32_t digit_base;

// Writes to destination[k] the sum of the base-digit_base digits of source[k],
// for k from 0 to count - 1. A count of 0 writes nothing.
void compute_digit_sums(const uint32_t *source, uint8_t *destination, uint32_t count);

#endif
