#pragma once
// The headless set-up of the game's tests: the engine services over the
// recording render system, the GUI manager at 800 x 600 and a temporary game
// folder that `folder` fills (see CafeFolder). A test writes its café there,
// then builds the game's objects, which find their files through the file
// manager of the fixture.
//
//     TEST_F(CafeFixture, Something) {
//         folder.WriteGameObjects(CafeTables::Small());
//         ...
//         EXPECT_EQ(FatalText([&] { ... }), "Food \"cake\" is duplicated");
//     }

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/GameData.h"
#include "tests/game/support/CafeFolder.h"
#include "tests/guitools/WindowFixture.h"

namespace Mirabon::Testing {

class CafeFixture : public GUITools::TestSupport::WindowFixture {
protected:
    void DestroyServices() override;

    // How LoadGameData loads the keeper.
    enum class Loading { StepByStep, AllAtOnce };
    // A new GameData (replacing the last one) with the resource lists queued,
    // loaded as the start-up loading screen does (one LoadStep per frame
    // until the last step) or at once.
    GameData& LoadGameData(Loading loading = Loading::AllAtOnce,
                           const std::vector<std::string>& lists = {});

    // The text of the fatal error that the call ends in (logged as "PROGRAM
    // ABORTING: " and the text); empty when it returns. The log is started
    // afresh first.
    static std::string FatalText(const std::function<void()>& call);
    // Whether the log holds the fatal line of the text.
    static bool LoggedFatal(const std::string& text);

    CafeFolder folder{temp.Native()};
    // The last GameData made, deleted before the services go.
    std::unique_ptr<GameData> gameData;
};

}  // namespace Mirabon::Testing
