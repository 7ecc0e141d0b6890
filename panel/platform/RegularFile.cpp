/*
 * Checks a path with stat before opening it, opens it read-only without blocking, checks the
 * descriptor again with fstat, then reads it in 16 KiB chunks. Refusal, Open and Read share the
 * test in kindRefused, so each of them refuses a non-regular or oversize file in the same words.
 */
#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

QString kindRefused(const struct stat& st, qint64 maxBytes) {
    if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not a regular file");
    if (st.st_size > maxBytes) return QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
    return {};
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString Refusal(const QString& path, qint64 maxBytes) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? QString() : systemError(errno);
    return kindRefused(st, maxBytes);
}

Opened Open(const QString& path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return {-1, 0, systemError(errno)};
    if (QString refused = kindRefused(st, maxBytes); !refused.isEmpty()) return {-1, 0, refused};
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {-1, 0, systemError(errno)};
    // The descriptor itself is checked, and its size is the one returned.
    QString error = ::fstat(fd, &st) != 0 ? systemError(errno) : kindRefused(st, maxBytes);
    if (!error.isEmpty()) {
        ::close(fd);
        return {-1, 0, error};
    }
    return {fd, qint64(st.st_size), {}};
}

ReadResult Read(const QString& path, qint64 maxBytes) {
    const Opened file = Open(path, maxBytes);
    if (file.Fd < 0) return {{}, file.Error};
    const int fd = file.Fd;
    ReadResult result;
    while (result.Error.isEmpty()) {
        char buffer[16384];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // An interrupted read is retried. Any other error leaves the loop through Error.
            if (errno == EINTR) continue;
            result.Error = systemError(errno);
        } else if (result.Bytes.size() + got > maxBytes) {
            // It grew after it was looked at.
            result.Error = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
        } else {
            result.Bytes.append(buffer, static_cast<qsizetype>(got));
        }
    }
    ::close(fd);
    // A failed read never returns part of the file.
    if (!result.Error.isEmpty()) result.Bytes.clear();
    return result;
}

} // namespace RegularFile
