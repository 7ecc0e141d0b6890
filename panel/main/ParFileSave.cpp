#include "ParFileSave.h"

#include "RegularFile.h"

#include <QSaveFile>

#include <limits>

namespace ParFile {

QString SaveAtomically(const QString& path, const QByteArray& bytes) {
    // The temporary file is renamed over the target: over a device or a FIFO
    // (/dev/null as root) that would put a plain file in the device's place.
    if (const QString refused = RegularFile::Refusal(path, std::numeric_limits<qint64>::max());
        !refused.isEmpty())
        return refused;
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
