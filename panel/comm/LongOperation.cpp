/*
 * Tracks the running long operation by name in file-level state; only the outermost instance sets
 * and clears it, and the listener is told at each change.
 */
#include "LongOperation.h"

#include <utility>

namespace {

std::string running;
std::function<void()> listener;

void tell() {
    if (listener) listener();
}

} // namespace

LongOperation::LongOperation(std::string name) : outermost_(running.empty()) {
    if (!outermost_) return;
    // An empty name becomes "Operation", so Running() stays true while it runs.
    running = name.empty() ? std::string("Operation") : std::move(name);
    tell();
}

LongOperation::~LongOperation() {
    if (!outermost_) return;
    running.clear();
    tell();
}

bool LongOperation::Running() {
    return !running.empty();
}

const std::string& LongOperation::Name() {
    return running;
}

void LongOperation::SetListener(std::function<void()> l) {
    listener = std::move(l);
}
