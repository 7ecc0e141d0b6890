// A guard for calls that must not block: a call that hangs (a FIFO that waits
// for a writer) fails its test instead of stopping the whole run. This is no
// speed measurement: the bound is far above any time the call needs.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

// True when call returned within the bound. A call that did not is left
// running on a thread of its own until the program ends.
inline bool ReturnsWithin(std::function<void()> call, std::chrono::seconds bound = std::chrono::seconds(20)) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([call = std::move(call), done] {
        call();
        done->set_value();
    }).detach();
    return finished.wait_for(bound) == std::future_status::ready;
}
