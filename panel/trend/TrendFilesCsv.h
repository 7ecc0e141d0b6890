#pragma once

#include "AtomicFile.h"
#include "TrendFiles.h"
#include "TrendFilesHistory.h"

#include <QString>

#include <string>

// HistoryCsv: the text of a history file for a spreadsheet, lines ending
// with CR LF: a header line; a line per data record, "dd/mm/yyyy;hh:mm:ss"
// and the 28 words, with ";PR_Err" after it when bytes were passed over
// since the line before; an empty line; "Record Err. Number;" and the
// faulty records; "Bytes not readed;" and the bytes passed over. Every
// character of it is ASCII, so it reads the same in Windows-1252.
namespace TrendFiles {

// The CSV file of a history file: beside it, its suffix replaced by ".csv"
// ("D0001.BIN" gives "D0001.csv"; a name without a suffix gets one).
QString CsvName(const QString& source);

// The conversion of a history file into its CSV file (CsvName). Accepts any
// header word whose high byte is 0x03 or 0x04. Nothing is created before the
// header is accepted; the text goes to a temporary file that replaces an
// existing CSV file only when complete, so a refused, failed or cancelled
// conversion leaves no file and an existing CSV file as it was.
// A CSV name that is the source itself is refused (CsvOverSource).
class HistoryConversion : public HistoryPass {
public:
    explicit HistoryConversion(const QString& source);

    const QString& CsvPath() const { return csvPath_; }

protected:
    void Record(const HistoryRecord& record) override;
    void End(bool complete) override;

private:
    // Writes the text gathered so far once it is large.
    void Spill(std::size_t atLeast);

    QString csvPath_;
    std::unique_ptr<AtomicFile> output_;
    StampDates dates_;
    std::string text_;
};

QString CsvOverSource(const QString& source);

} // namespace TrendFiles
