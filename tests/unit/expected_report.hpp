// The report the program prints of its built-in table, as the expected
// report (tests/expected/report.txt) that every test of the program compares
// with holds it, split where the routines split it: the sums line, then the
// runs.
#ifndef EXPECTED_REPORT_HPP
#define EXPECTED_REPORT_HPP

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "program_flow.hpp"

struct ExpectedReport {
	std::string sums_line;
	std::string runs;
};

// The expected report's bytes, from the file that the environment's
// DIGIT_SUM_REPORT_EXPECTED_REPORT names (as CTest gives it), split after its
// first line end; no such name, a file that cannot be read or one with no
// line end fails the calling test.
inline ExpectedReport read_expected_report()
{
	ExpectedReport expected;
	const char *const path = std::getenv("DIGIT_SUM_REPORT_EXPECTED_REPORT");
	if (path == nullptr || *path == '\0') {
		ADD_FAILURE() << "DIGIT_SUM_REPORT_EXPECTED_REPORT names no expected report "
				 "(CTest sets it to tests/expected/report.txt)";
		return expected;
	}
	std::ifstream file(path, std::ios::binary);
	if (!file) {
		ADD_FAILURE() << "cannot open " << path;
		return expected;
	}
	const std::string bytes{std::istreambuf_iterator<char>(file),
				std::istreambuf_iterator<char>()};
	const size_t first_end = bytes.find(line_end);
	if (first_end == std::string::npos) {
		ADD_FAILURE() << path << " has no line end";
		return expected;
	}
	const size_t split = first_end + sizeof line_end - 1;
	expected.sums_line = bytes.substr(0, split);
	expected.runs = bytes.substr(split);
	return expected;
}

#endif
