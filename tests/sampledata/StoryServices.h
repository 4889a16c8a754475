#pragma once
// What the story's screens are built on over the sample data: the game data
// with both interface resource lists, the GUI tools, the audio, a profile
// store with the player "Anna" chosen, and the menu windows.

#include <memory>
#include <string>

#include "framework/AudioManager.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/ProfileManager.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "guitools/GUIToolManager.h"

namespace SampleData::TestSupport {

struct StoryServices {
    void CreateStoryServices(const std::string& language, const std::string& saveFolder) {
        data = std::make_unique<Mirabon::GameData>(language);
        data->LoadResources("data\\ui\\resources_basic.xml", true);
        data->LoadResources("data\\ui\\resources_additional.xml", true);
        toolManager = std::make_unique<GUITools::GUIToolManager>(language);
        audio = std::make_unique<GameFramework::AudioManager>(1.0f, 1.0f);
        profiles = std::make_unique<Mirabon::ProfileManager>(audio.get(), saveFolder);
        profiles->SelectProfile(profiles->CreateProfile(L"Anna"), true);
        menus = std::make_unique<Mirabon::GUIMenuWindowManager>(data.get());
    }

    // The menus first, the game data last.
    void DestroyStoryServices() {
        menus.reset();
        profiles.reset();
        audio.reset();
        toolManager.reset();
        data.reset();
    }

    std::unique_ptr<Mirabon::GameData> data;
    std::unique_ptr<GUITools::GUIToolManager> toolManager;
    std::unique_ptr<GameFramework::AudioManager> audio;
    std::unique_ptr<Mirabon::ProfileManager> profiles;
    std::unique_ptr<Mirabon::GUIMenuWindowManager> menus;
};

}  // namespace SampleData::TestSupport
