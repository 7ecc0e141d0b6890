#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// History files as the device writes them, for the tests and the benchmark,
// put together byte by byte from the format and never by the code under
// test: a header word, then records, each a marker FF FF and a type word;
// a data record (type 01 00) goes on with its time stamp, high word first,
// and 28 words. Every word is stored low byte first.
class HistoryFixture {
public:
    using Words = std::array<int16_t, 28>;

    explicit HistoryFixture(uint16_t header = 0x0301);

    // A data record.
    HistoryFixture& Data(uint32_t stamp, const Words& words);
    // A data record with the words WordsOf(stamp).
    HistoryFixture& Data(uint32_t stamp);
    // count data records from first on, step seconds apart.
    HistoryFixture& Run(uint32_t first, int64_t count, uint32_t step = 1);
    // A record of another type and its content.
    HistoryFixture& Other(uint16_t type, std::string_view content);
    // Bytes that belong to no record.
    HistoryFixture& Stray(std::string_view bytes);
    // The file cut short by its last bytes.
    HistoryFixture& Cut(std::size_t bytes);

    const std::string& Bytes() const { return bytes_; }
    void Write(const QString& path) const;

    // Word n (1..28) of WordsOf is (stamp mod 1000) x 30 + n, negative for
    // the even words: every record and word tells itself apart.
    static Words WordsOf(uint32_t stamp);

private:
    void Word(uint32_t word);

    std::string bytes_;
};

// The device time stamp of a date and time: seconds since 2000-01-01 00:00:00.
uint32_t DeviceStamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The bytes of a text of hexadecimal pairs: Hex("01 03 ff ff").
std::string Hex(std::string_view pairs);

// A file's bytes, and a file written whole.
std::string ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, std::string_view bytes);
