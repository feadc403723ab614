/*
 * Moves bytes between a descriptor and two fixed arrays, one for each direction. overflow(),
 * sync() and the destructor all send output through writeAll(), and after the first write error no
 * further write is tried. Input is refilled by underflow().
 */
#include "filebuffer.h"

#include "binarymode.h"

#include <cerrno>

#include <unistd.h>

namespace vantrelle::terminal {

FileBuffer::FileBuffer(int fd) : m_fd(fd)
{
    setBinaryMode(fd);
    setp(m_out.data(), m_out.data() + m_out.size());
    // The get area starts empty, so the first read calls underflow().
    setg(m_in.data(), m_in.data(), m_in.data());
}

FileBuffer::~FileBuffer() { writeAll(); }

bool FileBuffer::writeAll()
{
    const char* next = pbase();
    const char* const end = pptr();
    while (next < end && m_writeError == 0) {
        // write() may take only a part: the loop goes on after it, and repeats a call that a
        // signal interrupted.
        const ssize_t written = ::write(m_fd, next, static_cast<std::size_t>(end - next));
        if (written >= 0)
            next += written;
        else if (errno != EINTR)
            m_writeError = errno;
    }
    // What could not be written is dropped: the stream reports the failure.
    setp(m_out.data(), m_out.data() + m_out.size());
    return m_writeError == 0;
}

FileBuffer::int_type FileBuffer::overflow(int_type c)
{
    if (!writeAll())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FileBuffer::sync() { return writeAll() ? 0 : -1; }

FileBuffer::int_type FileBuffer::underflow()
{
    ssize_t n = 0;
    do
        n = ::read(m_fd, m_in.data(), m_in.size());
    while (n < 0 && errno == EINTR);
    if (n < 0)
        m_readError = errno;
    if (n <= 0)
        return traits_type::eof();
    setg(m_in.data(), m_in.data(), m_in.data() + n);
    return traits_type::to_int_type(m_in.front());
}

} // namespace vantrelle::terminal
