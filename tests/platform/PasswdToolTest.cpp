// The password tool of the installation: fed through a pipe as a script
// would, and typed on a terminal (a pseudo-terminal) where nothing may echo.

#include <sodium.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

// The tool is built beside the test programs.
std::string ToolPath() {
    // Resolves /proc/self/exe to this test program's own path, so the tool is looked for in the
    // program's folder whatever the current directory is.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "valvepanel-passwd").string();
}

// status stays -1 unless the tool exited normally, since WaitFor gives -1 for a child ended by a
// signal; out and err hold all the tool wrote to stdout and stderr.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Reads until read returns 0 or fails, so on a pipe it returns only once every write end is
// closed, that is once the tool has exited or closed that stream.
std::string ReadAll(int fd) {
    std::string text;
    char buf[512];
    ssize_t got;
    while ((got = ::read(fd, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(got));
    return text;
}

// Blocks until the child ends and reaps it; gives the exit code (0 to 255) for a normal exit, -1
// otherwise.
int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The record goes to a pipe of ours, or to the file named.
Outcome RunWithInput(const std::string& input, const std::vector<std::string>& args = {},
                     const char* outFile = nullptr) {
    // Close-on-exec, so the tool holds no pipe end but its own three.
    int in[2], out[2], err[2];
    // The bitwise OR of the three results is 0 only when each pipe2 returned 0; a -1 from any of
    // them makes it nonzero.
    EXPECT_EQ(::pipe2(in, O_CLOEXEC) | ::pipe2(out, O_CLOEXEC) | ::pipe2(err, O_CLOEXEC), 0);
    const std::string tool = ToolPath();
    // The tool path is taken before forking, so the child only rewires its descriptors and
    // executes.
    const pid_t pid = ::fork();
    // In the child, stdin becomes the input pipe, stdout the output pipe or the named file opened
    // write-only, and stderr the error pipe; dup2 clears close-on-exec on 0, 1 and 2, so only
    // those survive execv.
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(outFile ? ::open(outFile, O_WRONLY) : out[1], 1);
        ::dup2(err[1], 2);
        // argv[0] is the tool path, then the arguments, ended by the null pointer execv requires.
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The whole input goes in one write, then in[1] is closed so the tool sees end of input; the
    // inputs here are at most a little over 1 KiB.
    EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
    Outcome o;
    // stdout is read to its end first, then stderr.
    o.out = ReadAll(out[0]);
    o.err = ReadAll(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    // Waiting comes after both pipes are drained, and reaps the child.
    o.status = WaitFor(pid);
    return o;
}

// A record counts only as one line ending in a newline; the newline is cut off and the rest, as a
// NUL-terminated string, is checked by libsodium. Empty output or output without the newline is
// false.
bool Verifies(const std::string& line, const std::string& password) {
    if (line.empty() || line.back() != '\n') return false;
    const std::string record = line.substr(0, line.size() - 1);
    return crypto_pwhash_str_verify(record.c_str(), password.data(), password.size()) == 0;
}

class PasswdTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops each test before anything forks when the tool is not built, naming the path looked
        // at; sodium_init gives a negative value only on failure.
        ASSERT_TRUE(std::filesystem::exists(ToolPath())) << "build valvepanel-passwd first: " << ToolPath();
        ASSERT_GE(sodium_init(), 0);
    }
};

TEST_F(PasswdTool, PipedPasswordGivesARecordThatVerifies) {
    // The same password on two lines, as a script would pipe it.
    const Outcome o = RunWithInput("Valve pass,1=x\nValve pass,1=x\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with("$argon2id$")) << o.out;
    EXPECT_TRUE(Verifies(o.out, "Valve pass,1=x")) << o.out;
    // Changing only the first letter's case must fail, so the password is taken byte for byte.
    EXPECT_FALSE(Verifies(o.out, "valve pass,1=x"));
    EXPECT_EQ(o.out.find("Valve pass"), std::string::npos);
    EXPECT_EQ(o.err, ""); // no prompts when nobody types
}

TEST_F(PasswdTool, WindowsLineEndsAreNotPartOfThePassword) {
    // "abc" verifies, so each \r before a \n is dropped rather than hashed.
    const Outcome o = RunWithInput("abc\r\nabc\r\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(Verifies(o.out, "abc"));
}

// Every refusal exits with its status and writes nothing to stdout.
TEST_F(PasswdTool, RefusalsPrintNoRecord) {
    struct Case {
        std::string input;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"one\ntwo\n", {}, 1, "valvepanel-passwd: the two passwords differ; nothing was made\n"},
        {"\n\n", {}, 1, "valvepanel-passwd: an empty password is not allowed\n"},
        {"", {}, 1, "valvepanel-passwd: no password given\n"},
        {"only once\n", {}, 1, "valvepanel-passwd: no password given\n"},
        {std::string(1025, 'x') + "\n", {}, 1, "valvepanel-passwd: the password is longer than 1024 bytes\n"},
        {"a\na\n", {"secret"}, 2, ""},
    };
    for (const Case& c : cases) {
        const Outcome o = RunWithInput(c.input, c.args);
        // Only the first 20 bytes of the input name a failing case, since one input is 1026 bytes
        // long.
        EXPECT_EQ(o.status, c.status) << c.input.substr(0, 20);
        EXPECT_EQ(o.out, "") << c.input.substr(0, 20);
        // An empty expected text leaves stderr unchecked; for the stray argument only status 2 is
        // checked.
        if (!c.err.empty()) {
            EXPECT_EQ(o.err, c.err);
        }
    }
    // The usage text goes to stderr.
    EXPECT_TRUE(RunWithInput("", {"--help"}).err.starts_with("usage: valvepanel-passwd"));
}

TEST_F(PasswdTool, RecordThatCannotBeWrittenIsAFailure) {
    // Every write to /dev/full fails, so writing the record fails and the tool must say so with
    // status 1.
    const Outcome o = RunWithInput("abc\nabc\n", {}, "/dev/full");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "valvepanel-passwd: the record cannot be written\n");
}

// Everything the terminal shows until `text` appears (or 5 s pass).
std::string ReadUntil(int fd, const std::string& text) {
    // The loop ends when text has been seen, when 5 s have passed, or when read gives end or an
    // error.
    std::string seen;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // The 50 ms poll timeout lets the deadline be rechecked even while nothing arrives.
        if (::poll(&p, 1, 50) <= 0) continue;
        char buf[256];
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got <= 0) break;
        seen.append(buf, static_cast<size_t>(got));
    }
    return seen;
}

