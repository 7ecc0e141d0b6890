#include "TrendFilesOutput.h"

#include "RegularFile.h"

#include <QSaveFile>

#include <limits>

namespace TrendFiles {

AtomicOutput::AtomicOutput(const QString& path) {
    // The temporary file is renamed over the target: over a device or a FIFO
    // (/dev/null as root) that would put a plain file in the device's place.
    error_ = RegularFile::Refusal(path, std::numeric_limits<qint64>::max());
    if (!error_.isEmpty()) return;
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) Fail();
}

AtomicOutput::~AtomicOutput() = default;

void AtomicOutput::Fail() {
    error_ = file_->errorString();
    Discard();
}

void AtomicOutput::Discard() {
    if (!file_) return;
    file_->cancelWriting();
    file_.reset(); // removes the temporary file
}

bool AtomicOutput::Write(std::string_view bytes) {
    if (!file_) return false;
    if (file_->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) Fail();
    return error_.isEmpty();
}

bool AtomicOutput::Commit() {
    if (!file_) return false;
    // Flushed here because commit() does not look at the outcome of its own
    // flush: a disk that fills up while the buffer is written would pass.
    if (!file_->flush() || !file_->commit()) {
        Fail();
        return false;
    }
    file_.reset();
    return true;
}

} // namespace TrendFiles
