/*
 * Reads a file opened through RegularFile in pieces of the caller's size, counting the bytes read
 * so far for progress.
 */
#include "TrendFilesInput.h"

#include "RegularFile.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace TrendFiles {

namespace {

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

FileChunks::FileChunks(const QString& path) {
    const RegularFile::Opened file = RegularFile::Open(path, std::numeric_limits<qint64>::max());
    fd_ = file.Fd;
    size_ = file.Size;
    error_ = file.Error;
}

FileChunks::~FileChunks() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t FileChunks::Read(std::span<uint8_t> into) {
    std::size_t filled = 0;
    // Loops because read may return fewer bytes than asked. An interrupted read is retried; any
    // other error stops the loop and keeps its message.
    while (error_.isEmpty() && filled < into.size()) {
        const ssize_t got = ::read(fd_, into.data() + filled, into.size() - filled);
        if (got == 0) break;
        if (got < 0) {
            if (errno != EINTR) error_ = SystemError(errno);
            continue;
        }
        filled += std::size_t(got);
    }
    offset_ += int64_t(filled);
    return filled;
}

} // namespace TrendFiles
