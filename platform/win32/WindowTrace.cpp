#include "platform/WindowTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Platform::WindowTrace {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Trace {
    std::unique_ptr<std::FILE, CloseFile> file;
    unsigned long presents = 0;
    long long lastPresent = 0;
};

// Milliseconds of the monotonic clock, which every process of the machine
// shares: lines written by a checking program line up with these.
long long Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Trace& GetTrace() {
    static Trace trace = [] {
        Trace opened;
        const char* path = std::getenv("QUENZA_WINDOW_TRACE");
        if (path != nullptr && *path != '\0') {
            opened.file.reset(std::fopen(path, "a"));
        }
        return opened;
    }();
    return trace;
}

}  // namespace

bool Enabled() {
    return GetTrace().file != nullptr;
}

void Line(const std::string& text) {
    Trace& trace = GetTrace();
    if (!trace.file) {
        return;
    }
    const long long now = Now();
    std::fprintf(trace.file.get(), "%lld ms  frame %lu (last %lld ms ago)  %s\n", now,
                 trace.presents, trace.presents == 0 ? -1LL : now - trace.lastPresent,
                 text.c_str());
    // The trace is read when a run fails or hangs: every line is on disk at once.
    std::fflush(trace.file.get());
}

// Once a frame: nothing to do but the check without a trace.
void Presented() {
    Trace& trace = GetTrace();
    if (!trace.file) {
        return;
    }
    ++trace.presents;
    trace.lastPresent = Now();
}

}  // namespace Platform::WindowTrace
