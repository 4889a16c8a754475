/*
 * Keeps a sorted list of offered display modes, a selected index, a colour depth, a full-screen
 * choice and volume snapshots. Show fills the choices from the current `v_mode` string, falling
 * back to the configuration's default mode. Apply rebuilds a mode string from the selected entry
 * and the depth, writes whatever differs, and raises one video-mode update. ResetToDefaults and
 * RestoreVolumes change only the choices and the live volumes.
 */
#include "framework/GUIOptionsWindowBase.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/core/Strings.h"
#include "framework/AudioManager.h"
#include "framework/GUIScreenSettings.h"
#include "framework/ProfileManagerBase.h"

namespace GameFramework {

namespace {

struct VideoMode {
    unsigned width = 0;
    unsigned height = 0;
    unsigned bits = 0;
};

VideoMode ReadVideoMode(const std::string& text) {
    // Fields start at 0 and are filled by the engine's parser.
    VideoMode mode;
    QuenzaEngine::ParseVideoMode(text, &mode.width, &mode.height, &mode.bits);
    return mode;
}

VideoMode DefaultVideoMode() {
    const QuenzaEngine::Config* config = QuenzaEngine::Config::GetInstance();
    // Without a configuration an empty string is parsed.
    return ReadVideoMode(config != nullptr ? config->GetDefaultValue("v_mode") : std::string());
}

}  // namespace

GUIOptionsWindowBase::GUIOptionsWindowBase(AudioManager* audioManager,
                                           ProfileManagerBase* profileManager)
    : videoSettings(VideoSettingsOfConfig("options")),
      audioManager(audioManager),
      profileManager(profileManager) {}

GUIOptionsWindowBase::~GUIOptionsWindowBase() = default;

void GUIOptionsWindowBase::Update() {
    GUIFrameworkWindow::Update();
    if (IsWindowModeChangePending()) {
        fullScreenChoice = videoSettings->v_fullscreen;
    }
}

void GUIOptionsWindowBase::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    const VideoMode mode = ReadVideoMode(videoSettings->v_mode);
    int index = 0;
    // A configured size that is not offered falls back to the default mode's index.
    if (!FindDisplayMode(static_cast<int>(mode.width), static_cast<int>(mode.height), &index)) {
        index = FindDefaultDisplayMode();
    }
    selectedMode = index;
    // The depth comes from the configured mode string, not from the list, whose entries hold no
    // depth.
    colorDepth = static_cast<int>(mode.bits);
    fullScreenChoice = videoSettings->v_fullscreen;
    soundVolumeSnapshot = audioManager->GetSoundVolume();
    musicVolumeSnapshot = audioManager->GetMusicVolume();
}

void GUIOptionsWindowBase::Apply() {
    QuenzaEngine::Config* config = QuenzaEngine::Config::GetInstance();
    bool changed = false;
    // An out-of-range selection, as with an empty list, leaves `v_mode` untouched.
    if (selectedMode >= 0 && selectedMode < static_cast<int>(modes.size())) {
        // For example, entry "1024x768" with depth 32 gives "1024x768x32".
        const std::string text = modes[static_cast<std::size_t>(selectedMode)]->text + "x" +
                                 QuenzaEngine::UnsignedToString(static_cast<unsigned>(colorDepth));
        // Compared in lower case, so a stored "1024X768X32" counts as unchanged.
        if (QuenzaEngine::ToLower(videoSettings->v_mode) != text) {
            videoSettings->v_mode = text;
            changed = true;
        }
    }
    if (videoSettings->v_fullscreen != fullScreenChoice) {
        videoSettings->v_fullscreen = fullScreenChoice;
        changed = true;
    }
    // One update command covers a mode change, a full-screen change or both. The save and the
    // volume store run even when nothing changed.
    if (changed && config != nullptr) {
        config->SetCommandIdle("g_update_video_mode", false);
    }
    SaveConfig();
    StoreVolumesInCurrentProfile(audioManager, profileManager);
}

void GUIOptionsWindowBase::ResetToDefaults() {
    selectedMode = FindDefaultDisplayMode();
    colorDepth = static_cast<int>(DefaultVideoMode().bits);
    fullScreenChoice = true;
    // The defaults reach the audio manager at once, but they go into the profile only on Apply.
    audioManager->SetSoundVolume(audioManager->GetDefaultSoundVolume());
    audioManager->SetMusicVolume(audioManager->GetDefaultMusicVolume());
}

void GUIOptionsWindowBase::RestoreVolumes() {
    // Snapshots are those taken by Show, or 0 if Show never ran.
    audioManager->SetSoundVolume(soundVolumeSnapshot);
    audioManager->SetMusicVolume(musicVolumeSnapshot);
}

void GUIOptionsWindowBase::AddDisplayMode(int width, int height) {
    // A duplicate size is ignored, so each size appears once.
    if (FindDisplayMode(width, height)) {
        return;
    }
    auto entry = std::make_unique<DisplayModeEntry>();
    entry->text = QuenzaEngine::UnsignedToString(static_cast<unsigned>(width)) + "x" +
                  QuenzaEngine::UnsignedToString(static_cast<unsigned>(height));
    entry->width = width;
    entry->height = height;
    modes.push_back(std::move(entry));
    // Adding 800x600 to [1024x768] gives [800x600, 1024x768]. Existing entries can shift, so an
    // index stored before may then name another mode.
    std::stable_sort(modes.begin(), modes.end(), [](const auto& a, const auto& b) {
        return a->width != b->width ? a->width < b->width : a->height < b->height;
    });
}

bool GUIOptionsWindowBase::FindDisplayMode(int width, int height, int* index) const {
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // Linear scan; sizes are unique, so the first match is the only one.
        if (modes[i]->width == width && modes[i]->height == height) {
            if (index != nullptr) {
                *index = static_cast<int>(i);
            }
            return true;
        }
    }
    return false;
}

int GUIOptionsWindowBase::FindDefaultDisplayMode() const {
    const VideoMode mode = DefaultVideoMode();
    int index = 0;
    if (FindDisplayMode(static_cast<int>(mode.width), static_cast<int>(mode.height), &index)) {
        return index;
    }
    // Returns 0 even for an empty list, which Apply's range check then skips.
    return 0;
}

}  // namespace GameFramework
