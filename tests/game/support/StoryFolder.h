#pragma once
// The data of the story windows in a café folder: the window descriptions
// ("window_introduction", "window_meeting", "window_mechanic" and three plain
// menu windows, with the faders "fader" and "text_fader"), the texts and
// fonts they use, and one resource list ("ui\resources_story.xml") with the
// balloon and portrait pictures, the comic's pictures, the cursor's particle
// systems and a few particle paths. Added beside the café builder so that a
// screen test (or a golden frame) writes everything with one call.
//
//     CafeFolder folder(gameFolder);
//     WriteStoryFolder(folder);
//     keeper.LoadResources(kStoryResources, true);

#include <optional>
#include <string>
#include <vector>

#include "tests/game/support/CafeFolder.h"
#include "tools/common/ParticleWriter.h"

namespace Mirabon::Testing {

// The resource list of the story data, as the keeper loads it.
inline constexpr char kStoryResources[] = "data\\ui\\resources_story.xml";

// The plain menu windows: "window_plain_a" (panel, title, panel text and the
// two publisher-logo controls), "window_plain_b" (panel and title) and
// "window_bare" (no panel, title or animated panel).
inline constexpr char kPlainWindowA[] = "window_plain_a";
inline constexpr char kPlainWindowB[] = "window_plain_b";
inline constexpr char kBareWindow[] = "window_bare";

// Seconds a panel's fader takes to fade in or out ("fader" runs at 4 per second).
inline constexpr float kPanelFadeSeconds = 0.25f;

// Options of the story data.
struct StoryOptions {
    // Leave these controls out of the descriptions (full names).
    std::vector<std::string> missingControls = {};
    // The game objects; the small café when not given.
    std::optional<CafeTables> tables = std::nullopt;
};

// The small café with a whole story's progress: 15 machine upgrades, eight
// qualification levels and three house upgrades: porch 150, garden 250
// (after the porch) and roof 350.
CafeTables StoryTables();

// The start-of-day screen's scene lines: "first_upgrade" has the owner's lines
// 0 to 2 and the girl's line 1; the owner's line 0 is 41 characters long, his
// line 2 is 42. Every other scene has one owner's line, except
// "cafe_class_changed_2", which has none; "first_build" has a girl's line of
// 40 characters in step 0.

// Writes the café's game objects (the small café), the story's window
// descriptions, texts, fonts and resource list.
void WriteStoryFolder(const CafeFolder& folder, const StoryOptions& options = {});

// The window descriptions alone.
void WriteStoryWindows(const CafeFolder& folder, const StoryOptions& options = {});
// "data\ui\texts\texts.xml" with every key the story windows use.
void WriteStoryTexts(const CafeFolder& folder);
// The fonts "common", "common_0", "common_1" and "common_2".
void WriteStoryFonts(const CafeFolder& folder);
// The pictures, particle systems and their list.
void WriteStoryResources(const CafeFolder& folder);

// Writes a particle system (its file and a surface beside it) into
// listFolder\particles, added to the list under the name.
void AddParticles(const CafeFolder& folder, ResourceList& list, const std::string& listFolder,
                  const std::string& name, const Tools::ParticleFile& file);

// The resource list of the level-complete screen's run path ("ui/day_completed",
// 81 frames of a small quad about (0, 0)) and burst ("ui/day_complete_effect").
inline constexpr char kLevelCompleteResources[] = "data\\ui\\resources_level_complete.xml";
void WriteLevelCompleteResources(const CafeFolder& folder);

// The full names of every control of "window_introduction" the comic names.
std::vector<std::string> IntroductionControlNames();

}  // namespace Mirabon::Testing
