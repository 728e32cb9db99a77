#ifndef OUTPUT_CAPTURE_HPP
#define OUTPUT_CAPTURE_HPP

#include <stdio.h>
#include <unistd.h>

#include <string>

// Collects, as exact bytes, what the routines write to standard output, the
// only stream they print to.
class StdoutCapture {
public:
	StdoutCapture() : file_(tmpfile()), saved_fd_(dup(STDOUT_FILENO))
	{
		fflush(stdout);
		dup2(fileno(file_), STDOUT_FILENO);
	}
	~StdoutCapture()
	{
		restore();
		fclose(file_);
	}
	StdoutCapture(const StdoutCapture &) = delete;
	StdoutCapture &operator=(const StdoutCapture &) = delete;

	std::string text()
	{
		restore();
		std::string bytes;
		rewind(file_);
		for (int byte = fgetc(file_); byte != EOF; byte = fgetc(file_))
			bytes.push_back(static_cast<char>(byte));
		return bytes;
	}

private:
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
	int saved_fd_;
};

#endif