TEST_F(PasswdTool, TypedOnATerminalThePasswordIsNotEchoed) {
    // O_NOCTTY keeps the master from becoming this test's controlling terminal; grantpt and
    // unlockpt must succeed before the slave side can be opened.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // ptsname returns a static buffer, so its text is copied at once.
    const std::string slave = ::ptsname(master);
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    const std::string tool = ToolPath();
    const pid_t pid = ::fork();
    // setsid makes the child a session leader with no controlling terminal, so opening the slave
    // gives it one; stdin and stderr are the terminal, where prompts and any echo appear, and
    // stdout is the pipe that takes the record.
    if (pid == 0) {
        ::setsid();
        const int tty = ::open(slave.c_str(), O_RDWR);
        ::dup2(tty, 0);
        ::dup2(tty, 2);
        ::dup2(out[1], 1);
        ::execl(tool.c_str(), tool.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);

    // Each prompt is awaited before its line is typed; bytes written to the master are what the
    // tool reads as typed, and any echo would come back on the master into screen.
    std::string screen = ReadUntil(master, "Password: ");
    ASSERT_NE(screen.find("Password: "), std::string::npos) << screen;
    ASSERT_EQ(::write(master, "Typed-7\n", 8), 8);
    screen += ReadUntil(master, "Password again: ");
    ASSERT_NE(screen.find("Password again: "), std::string::npos) << screen;
    ASSERT_EQ(::write(master, "Typed-7\n", 8), 8);
    // The record is read to the pipe's end before the final newline of the screen is awaited.
    const std::string record = ReadAll(out[0]);
    screen += ReadUntil(master, "\n");
    ::close(out[0]);
    EXPECT_EQ(WaitFor(pid), 0);
    ::close(master);

    // The typed password must appear nowhere in all the screen text gathered.
    EXPECT_EQ(screen.find("Typed-7"), std::string::npos) << screen;
    EXPECT_TRUE(Verifies(record, "Typed-7")) << record;
}

} // namespace
