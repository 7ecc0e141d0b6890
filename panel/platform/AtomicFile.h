#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string_view>

class QSaveFile;

// A file written whole or not at all: the bytes go to a temporary file in the
// target's folder, which Commit renames over the target once every byte is
// written. Until then (a failure, a cancel, the object destroyed) whatever
// stood at the target stays as it was, and the temporary file is removed. A
// target that is anything but a regular file (a device, a FIFO, a folder) is
// refused: renamed over /dev/null (as root) or a FIFO, the new file would put
// a plain file in its place.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The whole of bytes at path in one go. Empty on success, else the reason.
    static QString Save(const QString& path, const QByteArray& bytes);

    // Empty while all goes well; else why the file was not written.
    const QString& Error() const { return error_; }
    // Appends bytes; false after an error, and the file is given up.
    bool Write(std::string_view bytes);
    // Puts the file in the target's place; false after an error.
    bool Commit();
    // Gives the file up: the temporary file is removed at once.
    void Discard();

private:
    void Fail();

    std::unique_ptr<QSaveFile> file_;
    QString error_;
};
