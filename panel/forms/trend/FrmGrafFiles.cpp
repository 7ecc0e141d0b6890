// The trend window's plot in files: saved as a snapshot and loaded back, and
// saved as a bitmap image.
#include "FrmGraf.h"

#include "AtomicFile.h"
#include "FileFolder.h"
#include "PlotWidget.h"
#include "Prompt.h"
#include "TrendFilesSnapshot.h"

#include <QBuffer>
#include <QDateTime>
#include <QLabel>

namespace {

// Snapshots are .E00; copied to a PC from elsewhere they may read .e00.
const QString SnapShotLoadFilter = QStringLiteral("Format BIN (*.e?? *.E?\?)");
const QString SnapShotSaveFilter = QStringLiteral("Bin Format (*.E00)");
const QString ImageFilter = QStringLiteral("BMP Format (*.bmp)");

} // namespace

void FrmGraf::TellFileMessage(const QString& message) {
    Prompt::ShowMessage(message.toStdString(), "", Prompt::Icon::None);
}

// The plot is kept until a snapshot was chosen and read.
void FrmGraf::MnuLoadSnapShot_Click() {
    StopGrafico();
    const QString name = FileFolder::Open(this, SnapShotLoadFilter);
    if (name.isEmpty()) return;
    const TrendFiles::SnapShot snapshot = TrendFiles::ReadSnapShot(name);
    if (!snapshot.Error.isEmpty()) {
        TellFileMessage(snapshot.Error);
        return;
    }
    ShowDays(false);
    LbDateTime->setVisible(true);
    SetInterfaBiMono(snapshot.SingleChannel);
    snapshot.Apply(Graph);
}

// The name proposed is the day of the month and the time of day, "ddhhmmss".
// A cancelled dialog writes nothing.
void FrmGraf::SalvaSnapShot() {
    const QString proposed =
        QDateTime::currentDateTime().toString(QStringLiteral("ddhhmmss")) + QStringLiteral(".E00");
    const QString name = FileFolder::Save(this, SnapShotSaveFilter, proposed);
    if (name.isEmpty()) return;
    if (const QString error = TrendFiles::SaveSnapShot(name, Graph, LayoutMono); !error.isEmpty())
        TellFileMessage(error);
}

// The plot as drawn, without the rubber band or the measuring line over it.
void FrmGraf::SalvaImmagine() {
    const QString name = FileFolder::Save(this, ImageFilter);
    if (name.isEmpty()) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!PicCrv->Image().save(&buffer, "BMP")) {
        TellFileMessage(TrendFiles::NotWritten(name, QStringLiteral("the plot has no picture yet")));
        return;
    }
    if (const QString reason = AtomicFile::Save(name, bytes); !reason.isEmpty())
        TellFileMessage(TrendFiles::NotWritten(name, reason));
}
