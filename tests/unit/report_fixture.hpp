// The report the program prints of its built-in table, as the fixture that
// every test of the program compares with holds it, split where the routines
// split it: the sums line, then the runs.
#ifndef REPORT_FIXTURE_HPP
#define REPORT_FIXTURE_HPP

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "program_flow.hpp"

struct ReportFixture {
	std::string sums_line;
	std::string runs;
};

// The fixture's bytes, split after its first line end; a fixture that cannot
// be read or has no line end fails the calling test.
inline ReportFixture read_report_fixture()
{
	ReportFixture fixture;
	std::ifstream file(DIGIT_SUM_REPORT_FIXTURE, std::ios::binary);
	if (!file) {
		ADD_FAILURE() << "cannot open " << DIGIT_SUM_REPORT_FIXTURE;
		return fixture;
	}
	const std::string bytes{std::istreambuf_iterator<char>(file),
				std::istreambuf_iterator<char>()};
	const size_t first_end = bytes.find(line_end);
	if (first_end == std::string::npos) {
		ADD_FAILURE() << DIGIT_SUM_REPORT_FIXTURE << " has no line end";
		return fixture;
	}
	const size_t split = first_end + sizeof line_end - 1;
	fixture.sums_line = bytes.substr(0, split);
	fixture.runs = bytes.substr(split);
	return fixture;
}

#endif
