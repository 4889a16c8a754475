#pragma once
// Process-wide settings a test changes for a while: each guard notes the
// setting as it found it and puts exactly that back when it goes, whatever
// the test changed in between and however it ended.

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/CodePage.h"

namespace QuenzaEngine::TestSupport {

// An environment variable, set to `value` (null: unset) for the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name), previous(Read(name)) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name.c_str(), previous->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // The variable's value now (nullopt: unset).
    static std::optional<std::string> Read(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

private:
    std::string name;
    std::optional<std::string> previous;
};

// The current code page, which the test may switch at will meanwhile.
class ScopedCodePage {
public:
    ScopedCodePage() : previous(Platform::GetCodePage()) {}
    ~ScopedCodePage() { Platform::SetCodePage(previous); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

private:
    unsigned previous;
};

}  // namespace QuenzaEngine::TestSupport
