// The framework's console variables and commands, and cheat mode: the
// console stays disabled until the player types the cheat phrase.

#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Strings.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/Console.h"
#include "engine/input/Controls.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/GameBase.h"
#include "framework/LevelManagerBase.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

// These names are what the console must type, and each is looked up again by the same constant
// when processed. The name at kUpdateVideoMode is taken in Update, which keeps its own constant
// with the same text, so the two strings must stay equal.
constexpr char kUsedVideoMemory[] = "d_get_used_video_memory_size";
constexpr char kManagersOccupation[] = "d_get_manages_occupation";
constexpr char kLoadedTextures[] = "d_get_loaded_textures";
constexpr char kShowStatistics[] = "d_show_statistics";
constexpr char kUpdateVideoMode[] = "g_update_video_mode";
constexpr char kOpenMap[] = "g_open_map";
constexpr char kResetMap[] = "g_reset_map";
constexpr char kDisableCheats[] = "g_disable_cheats";

// Whether the command is pending; a pending command is set idle at once.
bool TakeCommand(Config& config, const char* name) {
    // Only a command that is not idle, meaning it was requested, counts. It is set idle before the
    // caller acts on it, so each request runs once, even when the caller then decides to do
    // nothing.
    if (config.IsCommandIdle(name)) {
        return false;
    }
    config.SetCommandIdle(name, true);
    return true;
}

void Log(const std::string& text) {
    MessageManager::GetInstance()->LogMessage(text);
}

// The distinct letters of the phrase in the order they first appear.
std::string WatchedLetters(const std::string& phrase) {
    // Spaces are left out because WatchCheatPhrase polls the space bar on its own. A repeated
    // letter is kept once, so each key is polled once a frame. For a phrase "ab ba" the result is
    // "ab".
    std::string letters;
    for (char c : phrase) {
        if (c != ' ' && letters.find(c) == std::string::npos) {
            letters += c;
        }
    }
    return letters;
}

std::string KeyName(char letter) {
    // Expects a lowercase letter. 'q' - 'a' + 'A' gives 'Q', so "Q" is the key name polled.
    return std::string(1, static_cast<char>(letter - 'a' + 'A'));
}

}  // namespace

void GameBase::RegisterConsoleCommands() {
    Config* config = Config::GetInstance();
    // Commands hold no value, so they register with a null target and an empty default.
    const auto command = [config](const char* name) {
        config->Register(name, ConfigVariableType::Command, false, false, nullptr, "", false);
    };
    command(kUsedVideoMemory);
    command(kManagersOccupation);
    command(kLoadedTextures);
    // The only variable registered here. It is bound to the showStatistics member with default
    // "0", so the console writes the flag directly and ProcessConsoleCommands never reads it.
    config->Register(kShowStatistics, ConfigVariableType::Bool, false, true, &showStatistics, "0",
                     false);
    command(kUpdateVideoMode);
    command(kOpenMap);
    command(kResetMap);
    command(kDisableCheats);
}

