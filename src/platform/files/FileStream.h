#pragma once
// A file opened for reading or writing through one small buffer, the stream type the
// archive works on and hands to its events. Every operation reports failure by its
// result (false, or a short count); nothing here raises. A write is complete or it
// fails: bytes that do not reach the file, at once or when the buffer is flushed,
// make write(), flush() or close() return false.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace brov::files {

class FileStream {
public:
    enum class Mode {
        Read,    // an existing regular file, from its start; others may go on writing it
        Create,  // a new file, or an existing one emptied
        Append,  // an existing regular file, for writing after its last byte
    };

    // nullptr when the file cannot be opened in that mode (a folder, a pipe or a
    // device never opens: reading one could block for ever).
    static std::unique_ptr<FileStream> open(const std::string& path, Mode mode);

    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    const std::string& path() const { return path_; }

    // Reads up to n bytes; fewer only at the end of the file or on an error, which
    // readFailed() then tells apart.
    size_t read(void* data, size_t n);
    bool readFailed() const { return readFailed_; }
    // The next n bytes (at most 64 KiB) without taking them, nullptr when the file
    // ends before; valid until the next call. skip(n) takes them.
    const unsigned char* peek(size_t n);
    // Moves the read position forward by n bytes; past the end is allowed (later
    // reads then give nothing).
    bool skip(int64_t n);
    // Bytes from the read position to the end of the file as it stands now.
    int64_t remaining();

    bool write(const void* data, size_t n);
    bool flush();

    // Position in the file: bytes read or written so far, the buffer included.
    int64_t position() const;
    // The size of the file now (written bytes still in the buffer included).
    int64_t size();

    // The last-write time as a DOS date-time in local time, -1 when it has none in
    // that range. Setting it flushes first, so a later close keeps it.
    int32_t dosDateTime();
    bool setDosDateTime(int32_t dosDateTime);

    // Flushes and closes; false when a buffered write or the close failed. Later
    // calls do nothing and return true.
    bool close();
    bool isOpen() const { return fd_ >= 0; }

private:
    FileStream(int fd, std::string path, Mode mode, int64_t start);

    bool fill();

    int fd_;
    std::string path_;
    Mode mode_;
    int64_t filePos_;          // file offset of buffer_[0]
    std::unique_ptr<unsigned char[]> buffer_;
    size_t begin_ = 0;         // reading: next unread byte
    size_t end_ = 0;           // reading: bytes held; writing: bytes waiting
    bool failed_ = false;      // a buffered write was lost
    bool readFailed_ = false;
};

} // namespace brov::files
