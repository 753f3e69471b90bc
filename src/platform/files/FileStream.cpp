/*
 * Wraps a regular file in a stream that either reads or writes, as fixed at open, through one
 * buffer. When reading, the bytes from begin_ to end_ are still unread and filePos_ is the file
 * offset of the buffer's first byte; when writing, the bytes up to end_ are pending and filePos_
 * is where they will go. Any step that empties or shifts the buffer must move filePos_ by the same
 * amount, or position() goes wrong. Failures stick in readFailed_ and failed_, and close() reports
 * whether the last pending bytes got out.
 */
#include "platform/files/FileStream.h"

#include "platform/files/DosDateTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brov::files {

namespace {

// Also the largest amount that peek() can offer.
constexpr size_t kBufferSize = 64 * 1024;
// Reads and writes this large skip the buffer: no extra copy, and no read-ahead that
// would hide a change to the file from the next read.
constexpr size_t kDirectRead = 8 * 1024;

bool writeAll(int fd, const unsigned char* data, size_t n)
{
    // write() may accept part of the data, so the loop goes on with the rest. A result of 0 counts
    // as failure, as retrying it could loop forever.
    while (n > 0) {
        ssize_t done = ::write(fd, data, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (done == 0)
            return false;
        data += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

} // namespace

std::unique_ptr<FileStream> FileStream::open(const std::string& path, Mode mode)
{
    // c_str() would end at an embedded NUL and open a different, shorter path.
    if (path.empty() || path.find('\0') != std::string::npos)
        return nullptr;
    int flags = O_CLOEXEC | O_NONBLOCK;   // O_NONBLOCK: a FIFO must not stall the open
    switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::Create: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    // There is no O_CREAT here, so the file must exist; the seek below puts the writing position
    // at its end.
    case Mode::Append: flags |= O_WRONLY; break;
    }
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the answer holds for the very file in
    // use. Folders, pipes and devices are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int64_t start = 0;
    if (mode == Mode::Append) {
        off_t end = ::lseek(fd, 0, SEEK_END);
        if (end < 0) {
            ::close(fd);
            return nullptr;
        }
        start = end;
    }
    return std::unique_ptr<FileStream>(new FileStream(fd, path, mode, start));
}

FileStream::FileStream(int fd, std::string path, Mode mode, int64_t start)
    : fd_(fd), path_(std::move(path)), mode_(mode), filePos_(start),
      buffer_(new unsigned char[kBufferSize])
{
}

FileStream::~FileStream()
{
    // The result is lost here; a writer that needs to know whether its data got out calls close()
    // itself.
    close();
}

bool FileStream::fill()
{
    // Called when the buffer is used up, so its whole length moves into filePos_ before it is
    // emptied.
    filePos_ += static_cast<int64_t>(end_);
    begin_ = end_ = 0;
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.get(), kBufferSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            readFailed_ = true;
        if (n <= 0)
            return false;
        end_ = static_cast<size_t>(n);
        return true;
    }
}

// Returns fewer than n bytes at the end of the file or on an error, and readFailed_ tells the two
// apart. With 100 bytes buffered, a request for 20000 copies those and reads the other 19900
// directly into data.
size_t FileStream::read(void* data, size_t n)
{
    if (fd_ < 0 || mode_ != Mode::Read)
        return 0;
    auto* out = static_cast<unsigned char*>(data);
    size_t done = 0;
    while (done < n) {
        if (begin_ == end_) {
            if (n - done >= kDirectRead) {
                // Repeating this after EINTR does no harm, because end_ is 0 by then.
                filePos_ += static_cast<int64_t>(end_);
                begin_ = end_ = 0;
                ssize_t got = ::read(fd_, out + done, n - done);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    readFailed_ = true;
                if (got <= 0)
                    break;
                filePos_ += got;
                done += static_cast<size_t>(got);
                continue;
            }
            if (!fill())
                break;
        }
        size_t take = std::min(n - done, end_ - begin_);
        std::memcpy(out + done, buffer_.get() + begin_, take);
        begin_ += take;
        done += take;
    }
    return done;
}

// Shows the next n bytes without consuming them. The pointer goes into the buffer and holds until
// the next reading call. If the file ends too early the result is null, but the bytes gathered
// stay buffered for read().
const unsigned char* FileStream::peek(size_t n)
{
    if (fd_ < 0 || mode_ != Mode::Read || n > kBufferSize)
        return nullptr;
    if (end_ - begin_ >= n)
        return buffer_.get() + begin_;
    // Move what is left to the front and read the rest behind it.
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    // The dropped front part moves into filePos_, so position() is unchanged.
    filePos_ += static_cast<int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < n) {
        ssize_t got = ::read(fd_, buffer_.get() + end_, kBufferSize - end_);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            readFailed_ = true;
        if (got <= 0)
            return nullptr;
        end_ += static_cast<size_t>(got);
    }
    return buffer_.get();
}

