#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace TrendFiles {

// A file read piece by piece: a history file of a year runs to gigabytes,
// so it is never held whole, and its readers report progress between the
// pieces. It is opened through RegularFile::Open: a device, a FIFO,
// a socket or a folder is refused before anything is read from it.
class FileChunks {
public:
    explicit FileChunks(const QString& path);
    ~FileChunks();
    FileChunks(const FileChunks&) = delete;
    FileChunks& operator=(const FileChunks&) = delete;

    // Empty while the file reads; else why not, in a few words.
    const QString& Error() const { return error_; }
    // The size when the file was opened, and the bytes read since.
    int64_t Size() const { return size_; }
    int64_t Offset() const { return offset_; }
    // Fills into from the file; fewer bytes only at the end of the file or
    // after an error.
    std::size_t Read(std::span<uint8_t> into);

private:
    int fd_ = -1;
    QString error_;
    int64_t size_ = 0;
    int64_t offset_ = 0;
};

} // namespace TrendFiles