// Called once a frame from Update, before the screens' results are dispatched. Each block consumes
// its own request through TakeCommand, so several commands typed before one frame all run in that
// frame.
void GameBase::ProcessConsoleCommands() {
    Config& config = *Config::GetInstance();
    if (TakeCommand(config, kUsedVideoMemory)) {
        // Bytes become megabytes by dividing by 1048576 (2^20). For example, 52428800 bytes logs
        // as "50.00 Mb".
        const double megabytes = textureManager->GetTextureMemory() / 1048576.0;
        Log("Video Memory Used: " + FloatToString(static_cast<float>(megabytes), 2) + " Mb");
    }
    if (TakeCommand(config, kManagersOccupation)) {
        ShaderManager* shaders = ShaderManager::GetInstance();
        SoundManager* sounds = SoundManager::GetInstance();
        Log("Shader users count: " + IntToString(shaders->GetShaderUserCount()));
        Log("Shaders count: " + IntToString(shaders->GetShaderCount()));
        Log("Textures count: " + IntToString(static_cast<int>(textureManager->GetTextureCount())));
        Log("Models count: " +
            IntToString(ModelManager::GetInstance()->GetModels().GetLiveCount()));
        // Without a sound device there are no sounds to count.
        Log("Sounds count: " + IntToString(sounds != nullptr ? sounds->GetSoundCount() : 0));
    }
    if (TakeCommand(config, kLoadedTextures)) {
        std::vector<Texture2D*> textures;
        textureManager->GetTextures(textures);
        // Textures are numbered from 0 in the order GetTextures fills the vector.
        for (std::size_t i = 0; i < textures.size(); ++i) {
            Log("Texture " + IntToString(static_cast<int>(i)) + ": " + textures[i]->GetKey() +
                " (used memory: " + UnsignedToString(textures[i]->GetSurfaceBytes()) + ")");
        }
    }
    ProfileBase* profile = profileManager->GetCurrentProfile();
    // TakeCommand is evaluated first, so the request is consumed even when there is no current
    // profile. It does not wait for one.
    if (TakeCommand(config, kOpenMap) && profile != nullptr) {
        // An empty level list has no last level to open.
        const int lastStage = levelManager->GetStageCount() - 1;
        // The last stage must also hold levels. With three stages and five levels in the last one,
        // the reached level becomes {2, 4}.
        if (lastStage >= 0 && !levelManager->levels[lastStage].empty()) {
            const int lastLevel = static_cast<int>(levelManager->levels[lastStage].size()) - 1;
            profile->SetReachedLevel(LevelPair{lastStage, lastLevel}, false);
            // Every level up to the last now counts as reached, while the current position goes
            // back to the first level.
            profile->currentStage = 0;
            profile->currentLevel = 0;
            profile->Save();
        }
    }
    if (TakeCommand(config, kResetMap) && profile != nullptr) {
        // Reached and current positions are zeroed and saved before ResetProgress. Then
        // gameInProgress is cleared and the profile is saved again, so the stored profile ends
        // with no game in progress.
        profile->reachedStage = 0;
        profile->reachedLevel = 0;
        profile->reachedLevelCompleted = false;
        profile->currentStage = 0;
        profile->currentLevel = 0;
        profile->Save();
        profile->ResetProgress();
        profile->gameInProgress = false;
        profile->Save();
    }
    if (TakeCommand(config, kDisableCheats)) {
        // Once the console is disabled, Update calls WatchCheatPhrase again, so typing the phrase
        // turns cheat mode back on.
        if (Console* console = Console::GetInstance()) {
            console->SetEnabled(false);
        }
    }
}

void GameBase::PrintCheatModeHelp() {
    MessageManager* log = MessageManager::GetInstance();
    const std::string rule(39, '-');
    log->LogHighlight("");
    log->LogHighlight(rule);
    log->LogHighlight("- CHEAT MODE ON");
    log->LogHighlight(rule);
    log->LogHighlight("- Key \"~\" - toggle console");
    log->LogHighlight("- Console command \"g_disable_cheats\" - cheat mode off");
}

// One character a frame: the first watched key that went down, letters in
// the order of the phrase, the space bar last.
void GameBase::WatchCheatPhrase() {
    // Runs only while a console exists and is disabled. typedCheatLetters is a member, so the
    // typed letters carry over from frame to frame.
    Controls* controls = Controls::GetInstance();
    const std::string phrase = kCheatPhrase;
    const std::string letters = WatchedLetters(phrase);
    // 0 marks that no watched key went down this frame.
    char typed = 0;
    // Only the first pressed letter in phrase order counts. If two letters go down in the same
    // frame, the later one is lost.
    for (char letter : letters) {
        if (controls->IsKeyPressed(KeyName(letter))) {
            typed = letter;
            break;
        }
    }
    if (typed == 0 && controls->IsKeyPressed("SPACE")) {
        typed = ' ';
    }
    if (typed == 0) {
        return;
    }
    typedCheatLetters += typed;
    // On a full match the buffer is emptied, so enabling the console again later needs the whole
    // phrase.
    if (typedCheatLetters == phrase) {
        typedCheatLetters.clear();
        Console* console = Console::GetInstance();
        console->SetEnabled(true);
        console->Open();
        PrintCheatModeHelp();
        return;
    }
    // The buffer is dropped when it no longer starts with the phrase's first letter or appears
    // nowhere in the phrase. If the first letter is down this frame, typing restarts from it. With
    // phrase "abc" and buffer "aa", "aa" is not found, 'a' is down, and the buffer becomes "a".
    if (!typedCheatLetters.empty() && (typedCheatLetters[0] != phrase[0] ||
                                       phrase.find(typedCheatLetters) == std::string::npos)) {
        typedCheatLetters =
            controls->IsKeyPressed(KeyName(phrase[0])) ? std::string(1, phrase[0]) : std::string();
    }
}

}  // namespace GameFramework