bool FileStream::skip(int64_t n)
{
    if (fd_ < 0 || mode_ != Mode::Read || n < 0)
        return false;
    if (n <= static_cast<int64_t>(end_ - begin_)) {
        begin_ += static_cast<size_t>(n);
        return true;
    }
    // The descriptor already stands behind the buffered bytes, so the seek uses an absolute
    // target. Seeking past the end succeeds; later reads then give 0 bytes and remaining() gives
    // 0.
    int64_t target = position() + n;
    if (target < 0 || ::lseek(fd_, static_cast<off_t>(target), SEEK_SET) < 0)
        return false;
    filePos_ = target;
    begin_ = end_ = 0;
    return true;
}

int64_t FileStream::remaining()
{
    int64_t left = size() - position();
    return left > 0 ? left : 0;
}

bool FileStream::write(const void* data, size_t n)
{
    if (fd_ < 0 || mode_ == Mode::Read || failed_)
        return false;
    const auto* in = static_cast<const unsigned char*>(data);
    // Pending bytes go out first to keep the order of the file. With 60000 pending, 6000 more
    // would exceed 65536, so the buffer is flushed and the new bytes start it again.
    if (end_ + n > kBufferSize || n >= kDirectRead) {
        if (!flush())
            return false;
        if (n >= kDirectRead) {
            // Large writes go straight out, without a copy through the buffer.
            if (!writeAll(fd_, in, n)) {
                // After a failed write it is unknown how much reached the file, so later writes
                // and flushes are refused.
                failed_ = true;
                return false;
            }
            filePos_ += static_cast<int64_t>(n);
            return true;
        }
    }
    std::memcpy(buffer_.get() + end_, in, n);
    end_ += n;
    return true;
}

// Hands pending bytes to the system without forcing them to the disk; in read mode there is
// nothing to do.
bool FileStream::flush()
{
    if (fd_ < 0)
        return false;
    if (mode_ == Mode::Read)
        return true;
    if (failed_)
        return false;
    if (end_ > 0) {
        if (!writeAll(fd_, buffer_.get(), end_)) {
            failed_ = true;
            return false;
        }
        filePos_ += static_cast<int64_t>(end_);
        end_ = 0;
    }
    return true;
}

int64_t FileStream::position() const
{
    return mode_ == Mode::Read ? filePos_ + static_cast<int64_t>(begin_) : filePos_ + static_cast<int64_t>(end_);
}

int64_t FileStream::size()
{
    if (fd_ < 0)
        return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return 0;
    int64_t onDisk = st.st_size;
    // Pending bytes are not in the file yet, so a writer's size is at least its position.
    return mode_ == Mode::Read ? onDisk : std::max(onDisk, position());
}

int32_t FileStream::dosDateTime()
{
    if (fd_ < 0)
        return kNoDosDateTime;
    return fdDosDateTime(fd_);
}

bool FileStream::setDosDateTime(int32_t dosDateTime)
{
    // Flushing comes first because a later write would renew the modification time; for the same
    // reason this belongs after the last write.
    if (fd_ < 0 || !flush())
        return false;
    return setFdDosDateTime(fd_, dosDateTime);
}

bool FileStream::close()
{
    if (fd_ < 0)
        return true;
    bool ok = flush();
    // close() stands on the left of && so that the descriptor is released even when the flush
    // failed. Further calls then return true.
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    return ok;
}

} // namespace brov::files
