#include "AtomicFile.h"

#include "RegularFile.h"

#include <QSaveFile>

#include <limits>

AtomicFile::AtomicFile(const QString& path) {
    error_ = RegularFile::Refusal(path, std::numeric_limits<qint64>::max());
    if (!error_.isEmpty()) return;
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) Fail();
}

AtomicFile::~AtomicFile() = default;

QString AtomicFile::Save(const QString& path, const QByteArray& bytes) {
    AtomicFile file(path);
    file.Write(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    file.Commit();
    return file.Error();
}

void AtomicFile::Fail() {
    error_ = file_->errorString();
    Discard();
}

void AtomicFile::Discard() {
    if (!file_) return;
    file_->cancelWriting();
    file_.reset(); // removes the temporary file
}

bool AtomicFile::Write(std::string_view bytes) {
    if (!file_) return false;
    if (file_->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) Fail();
    return error_.isEmpty();
}

bool AtomicFile::Commit() {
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
