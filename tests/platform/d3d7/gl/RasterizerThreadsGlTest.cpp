// The software driver starts the chosen rasteriser threads when the user
// named none: the count is in place before the driver loads, which it may do
// with the first OpenGL window, before any context is asked for.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/d3d7/GlContext.h"
#include "platform/d3d7/GlHeaders.h"
#include "platform/d3d7/SdlWindowLink.h"
#include "tests/ScopedSettings.h"

namespace {

using Platform::D3D7Impl::GlContext;
using Platform::D3D7Impl::kRasterizerThreads;

// The threads of this process whose name starts with `prefix`.
int ThreadsNamed(const std::string& prefix) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind(prefix, 0) == 0) {
            ++count;
        }
    }
    return count;
}

// Makes a context on a window with LP_NUM_THREADS unset, and counts the
// software driver's threads while it draws; skips where the chosen threads
// are not started (too few processors, another driver).
void CountDriverThreads() {
    const QuenzaEngine::TestSupport::ScopedEnvironment unset("LP_NUM_THREADS", nullptr);
    if (Platform::D3D7Impl::UsableProcessors() <= kRasterizerThreads) {
        GTEST_SKIP() << "no more processors than the chosen threads";
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Platform::PrepareD3D7Window();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::string error;
    std::unique_ptr<GlContext> context = GlContext::Create(window, false, error);
    ASSERT_NE(context, nullptr) << error;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer != nullptr && std::strstr(renderer, "llvmpipe") != nullptr;
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    const int threads = ThreadsNamed("llvmpipe-");
    context.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!software) {
        GTEST_SKIP() << "not Mesa's software driver: " << (renderer ? renderer : "none");
    }
    EXPECT_EQ(threads, kRasterizerThreads);
}

// The variable as the test found it is there again afterwards: the count
// chosen for the driver does not outlive the test.
TEST(RasterizerThreadsGlTest, TheSoftwareDriverStartsTheChosenThreadsWhenNoneAreNamed) {
    using QuenzaEngine::TestSupport::ScopedEnvironment;
    const std::optional<std::string> found = ScopedEnvironment::Read("LP_NUM_THREADS");
    CountDriverThreads();
    EXPECT_EQ(ScopedEnvironment::Read("LP_NUM_THREADS"), found);
}

}  // namespace
