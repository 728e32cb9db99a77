// What the unit tests capture of standard output, as exact bytes.
#ifndef OUTPUT_CAPTURE_HPP
#define OUTPUT_CAPTURE_HPP

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

// Collects, as exact bytes, what the routines write to standard output, the
// only stream they print to. A capture that cannot be made or read fails the
// test that uses it, and standard output is left as it was. make_file makes
// the file it collects into.
class StdoutCapture {
public:
	explicit StdoutCapture(FILE *(*make_file)() = tmpfile) : file_(make_file())
	{
		if (file_ == nullptr) {
			fail("no temporary file");
			return;
		}
		fflush(stdout);
		saved_fd_ = dup(STDOUT_FILENO);
		if (saved_fd_ < 0) {
			fail("cannot keep standard output");
			return;
		}
		if (dup2(fileno(file_), STDOUT_FILENO) < 0) {
			fail("cannot redirect standard output");
			close(saved_fd_);
			saved_fd_ = -1;
			return;
		}
		redirected_ = true;
	}
	~StdoutCapture()
	{
		restore();
		if (file_ != nullptr)
			fclose(file_);
	}
	StdoutCapture(const StdoutCapture &) = delete;
	StdoutCapture &operator=(const StdoutCapture &) = delete;

	std::string text()
	{
		if (!redirected_)
			return {};
		restore();
		std::string bytes;
		if (fseek(file_, 0, SEEK_SET) != 0) {
			fail("cannot read the captured output back");
			return bytes;
		}
		// A short read is the end of the file, or an error.
		char buffer[BUFSIZ];
		for (;;) {
			const size_t count = fread(buffer, 1, sizeof buffer, file_);
			bytes.append(buffer, count);
			if (count < sizeof buffer)
				break;
		}
		if (ferror(file_) != 0)
			fail("cannot read the captured output back");
		return bytes;
	}

private:
	static void fail(const char *what)
	{
		ADD_FAILURE() << "output capture: " << what << ": " << strerror(errno);
	}

	void restore()
	{
		if (saved_fd_ < 0)
			return;
		fflush(stdout);
		dup2(saved_fd_, STDOUT_FILENO);
		close(saved_fd_);
		saved_fd_ = -1;
	}

	FILE *file_;
	int saved_fd_ = -1;
	bool redirected_ = false;
};

#endif
