#pragma once
// The profile list, a menu window on "window_profiles": up to eight names at
// a time with a scroll for more, the current profile first; a click on a name
// makes that profile current. Create posts 6, rename 7, delete 8 (both with
// the selected name set to the current profile's) and done 3.

#include <array>
#include <string>
#include <vector>

#include "framework/GUIProfileWindowBases.h"
#include "game/windows/GUIMenuWindow.h"

namespace QuenzaEngine {
class GUIButton;
class GUIScroll;
}  // namespace QuenzaEngine

namespace Mirabon {

class GUIProfilesWindow : public GameFramework::GUIProfilesWindowBase, public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_profiles";
    static constexpr int kRowCount = 8;

    GUIProfilesWindow(GameFramework::AudioManager* audio,
                      GameFramework::ProfileManagerBase* profileManager,
                      GameTools::DataKeeper* dataKeeper, GUITools::GUIToolManager* toolManager,
                      GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent);
    ~GUIProfilesWindow() override;

    // Rebuilds the names (the current profile first), enables the rows in use
    // and sets the scroll up, then shows the window.
    void Show(int opener) override;
    void Hide() override;
    void Update() override;

    const std::vector<std::wstring>& GetNames() const { return names; }
    QuenzaEngine::GUIButton* GetRowButton(int row) const { return rowButtons[row]; }
    GUITools::GUITextControl* GetRowTitle(int row) const { return rowTitles[row]; }
    QuenzaEngine::GUIScroll* GetProfileScroll() const { return scroll; }

private:
    void RebuildNames();
    void SetUpScroll();
    // The name at the row for the scroll's position; empty past the end.
    std::wstring NameAt(int row) const;
    void UpdateRows();
    void PostClicks();

    std::array<GUITools::GUIControl*, kRowCount> rows{};
    std::array<QuenzaEngine::GUIButton*, kRowCount> rowButtons{};
    std::array<GUITools::GUITextControl*, kRowCount> rowTitles{};
    QuenzaEngine::GUIScroll* scroll = nullptr;
    QuenzaEngine::GUIButton* createButton = nullptr;
    QuenzaEngine::GUIButton* renameButton = nullptr;
    QuenzaEngine::GUIButton* deleteButton = nullptr;
    QuenzaEngine::GUIButton* doneButton = nullptr;
    std::vector<std::wstring> names;
};

}  // namespace Mirabon
