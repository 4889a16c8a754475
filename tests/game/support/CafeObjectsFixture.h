#pragma once
// The headless set-up of the café objects' tests: the café fixture with the
// objects' café written and loaded (CafeObjectsFolder), the tool manager
// over its texts and fonts, the day's root window, and frames stepped on the
// test clock with the mouse placed in GUI units (hover only: clicks go
// through the test player).
//
//     TEST_F(CafeObjectsFixture, Something) {
//         Load();
//         Food food(gameData.get(), root);
//         MouseAt({100, 50});
//         Frame([&] { food.Update(); });
//     }

#include <functional>

#include "tests/game/support/CafeFixture.h"
#include "tests/game/support/CafeObjectsFolder.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace Mirabon::Testing {

class CafeObjectsFixture : public CafeFixture {
protected:
    void DestroyServices() override;

    // Writes the café of the tables and layout and loads it at once, with the
    // day's root window and the tool manager.
    GameData& Load(const CafeTables& tables = CafeObjectsFolder::Tables(),
                   const CafeObjectsLayout& layout = CafeObjectsFolder::Layout());
    // The default cursor (the mouse) at the position in GUI units.
    void MouseAt(const QuenzaEngine::Vector2& position);
    // One frame of dt seconds: the clock, the GUI drawing of the frame
    // before, the GUI input pass (hover), the work, then the model, particle
    // and shader passes. This frame's printed texts stay for the test to read.
    void Frame(const std::function<void()>& work, double dt = kCafeFrame);
    // Frames for the seconds.
    void Frames(double seconds, const std::function<void()>& work, double dt = kCafeFrame);

    // 1/85 s: every byte step of an alpha is a whole number of frames.
    static constexpr double kCafeFrame = 1.0 / 85.0;

    QuenzaEngine::GUIWindow* root = nullptr;
};

}  // namespace Mirabon::Testing
