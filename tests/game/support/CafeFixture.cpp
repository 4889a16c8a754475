/*
 * Gives the café tests a GameData that loads either step by step or all at once, and captures the
 * text of fatal errors, checking that each one was also logged.
 */
#include "tests/game/support/CafeFixture.h"

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"

namespace Mirabon::Testing {

void CafeFixture::DestroyServices() {
    // The keeper is deleted before the base tears down the services it relies on.
    gameData.reset();
    WindowFixture::DestroyServices();
}

GameData& CafeFixture::LoadGameData(Loading loading, const std::vector<std::string>& lists) {
    gameData.reset();
    gameData = std::make_unique<GameData>("en");
    for (const std::string& list : lists) {
        gameData->LoadResources(list, false);
    }
    if (loading == Loading::AllAtOnce) {
        gameData->LoadAll();
        return *gameData;
    }
    // The target step is the custom step count plus 101, so 4 custom steps give 105; the loop
    // stops after 10000 frames even if the target is not reached, and the EXPECT then fails.
    const unsigned last = static_cast<unsigned>(gameData->GetCustomStepCount() + 101);
    for (int frame = 0; frame < 10000 && gameData->GetLoadStep() < last; ++frame) {
        gameData->LoadStep();
    }
    EXPECT_EQ(gameData->GetLoadStep(), last);
    return *gameData;
}

std::string CafeFixture::FatalText(const std::function<void()>& call) {
    QuenzaEngine::TestSupport::FreshLog();
    // Only FatalError is caught; any other exception passes through to the test.
    try {
        call();
    } catch (const QuenzaEngine::FatalError& error) {
        EXPECT_TRUE(LoggedFatal(error.GetText())) << error.GetText();
        return error.GetText();
    }
    return "";
}

bool CafeFixture::LoggedFatal(const std::string& text) {
    const QuenzaEngine::MessageManager* log = QuenzaEngine::MessageManager::GetInstance();
    // With no message manager the loop does not run and the result is false.
    for (unsigned i = 0; log != nullptr && i < log->GetLogRecordCount(); ++i) {
        const QuenzaEngine::LogRecord* record = log->GetLogRecord(i);
        if (record->kind == QuenzaEngine::LogKind::FatalError &&
            record->text == "PROGRAM ABORTING: " + text + "\n") {
            return true;
        }
    }
    return false;
}

}  // namespace Mirabon::Testing
