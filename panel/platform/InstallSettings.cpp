#include "InstallSettings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace InstallSettings {

namespace {

constexpr std::size_t MaxFileSize = 64 * 1024;

// Only root may be able to change what grants level 2.
bool rootOnly(const struct stat& st) {
    return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whoever may rename a folder on the way may put a file of their own choice
// in the file's place; so every folder from the file's own up to "/" must be
// root's. Above the file's own folder a sticky one (/tmp) will do: there only
// an entry's owner may rename it.
bool foldersRootOnly(const std::string& realPath) {
    std::string folder = realPath;
    for (bool own = true; folder.size() > 1; own = false) {
        folder.resize(std::max<std::size_t>(folder.rfind('/'), 1));
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        if (!rootOnly(st) && (own || st.st_uid != 0 || (st.st_mode & S_ISVTX) == 0)) return false;
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Digest records hold "," and "=", which a general INI reader turns into lists;
// this reader takes the rest of the line as it stands.
Records parse(std::string_view text) {
    Records r;
    bool inInstall = false;
    // A byte-order mark (editors on Windows write one) would hide the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            inInstall = line == "[Install]";
            continue;
        }
        const auto eq = line.find('=');
        if (!inInstall || eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        const std::string value(unquote(trim(line.substr(eq + 1))));
        if (key == "ServicePwd")
            r.ServicePwd = value;
        else if (key == "InitialUserPwd")
            r.InitialUserPwd = value;
        else if (key == "ServiceSwitch")
            r.ServiceSwitch = value;
    }
    return r;
}

std::optional<Records>& replaced() {
    static std::optional<Records> records;
    return records;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

std::string DefaultFilePath() {
    return VALVEPANEL_INSTALL_CONF;
}

ReadResult ReadFile(const std::string& path) {
    // The checks are made on the file a link leads to, and on its folders.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return {{}, errno == ENOENT ? std::string() : std::string("cannot be opened")};
    const std::string realPath(resolved);
    std::free(resolved);
    // Without blocking: a FIFO put there is refused below, not waited on.
    const int fd = ::open(realPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {{}, "cannot be opened"};
    struct stat file {};
    std::string text;
    std::string problem;
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size > static_cast<off_t>(MaxFileSize))
        problem = "is not a settings file";
    else if (!rootOnly(file) || !foldersRootOnly(realPath))
        problem = "may be changed by users other than root";
    else {
        char buf[4096];
        ssize_t got;
        while ((got = ::read(fd, buf, sizeof buf)) > 0 && text.size() <= MaxFileSize)
            text.append(buf, static_cast<std::size_t>(got));
        if (got < 0) problem = "cannot be read";
    }
    ::close(fd);
    if (!problem.empty()) return {{}, problem};
    return {parse(text), {}};
}

const Records& Current() {
    auto& records = replaced();
    if (!records) {
        const std::string path = DefaultFilePath();
        ReadResult read = ReadFile(path);
        // A refused file must not pass unnoticed by whoever installs the panel.
        if (!read.Problem.empty())
            std::fprintf(stderr, "valvepanel: installation settings %s ignored: %s\n", path.c_str(),
                         read.Problem.c_str());
        records = std::move(read.Values);
    }
    return *records;
}

void Replace(const Records& records) {
    replaced() = records;
}

bool IsServiceSwitch(const std::string& commandLine) {
    const std::string& sw = Current().ServiceSwitch;
    if (characterCount(sw) != 5) return false;
    for (const char c : sw)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    return commandLine == sw;
}

} // namespace InstallSettings
