/*
 * Builds history-file bytes for the tests in a string: the constructor writes the header word, and
 * each builder appends to bytes_ and returns the fixture so calls chain in file order. Beside the
 * builder are helpers for device time stamps, hexadecimal text, and whole-file reads and writes,
 * which throw std::runtime_error when a file cannot be opened or written whole.
 */
#include "TrendFilesFixtures.h"

#include <QFile>

#include <chrono>
#include <stdexcept>

HistoryFixture::HistoryFixture(uint16_t header) {
    Word(header);
}

void HistoryFixture::Word(uint32_t word) {
    // Low byte first: 0x0301 gives the bytes 01 03; bits above the lowest 16 are dropped.
    bytes_ += char(word & 0xFF);
    bytes_ += char(word >> 8 & 0xFF);
}

HistoryFixture& HistoryFixture::Data(uint32_t stamp, const Words& words) {
    Word(0xFFFF);
    Word(0x0001);
    // The stamp goes high word first, each word still low byte first; with the 28 words the record
    // is 64 bytes.
    Word(stamp >> 16);
    Word(stamp & 0xFFFF);
    for (int16_t w : words)
        Word(uint16_t(w));
    return *this;
}

HistoryFixture& HistoryFixture::Data(uint32_t stamp) {
    return Data(stamp, WordsOf(stamp));
}

HistoryFixture& HistoryFixture::Run(uint32_t first, int64_t count, uint32_t step) {
    // 64 bytes per data record: marker, type, stamp and 28 words.
    bytes_.reserve(bytes_.size() + std::size_t(count) * 64);
    for (int64_t i = 0; i < count; ++i)
        Data(first + uint32_t(i) * step);
    return *this;
}

HistoryFixture& HistoryFixture::Other(uint16_t type, std::string_view content) {
    Word(0xFFFF);
    Word(type);
    bytes_ += content;
    return *this;
}

HistoryFixture& HistoryFixture::Stray(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
}

HistoryFixture& HistoryFixture::Cut(std::size_t bytes) {
    // bytes must not exceed the bytes already held.
    bytes_.resize(bytes_.size() - bytes);
    return *this;
}

void HistoryFixture::Write(const QString& path) const {
    WriteFileBytes(path, bytes_);
}

HistoryFixture::Words HistoryFixture::WordsOf(uint32_t stamp) {
    Words words{};
    for (int n = 1; n <= 28; ++n) {
        // For stamp 1234567, word 1 is 567 × 30 + 1 = 17011 and word 2 is −17012; the largest, 999
        // × 30 + 28 = 29998, still fits an int16_t.
        const int value = int(stamp % 1000) * 30 + n;
        words[std::size_t(n - 1)] = int16_t(n % 2 ? value : -value);
    }
    return words;
}

uint32_t DeviceStamp(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                         std::chrono::day(unsigned(day))};
    const sys_days epoch = year_month_day{std::chrono::year(2000), January, std::chrono::day(1)};
    // Whole days since 2000-01-01 times 86400, plus the seconds of the day: 2000-01-02 01:00:00
    // gives 86400 + 3600 = 90000.
    return uint32_t((date - epoch).count()) * 86400u + uint32_t(hour * 3600 + minute * 60 + second);
}

std::string Hex(std::string_view pairs) {
    std::string bytes;
    for (std::size_t i = 0; i < pairs.size();) {
        if (pairs[i] == ' ') {
            ++i;
            continue;
        }
        // Spaces between pairs are skipped; std::stoi throws on a pair that is not hexadecimal.
        bytes += char(std::stoi(std::string(pairs.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    return bytes;
}

std::string ReadFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll().toStdString();
}

void WriteFileBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    // Truncate so that a longer earlier file leaves no tail; a short write throws just as a failed
    // open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}
