#include "ParFileSave.h"

#include <QSaveFile>

namespace ParFile {

QString SaveAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // Flushed here because commit() does not look at the outcome of its own
    // flush: a disk that fills up while the buffer is written would pass.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

} // namespace ParFile
