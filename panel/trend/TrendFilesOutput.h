#pragma once

#include <QString>

#include <cstddef>
#include <memory>
#include <string_view>

class QSaveFile;

namespace TrendFiles {

// Writers hand their bytes over in pieces of about this size.
inline constexpr std::size_t OutputPieceBytes = 1 << 20;

// A file written whole or not at all, piece by piece: the bytes go to a
// temporary file in the target's folder, which Commit renames over the
// target once every byte is written. Until then (a failure, a cancel, the
// object destroyed) whatever stood at the target stays as it was, and the
// temporary file is removed. A target that is anything but a regular file
// (a device, a FIFO, a folder) is refused, as ParFile::SaveAtomically does.
class AtomicOutput {
public:
    explicit AtomicOutput(const QString& path);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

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

} // namespace TrendFiles
