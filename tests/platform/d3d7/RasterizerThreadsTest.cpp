// The software rasteriser's thread count: chosen when the user named none
// and the machine has more processors than it, else left as it is.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/d3d7/GlContext.h"

namespace {

using Platform::D3D7Impl::ChooseRasterizerThreads;
using Platform::D3D7Impl::kRasterizerThreads;

// LP_NUM_THREADS as the test found it, put back afterwards.
class RasterizerThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* value = std::getenv("LP_NUM_THREADS");
        saved = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    void TearDown() override {
        if (saved) {
            setenv("LP_NUM_THREADS", saved->c_str(), 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
    }

    static std::optional<std::string> Current() {
        const char* value = std::getenv("LP_NUM_THREADS");
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    std::optional<std::string> saved;
};

TEST_F(RasterizerThreadsTest, UnsetTakesTheDefaultWhereTheMachineHasMoreProcessors) {
    struct Row {
        int processors;
        std::optional<std::string> expected;
    };
    const std::string chosen = std::to_string(kRasterizerThreads);
    const Row rows[] = {
        {8, chosen},
        {kRasterizerThreads + 1, chosen},
        // No more processors than the default: the driver's own count is no larger.
        {kRasterizerThreads, std::nullopt},
        {1, std::nullopt},
    };
    for (const Row& row : rows) {
        unsetenv("LP_NUM_THREADS");
        ChooseRasterizerThreads(row.processors);
        EXPECT_EQ(Current(), row.expected) << row.processors << " processors";
    }
}

TEST_F(RasterizerThreadsTest, TheUsersOwnValueIsKept) {
    for (const char* value : {"8", "0", "1", ""}) {
        setenv("LP_NUM_THREADS", value, 1);
        ChooseRasterizerThreads(8);
        EXPECT_EQ(Current(), std::optional<std::string>(value));
    }
}

}  // namespace
