// The device's history files in the trend window: a file scanned into its
// days and loaded whole when it is short, else offered day by day in the day
// list; and a file converted to its CSV text beside it.
#include "FrmGraf.h"

#include "FileFolder.h"
#include "PassProgress.h"
#include "TrendFilesCsv.h"
#include "TrendFilesLoad.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// The device names its files D*.bin; copied from its SD card they often read D0001.BIN.
const QString HistoryFilter = QStringLiteral("Format BIN (*.bin *.BIN)");
const QString DeviceHistoryFilter = QStringLiteral("Format BIN (D*.bin D*.BIN)");
// Seconds: the least view of a loaded day.
constexpr double DayView = 2000;

QString Activity(const char* what, const QString& file) {
    return QLatin1String(what).arg(QFileInfo(file).fileName());
}

} // namespace

// The plot is kept until a file was chosen and accepted: a cancel loses no
// trend worth keeping.
void FrmGraf::MnuLoadHistory_Click() {
    if (Running) {
        Running = false;
        StopGrafico();
    }
    CaricaFileStorico(FileFolder::Open(this, HistoryFilter));
}

// The day list and its file change together, once a scan is accepted, so
// that "Load" always loads a day of the file it lists.
void FrmGraf::CaricaFileStorico(const QString& FileName) {
    if (FileName.isEmpty()) return;
    TrendFiles::HistoryScan scan(FileName);
    if (!PassProgress::Run(this, Activity("Scanning %1", FileName), scan)) return;
    if (!scan.Done()) {
        TellFileMessage(scan.Error());
        return;
    }
    SetInterfaBiMono(scan.SingleChannel());
    HistoryFileName = FileName;
    DayTable = scan.Days();
    CmbDate->clear();
    if (scan.LoadsWhole()) {
        ShowDays(false);
        CaricaSessioneStorico(FileName, std::nullopt);
        return;
    }
    // A history view, empty until a day is loaded: in seconds, and as wide as
    // a day's, not the live trend's milliseconds read as seconds.
    Graph.Clear();
    Graph.ScaleTime(1.0);
    Graph.TimeType(0);
    Graph.ZoomAll(DayView);
    for (const TrendFiles::DayEntry& entry : DayTable)
        CmbDate->addItem(TrendFiles::DayItemText(entry));
    CmbDate->setCurrentIndex(0);
    ShowDays(true);
}

// Every run of the chosen date is loaded, into a ring that holds them all.
void FrmGraf::CmdLoadHis_Click() {
    const int item = CmbDate->currentIndex();
    if (HistoryFileName.isEmpty() || item < 0 || item >= int(DayTable.size())) return;
    CaricaSessioneStorico(HistoryFileName, DayTable[std::size_t(item)].Date);
}

bool FrmGraf::CaricaSessioneStorico(const QString& FileName, std::optional<TrendFiles::DeviceDate> day) {
    TrendFiles::HistoryLoad load(FileName, day);
    if (!PassProgress::Run(this, Activity("Loading %1", FileName), load)) return false;
    if (!load.Done()) {
        TellFileMessage(load.Error());
        return false;
    }
    SetInterfaBiMono(load.SingleChannel());
    LbDateTime->setVisible(true);
    load.Apply(Graph);
    return true;
}

void FrmGraf::ShowDays(bool shown) {
    CmbDate->setVisible(shown);
    CmdLoadHis->setVisible(shown);
}

void FrmGraf::ConvertiFileStorico() {
    const QString source = FileFolder::Open(this, DeviceHistoryFilter);
    if (source.isEmpty()) return;
    TrendFiles::HistoryConversion conversion(source);
    if (PassProgress::Run(this, Activity("Converting %1 to CSV", source), conversion) && !conversion.Done())
        TellFileMessage(conversion.Error());
}
