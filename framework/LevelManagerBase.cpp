/*
 * Builds a two-level table of stages and their levels from the level list file; the records
 * themselves are made and filled by overridable hooks. Every child of the "levels" element is one
 * stage, every child of a stage is one level, and indices come from position. The navigation
 * queries skip stages without levels. Lookups answer null, and navigation answers the input pair,
 * when indices are out of range.
 */
#include "framework/LevelManagerBase.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"

namespace GameFramework {

using namespace QuenzaEngine;
using GameTools::XMLNode;

namespace {

const char kListFile[] = "data\\levels\\levels.xml";

}  // namespace

LevelManagerBase::LevelManagerBase() = default;

LevelManagerBase::~LevelManagerBase() = default;

void LevelManagerBase::GetLevelResourceFiles(const LevelPair&, std::vector<std::string>&) {}

void LevelManagerBase::Load() {
    try {
        ReadList();
    } catch (const FileError& error) {
        // Only FileError, including the wrong-format one thrown by ReadList, is caught here; other
        // exceptions pass on.
        Log::Fatal(error.GetText());
    }
}

void LevelManagerBase::ReadList() {
    XMLNode root;
    GameTools::XMLParser parser;
    parser.ParseFile(&root, kListFile);
    XMLNode* list = root.GetChild("levels", GameTools::XMLFailQuiet);
    if (list == nullptr) {
        throw FileError("Incorrect " + QuotePath(kListFile) + " file format");
    }
    const std::size_t stageCount = list->children.size();
    stages.clear();
    levels.clear();
    stages.resize(stageCount);
    levels.resize(stageCount);
    unsigned total = 0;
    for (std::size_t i = 0; i < stageCount; ++i) {
        XMLNode* element = list->children[i];
        stages[i].reset(CreateStage());
        StageRecord* stage = stages[i].get();
        // Indices are set before the hooks run, so ReadStage and ReadLevel can use them;
        // levelCount is set after ReadStage and overrides whatever it wrote.
        stage->stageIndex = static_cast<int>(i);
        ReadStage(stage, element);
        stage->levelCount = static_cast<int>(element->children.size());
        levels[i].resize(element->children.size());
        for (std::size_t j = 0; j < element->children.size(); ++j) {
            levels[i][j].reset(CreateLevel());
            LevelRecord* level = levels[i][j].get();
            level->stageIndex = static_cast<int>(i);
            level->levelIndex = static_cast<int>(j);
            ReadLevel(level, element->children[j]);
        }
        total += static_cast<unsigned>(element->children.size());
    }
    // Stages holding 3, 0 and 2 levels log "Found 3 stages with 5 levels...".
    Log::Message("\nLevel Manager: Found " + UnsignedToString(static_cast<unsigned>(stageCount)) +
                 " stages with " + UnsignedToString(total) + " levels...");
}

void LevelManagerBase::ReadStage(StageRecord* stage, XMLNode*) {
    stage->levelCount = 0;
}

void LevelManagerBase::ReadLevel(LevelRecord*, XMLNode*) {}

bool LevelManagerBase::IsValidLevel(const LevelPair& pair) const {
    return pair.stage >= 0 && pair.stage < GetStageCount() && pair.level >= 0 &&
           pair.level < static_cast<int>(levels[pair.stage].size());
}

bool LevelManagerBase::IsLastLevel(const LevelPair& pair) const {
    // With stages of 3, 0 and 2 levels, {0,2} is not last because stage 2 has levels, and
    // GetNextLevel gives {2,0}; {2,1} is last and comes back unchanged.
    return IsValidLevel(pair) && pair.level + 1 == static_cast<int>(levels[pair.stage].size()) &&
           FirstStageWithLevels(pair.stage + 1) == GetStageCount();
}

// A stage may hold no level: the next level lies in the next stage that has one.
LevelPair LevelManagerBase::GetNextLevel(const LevelPair& pair) const {
    if (!IsValidLevel(pair) || IsLastLevel(pair)) {
        return pair;
    }
    if (pair.level + 1 == static_cast<int>(levels[pair.stage].size())) {
        return {FirstStageWithLevels(pair.stage + 1), 0};
    }
    return {pair.stage, pair.level + 1};
}

int LevelManagerBase::FirstStageWithLevels(int from) const {
    int stage = from;
    while (stage < GetStageCount() && levels[stage].empty()) {
        ++stage;
    }
    // Answers the stage count when no stage at or after from holds a level.
    return stage;
}

StageRecord* LevelManagerBase::GetStage(int stage) const {
    return stage >= 0 && stage < GetStageCount() ? stages[stage].get() : nullptr;
}

LevelRecord* LevelManagerBase::GetLevel(int stage, int level) const {
    return IsValidLevel({stage, level}) ? levels[stage][level].get() : nullptr;
}

}  // namespace GameFramework
