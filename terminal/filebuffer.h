#pragma once

// A stream buffer over a file descriptor, with read(2) and write(2) and
// nothing between: the program's stdin, stdout and stderr.
//
// Output is kept until the buffer is full or flushed, and a flush writes it
// all, so a line that is written and then flushed goes out in one write
// when it fits the buffer: lines of programs running side by side on one
// stderr do not interleave. A failed write is kept with its cause (errno),
// for the message that says why; so is a failed read.
//
// On input, in_avail() is what a read has brought and not yet been used:
// 0 means that the next line may have to wait for the writer.

#include <array>
#include <streambuf>

namespace vantrelle::terminal {

class FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(int fd);
    ~FileBuffer() override;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    /// The errno of the first write that failed; 0 if none has.
    int writeError() const { return m_writeError; }
    /// The errno of a read that failed, which ended the input; 0 if none has.
    int readError() const { return m_readError; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    int_type underflow() override;

private:
    bool writeAll();

    int m_fd;
    int m_writeError = 0;
    int m_readError = 0;
    std::array<char, 65536> m_out;
    std::array<char, 65536> m_in;
};

} // namespace vantrelle::terminal
