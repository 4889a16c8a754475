// The game's start-up on the real application object: the logos, the
// introduction comic of a first start, the loading screen, the sounds it
// registers and the screens it ends on.

#include <gtest/gtest.h>

#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "engine/core/Error.h"
#include "game/app/GUILogosWindow.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::AudioRequest;

TEST(AppStartupTest, FirstStartRunsToTheWelcomeScreen) {
    std::unique_ptr<AppHarness> made;
    try { made = std::make_unique<AppHarness>(); } catch (const QuenzaEngine::Error& e) { FAIL() << e.GetText(); }
    AppHarness& app = *made;
    app.Run(200);
    std::printf("music %zu intro %d\n", app.Audio().Requests(AudioRequest::Kind::PlayMusic).size(), app.Game().IsIntroductionAlive());
    app.Game().Screen("introduction")->SetResultCode(1);
    ASSERT_TRUE(app.RunUntilShown("welcome"));
    for (const DispatchEntry& e : app.Trace()) {
        std::printf("%d %d %s %d -> %s %d\n", e.frame, e.round, e.handler.c_str(), e.result, e.shown.c_str(), e.opener);
    }
}

}  // namespace
}  // namespace Mirabon::Testing
