#include "TrendFilesInput.h"

#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace TrendFiles {

namespace {

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

FileChunks::FileChunks(const QString& path) {
    // Judged before opening: opening some devices (a serial port) acts on them.
    error_ = RegularFile::Refusal(path, std::numeric_limits<qint64>::max());
    if (!error_.isEmpty()) return;
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = SystemError(errno);
        return;
    }
    // Judged again on what was opened: the name may have been given to
    // something else in between.
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        error_ = SystemError(errno);
    else if (!S_ISREG(st.st_mode))
        error_ = QStringLiteral("it is not a regular file");
    else
        size_ = st.st_size;
}

FileChunks::~FileChunks() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t FileChunks::Read(std::span<uint8_t> into) {
    std::size_t filled = 0;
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
