// The tests' guards of process-wide settings put back what they found, not
// a default: a code page other than C, a set or empty variable, an unset one.

#include "tests/ScopedSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/CodePage.h"

namespace {

using QuenzaEngine::TestSupport::ScopedCodePage;
using QuenzaEngine::TestSupport::ScopedEnvironment;

std::optional<std::string> Value(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

TEST(ScopedSettingsTest, TheCodePageFoundIsPutBack) {
    const ScopedCodePage outer;
    for (unsigned found : {1251u, 932u, Platform::CODE_PAGE_C}) {
        ASSERT_TRUE(Platform::SetCodePage(found));
        {
            const ScopedCodePage guard;
            ASSERT_TRUE(Platform::SetCodePage(1250));
        }
        EXPECT_EQ(Platform::GetCodePage(), found);
    }
}

TEST(ScopedSettingsTest, TheVariableFoundIsPutBack) {
    const char* name = "QUENZA_SCOPED_SETTINGS_TEST";
    for (const char* found : {"set", "", static_cast<const char*>(nullptr)}) {
        const ScopedEnvironment outer(name, found);
        for (const char* value : {"other", static_cast<const char*>(nullptr)}) {
            {
                const ScopedEnvironment guard(name, value);
                EXPECT_EQ(ScopedEnvironment::Read(name), Value(value));
            }
            EXPECT_EQ(ScopedEnvironment::Read(name), Value(found)) << (found ? found : "unset");
        }
    }
    EXPECT_EQ(std::getenv(name), nullptr);
}

}  // namespace
