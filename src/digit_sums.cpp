#include "digit_sums.hpp"

const uint32_t digit_base = 16;

void compute_digit_sums(const uint32_t *source, uint8_t *destination, uint32_t count)
{
	for (uint32_t k = 0; k < count; k++) {
		uint32_t value = source[k];
		// Eight base-16 digits of at most 15 sum to 120, so the 8-bit cell never wraps.
		uint8_t sum = 0;
		while (value != 0) {
			sum = static_cast<uint8_t>(sum + (value % digit_base));
			value /= digit_base;
		}
		destination[k] = sum;
	}
}
