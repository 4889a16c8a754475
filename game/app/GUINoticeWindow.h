#pragma once
// The notice of a file the game could not save or read, on "window_notice":
// a panel in front of every screen that tells the player what went wrong and
// where the file is, with one button (or ENTER) that closes it. While it is
// up it holds the mouse through the GUI manager (the modal list lists only
// its button); the screens behind it go on, and what they hold meanwhile
// (a tutorial tip that ends) is what they get back. Notices that arrive while it is up,
// or while it may not show, wait for the next opening, and the notices
// waiting are shown together.

#include <string>
#include <vector>

#include "engine/core/FileNotices.h"
#include "guitools/GUIWindowBase.h"

namespace QuenzaEngine {
class GUIButton;
}

namespace GameFramework {
class AudioManager;
}

namespace Mirabon {

class GUINoticeWindow : public GUITools::GUIWindowBase {
public:
    static constexpr char kWindowName[] = "window_notice";
    // In front of every screen and of the screen cover.
    static constexpr int kLayer = 1100;
    // The longest piece of a path on one line, in characters: a path breaks
    // after a '/' before it grows longer.
    static constexpr std::size_t kPathLine = 52;

    GUINoticeWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                    GUITools::GUIToolManager* toolManager, QuenzaEngine::GUIWindow* parent);
    // Gives the mouse back when the notice is up.
    ~GUINoticeWindow() override;

    // Adds notices to those waiting.
    void Add(const std::vector<QuenzaEngine::FileNotice>& notices);
    // Per frame, before the screens: the button or ENTER closes an open
    // notice (the keys are locked until released, so that the screens behind
    // it do not take the same ENTER); a closed one opens with the notices
    // waiting when mayOpen is true. Then the controls' step.
    void Update(bool mayOpen);

    // Whether the notice is up (asked to show, whether or not faded in yet).
    bool IsOpen() const { return open; }
    bool HasWaiting() const { return !waiting.empty(); }
    // The text the notice shows now (its last opening).
    const std::wstring& GetShownText() const { return shownText; }

    // The text for the notices, in the current language: the failed saves
    // first, one paragraph naming their folders (a folder inside another
    // named one is left out), then one paragraph per file read. Paths are shown in the system's own
    // form, broken into lines.
    std::wstring Compose(const std::vector<QuenzaEngine::FileNotice>& notices) const;
    // The path in the system's form, broken after '/' into lines of at most
    // kPathLine characters (a longer piece stays whole).
    static std::wstring ShowPath(const std::string& path);

private:
    using GUIWindowBase::Update;

    void Open();
    void Close();
    std::wstring Text(const std::string& key) const;

    GameFramework::AudioManager* audio;
    QuenzaEngine::GUIButton* closeButton = nullptr;
    std::vector<QuenzaEngine::FileNotice> waiting;
    std::wstring shownText;
    bool open = false;
};

}  // namespace Mirabon
