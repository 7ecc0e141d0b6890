#pragma once

#include <string>

// The installation settings: what the administrator of a machine fixes for
// all its users, in section [Install] of a file that only root may change
// (the path is fixed when the panel is built):
//
//   [Install]
//   ServicePwd=<digest record of the level-2 password>
//   InitialUserPwd=<digest record of the first level-1 password>
//   ServiceSwitch=<five characters without blanks>
//
// A value may be written bare or in double quotes.
namespace InstallSettings {

struct Records {
    std::string ServicePwd;
    std::string InitialUserPwd;
    std::string ServiceSwitch;
};

// The file the panel reads, as fixed at build time.
std::string DefaultFilePath();

// Why a file gave no records; empty when it was read or does not exist.
struct ReadResult {
    Records Values;
    std::string Problem;
};

// Reads the [Install] section of the file. The file and its folder must belong
// to root and be writable by nobody else, and so must the folders above (or be
// sticky, as /tmp is); a link is judged by the file it leads to. Otherwise, and
// when the file is missing or unreadable, every record is empty.
ReadResult ReadFile(const std::string& path);

// The records in use: read from the default file at first use, or the ones a
// test put in their place.
const Records& Current();
void Replace(const Records& records);

// The whole command line is the service switch. Never true while the switch is
// missing or not five characters without blanks.
bool IsServiceSwitch(const std::string& commandLine);

} // namespace InstallSettings
