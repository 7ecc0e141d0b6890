// valvepanel-passwd: reads a password twice and prints its digest record, the
// text that goes after "ServicePwd=" or "InitialUserPwd=" in the installation
// settings of valvepanel. On a terminal the password is not echoed; from a
// pipe the two lines are read as they come, for scripted installations.

#include "PasswordDigest.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr const char* Usage = "usage: valvepanel-passwd\n"
                              "Reads a password twice from standard input (not echoed on a terminal)\n"
                              "and prints its digest record for the valvepanel installation settings.\n";

// Terminal state to give back, also when a signal ends the program mid-read.
termios savedTerminal;
volatile sig_atomic_t echoOff = 0;

void restoreTerminal() {
    if (echoOff) tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    echoOff = 0;
}

void onSignal(int signal) {
    restoreTerminal();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void say(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

// A password as typed, in a buffer that is wiped when it goes.
struct Secret {
    std::array<char, 1024> bytes{};
    std::size_t size = 0;
    ~Secret() { PasswordDigest::Wipe(bytes.data(), bytes.size()); }
    std::string_view view() const { return {bytes.data(), size}; }
    bool operator==(const Secret& other) const { return view() == other.view(); }
};

enum class Read { Line, End, TooLong };

// One line without its line end, byte by byte so that nothing is buffered
// beyond it.
Read readLine(Secret& secret) {
    char c;
    ssize_t got;
    while ((got = ::read(STDIN_FILENO, &c, 1)) == 1 && c != '\n') {
        if (secret.size == secret.bytes.size()) return Read::TooLong;
        secret.bytes[secret.size++] = c;
    }
    if (got != 1 && secret.size == 0) return Read::End;
    if (secret.size > 0 && secret.bytes[secret.size - 1] == '\r') --secret.size;
    return Read::Line;
}

Read askPassword(const char* prompt, Secret& secret, bool terminal) {
    if (!terminal) return readLine(secret);
    // Echo goes off before the prompt invites typing.
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;
    echoOff = 1;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    say(prompt);
    const Read result = readLine(secret);
    restoreTerminal();
    return result;
}

int fail(const char* why) {
    std::fprintf(stderr, "valvepanel-passwd: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char**) {
    if (argc > 1) {
        say(Usage);
        return 2;
    }
    const bool terminal = ::isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedTerminal) == 0;
    if (terminal) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            std::signal(signal, onSignal);
        // Stopped and continued, the read would go on with the echo back on.
        std::signal(SIGTSTP, SIG_IGN);
    }

    Secret first, second;
    for (auto [prompt, secret] : {std::pair{"Password: ", &first}, std::pair{"Password again: ", &second}}) {
        switch (askPassword(prompt, *secret, terminal)) {
        case Read::End:
            return fail("no password given");
        case Read::TooLong:
            return fail("the password is longer than 1024 bytes");
        case Read::Line:
            break;
        }
    }
    if (first.size == 0) return fail("an empty password is not allowed");
    if (!(first == second)) return fail("the two passwords differ; nothing was made");
    try {
        std::printf("%s\n", PasswordDigest::MakeRecord(first.view()).c_str());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // A script that redirects the record into a file must learn that it is not there.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return fail("the record cannot be written");
    return 0;
}
