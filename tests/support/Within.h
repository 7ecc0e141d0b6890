// A guard for calls that must not block: a call that hangs (a FIFO that waits
// for a writer) fails its test instead of stopping the whole run. This is no
// speed measurement: the bound is far above any time the call needs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// True when call returned within the bound. The call runs on the calling
// thread, so it may use what that thread owns (windows, Qt objects) and
// nothing of it outlives the test. A call stuck in a system call cannot be
// stopped: a watchdog thread, joined before this returns, ends the test
// program with a failure naming the test when the bound passes.
inline bool ReturnsWithin(const std::function<void()>& call,
                          std::chrono::seconds bound = std::chrono::seconds(20)) {
    std::mutex lock;
    std::condition_variable changed;
    bool returned = false;
    std::string test = "a test";
    if (const auto* info = testing::UnitTest::GetInstance()->current_test_info())
        test = std::string(info->test_suite_name()) + "." + info->name();
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> held(lock);
        if (changed.wait_for(held, bound, [&] { return returned; })) return;
        std::fprintf(stderr, "FAILED %s: a call did not return within %lld s; it is blocked\n", test.c_str(),
                     static_cast<long long>(bound.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    });
    // Released and joined however the call leaves, an exception included.
    struct Release {
        std::mutex& lock;
        std::condition_variable& changed;
        bool& returned;
        std::thread& watchdog;
        ~Release() {
            {
                std::lock_guard<std::mutex> held(lock);
                returned = true;
            }
            changed.notify_one();
            watchdog.join();
        }
    } release{lock, changed, returned, watchdog};
    call();
    return true;
}
