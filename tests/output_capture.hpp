#ifndef OUTPUT_CAPTURE_HPP
#define OUTPUT_CAPTURE_HPP

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

// Collects, as exact bytes, what a routine writes to the stream it is given.
class StreamCapture {
public:
	StreamCapture() : stream_(open_memstream(&buffer_, &size_)) {}
	~StreamCapture()
	{
		if (stream_ != nullptr)
			fclose(stream_);
		free(buffer_);
	}
	StreamCapture(const StreamCapture &) = delete;
	StreamCapture &operator=(const StreamCapture &) = delete;

	FILE *stream() const { return stream_; }
	std::string text()
	{
		fflush(stream_);
		return std::string(buffer_, size_);
	}

private:
	char *buffer_ = nullptr;
	size_t size_ = 0;
	FILE *stream_;
};

// Collects what is written to standard output, for the entry points that
// write nowhere else.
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
		for (int c = fgetc(file_); c != EOF; c = fgetc(file_))
			bytes.push_back(static_cast<char>(c));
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
