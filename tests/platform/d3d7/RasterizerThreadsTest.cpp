// The software rasteriser's thread count: chosen when the user named none
// and the processors the program may run on are more than it, else left as
// it is.

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/d3d7/GlContext.h"
#include "platform/d3d7/SdlWindowLink.h"
#include "tests/ScopedSettings.h"

namespace {

using Platform::D3D7Impl::ChooseRasterizerThreads;
using Platform::D3D7Impl::kRasterizerThreads;
using Platform::D3D7Impl::UsableProcessors;
using QuenzaEngine::TestSupport::ScopedEnvironment;

// LP_NUM_THREADS (unset to begin with) and the thread's processors as the
// test found them, put back afterwards.
class RasterizerThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPU_ZERO(&savedMask);
        ASSERT_EQ(sched_getaffinity(0, sizeof(savedMask), &savedMask), 0);
    }
    void TearDown() override { EXPECT_EQ(sched_setaffinity(0, sizeof(savedMask), &savedMask), 0); }

    // Lets this thread run on the first `count` of the processors it found;
    // false where it found fewer.
    bool RunOnProcessors(int count) {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&mask) < count; ++cpu) {
            if (CPU_ISSET(cpu, &savedMask)) {
                CPU_SET(cpu, &mask);
            }
        }
        return CPU_COUNT(&mask) == count && sched_setaffinity(0, sizeof(mask), &mask) == 0;
    }

    static std::optional<std::string> Current() {
        return ScopedEnvironment::Read("LP_NUM_THREADS");
    }

    ScopedEnvironment threads{"LP_NUM_THREADS", nullptr};
    cpu_set_t savedMask;
};

// Each row is run with the count given, and again on a thread allowed that
// many processors (as under `taskset`), where the machine has them, by the
// choice itself and by the window's and the context's set-up: the processors
// of the affinity mask count, not those online.
TEST_F(RasterizerThreadsTest, UnsetTakesTheDefaultWhereMoreProcessorsMayBeUsed) {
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
    int affinityRows = 0;
    for (const Row& row : rows) {
        unsetenv("LP_NUM_THREADS");
        ChooseRasterizerThreads(row.processors);
        EXPECT_EQ(Current(), row.expected) << row.processors << " processors";
        if (!RunOnProcessors(row.processors)) {
            continue;
        }
        ++affinityRows;
        EXPECT_EQ(UsableProcessors(), row.processors);
        // The choice as the window's and the context's set-up make it.
        const std::pair<const char*, std::function<void()>> choosers[] = {
            {"choice", [] { ChooseRasterizerThreads(); }},
            {"window", [] { Platform::PrepareD3D7Window(); }},
            {"context", [] { Platform::D3D7Impl::RequestGlContext(false); }},
        };
        for (const auto& [name, choose] : choosers) {
            unsetenv("LP_NUM_THREADS");
            choose();
            EXPECT_EQ(Current(), row.expected)
                << name << " with an affinity of " << row.processors << " processors";
        }
    }
    // One processor is always there to run on.
    EXPECT_GT(affinityRows, 0);
}

TEST_F(RasterizerThreadsTest, TheUsersOwnValueIsKept) {
    for (const char* value : {"8", "0", "1", ""}) {
        setenv("LP_NUM_THREADS", value, 1);
        ChooseRasterizerThreads(8);
        EXPECT_EQ(Current(), std::optional<std::string>(value));
    }
}

}  // namespace
