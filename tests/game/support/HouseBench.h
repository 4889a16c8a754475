#pragma once
// The screen bench with the house data (see HouseFolder) written over the
// story data and its resource list loaded: the bench of the house, final
// credits, day results and upgrade shop screens.

#include <string>

#include "engine/gui/GUIWindow.h"
#include "guitools/GUITextControl.h"
#include "tests/game/support/HouseFolder.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {

class HouseBench : public ScreenBench {
protected:
    HouseBench() {
        moreData = [this](const CafeFolder& folder) { WriteHouseFolder(folder, houseOptions); };
        moreResources = {kHouseResources};
    }

    // A left click at the widget's centre (three frames).
    void ClickWidget(const QuenzaEngine::GUIWindow& widget) {
        const QuenzaEngine::Vector2 lower = widget.GetAbsolutePosition();
        driver->Click(driver->GuiPixel(
            QuenzaEngine::Vector2(lower.x + widget.size.x / 2, lower.y + widget.size.y / 2)));
    }
    // The text's first laid-out line, empty without one.
    static std::wstring FirstLine(GUITools::GUITextControl& text) {
        text.RefreshLayout();
        return text.GetLines().empty() ? std::wstring() : text.GetLines().front();
    }

    // Set in the test's constructor to change the data.
    HouseOptions houseOptions{};
};

}  // namespace Mirabon::Testing
