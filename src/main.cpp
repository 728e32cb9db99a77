#include "program_flow.hpp"

#ifdef _WIN32
// Windows starts the process here, where a console program's entry point is
// named: no C runtime start-up runs before the report, so nothing reads the
// command line or the environment, allocates, or sets up TLS, an exception
// filter or an atexit table. msvcrt.dll starts its own stdio as it loads.
extern "C" [[noreturn]] void mainCRTStartup()
{
	run_digit_sum_report();
}
#else
int main()
{
	run_digit_sum_report();
}
#endif
