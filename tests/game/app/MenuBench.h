#pragma once
// The screen bench on the sample data, with what the menu screens' tests
// share: waiting for a screen to come in, clicking through the real input
// path, and marking several buttons clicked in one frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/GUIButton.h"
#include "guitools/GUITextControl.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {

class MenuBench : public ScreenBench {
protected:
    MenuBench() { sampleData = true; }

    // Frames until the screen has really appeared (at most 3 s); whether it did.
    bool ComeIn(GUIMenuWindow& screen) {
        return RunUntil([&] { return screen.IsShown(); }, 3.0);
    }
    // One frame in which every button of the list reports a click.
    void ClickTogether(const std::vector<QuenzaEngine::GUIButton*>& buttons) {
        beforeScreens = [buttons] {
            for (QuenzaEngine::GUIButton* button : buttons) {
                button->clicked = true;
            }
        };
        RunFrames(1);
        beforeScreens = nullptr;
    }
    // The code the screen posted last; 0 when none.
    int LastResult(const GameFramework::GUIFrameworkWindow* screen) const {
        const std::vector<Posted> all = ResultsOf(screen);
        return all.empty() ? 0 : all.back().code;
    }
    // The results the screen posted, in order.
    std::vector<int> Codes(const GameFramework::GUIFrameworkWindow* screen) const {
        std::vector<int> codes;
        for (const Posted& posted : ResultsOf(screen)) {
            codes.push_back(posted.code);
        }
        return codes;
    }
    // The lines the control shows now (joined by '|'), variables filled in
    // and markup taken out.
    static std::wstring DisplayOf(GUITools::GUITextControl* control) {
        control->RefreshLayout();
        std::wstring shown;
        for (const std::wstring& line : control->GetLines()) {
            shown += (shown.empty() ? L"" : L"|") + line;
        }
        return shown;
    }
    // Logged errors that name a control the description lacks.
    std::vector<std::string> UnknownControls() {
        std::vector<std::string> found;
        for (const std::string& error : LoggedErrors()) {
            if (error.find("Unknown") != std::string::npos) {
                found.push_back(error);
            }
        }
        return found;
    }
};

}  // namespace Mirabon::Testing
