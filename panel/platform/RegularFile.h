#pragma once

#include <QByteArray>
#include <QString>

// Reading the files the panel takes in (parameter files, report templates,
// settings). Only a regular file of bounded size is read: a device (/dev/zero
// never ends), a FIFO (blocks until someone writes), a socket or a folder is
// refused at once, and so is a file that turns out larger than the limit,
// whatever size it claims. Symbolic links are followed.
namespace RegularFile {

struct ReadResult {
    QByteArray Bytes;
    QString Error; // empty when read; else why not, in a few words
};

// A regular file of at most maxBytes bytes opened for reading, without
// blocking. It is judged before it is opened (opening some devices, a serial
// port, acts on them) and again on what was opened (the name may have been
// given to something else in between). Fd is -1 when refused; the caller
// closes it otherwise.
struct Opened {
    int Fd = -1;
    qint64 Size = 0;
    QString Error; // empty when opened; else why not, in a few words
};
Opened Open(const QString& path, qint64 maxBytes);

// The whole file, at most maxBytes bytes.
ReadResult Read(const QString& path, qint64 maxBytes);

// Empty when path does not exist or is a regular file of at most maxBytes
// bytes; else why it is no file to be read. Nothing is opened.
QString Refusal(const QString& path, qint64 maxBytes);

} // namespace RegularFile
