#include "platform/ComInit.h"

#include <optional>

namespace {

struct ComState {
    int nesting = 0;
    int initializeCalls = 0;
    int uninitializeCalls = 0;
    std::optional<HRESULT> forcedResult;
};

ComState g_com;

}  // namespace

HRESULT CoInitialize(LPVOID) {
    ++g_com.initializeCalls;
    if (g_com.forcedResult) {
        return *g_com.forcedResult;
    }
    // The post-increment compares the old level, so the first call sees 0, answers S_OK and leaves
    // the level at 1.
    return g_com.nesting++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    ++g_com.uninitializeCalls;
    if (g_com.nesting > 0) {
        --g_com.nesting;
    }
}

namespace Platform::TestCom {

void SetInitializeResult(HRESULT result) {
    g_com.forcedResult = result;
}

int GetInitializeCalls() {
    return g_com.initializeCalls;
}

int GetUninitializeCalls() {
    return g_com.uninitializeCalls;
}

int GetNestingLevel() {
    return g_com.nesting;
}

void Reset() {
    g_com = ComState{};
}

}  // namespace Platform::TestCom
