#pragma once

#include <QByteArray>
#include <QString>

namespace ParFile {

// Writes bytes to path through a temporary file in the same folder, renamed
// over path only once every byte is written, so a failure leaves whatever
// was at path as it was. A path that holds anything but a regular file (a
// device, a FIFO, a folder) is refused. Empty on success, else the reason.
QString SaveAtomically(const QString& path, const QByteArray& bytes);

} // namespace ParFile
