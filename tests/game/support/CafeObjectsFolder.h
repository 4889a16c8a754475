#pragma once
// The pictures, points and effects the café's objects fetch, written as
// resource lists into a café folder: ingredient pictures and their
// highlights, the stacking places of each food group, the done marker,
// distributor and machine layers (with texture frames), their slot, input
// and output points and click areas, customer places (arrival animations
// of 51 frames, click areas, balloon points), the balloon with its item
// places, the face (49 texture frames) with its ring, and the customer
// effects. Texts and fonts of the service come with them.
//
//     CafeObjectsFolder objects(folder);
//     objects.Write(CafeObjectsFolder::Tables(), CafeObjectsFolder::Layout());
//     gameData->LoadResources(...) for each of CafeObjectsFolder::kLists

#include <string>
#include <vector>

#include "tests/game/support/CafeFolder.h"

namespace Mirabon::Testing {

// Where a distributor stands: its layers' rectangle, its slot points (index
// and lower-left corner) and, when given, its click area.
struct DistributorLayout {
    std::string name;
    GuiRect layer;
    std::vector<std::pair<int, GuiRect>> slots;
    bool selectionArea = false;
};

// Where a machine stands: its layers, click area, input and output points
// (by word: "input", "input_coffee", ...). Layers have `frames` texture frames.
struct MachineLayout {
    std::string name;
    GuiRect layer;
    std::vector<std::pair<std::string, GuiRect>> points;
    unsigned frames = 8;
    bool lower = true;
    bool upper = true;
};

// The room and the customer places the objects are drawn at.
struct CafeObjectsLayout {
    std::vector<DistributorLayout> distributors;
    std::vector<MachineLayout> machines;
    // Customer places: the customer's rectangle; the balloon point sits
    // above it.
    std::vector<GuiRect> customers;
    // Frames of the ring's model.
    unsigned ringFrames = 11;
};

class CafeObjectsFolder {
public:
    // The resource lists Write makes, for GameData::LoadResources.
    static const std::vector<std::string> kLists;

    explicit CafeObjectsFolder(const CafeFolder& folder) : folder(folder) {}

    // A café of hand-made cakes, a jelly pair, and coffees made by the coffee
    // machine; the dustbin and a pass-through ice-cream machine; two kinds.
    static CafeTables Tables();
    // Two distributors (one with a click area), the three machines and two
    // customer places.
    static CafeObjectsLayout Layout();

    // The game-object files, the resource lists with every picture, the
    // texts and the fonts "tip" and "common".
    void Write(const CafeTables& tables, const CafeObjectsLayout& layout) const;

    // A blended quad whose shader shows `frames` texture frames from an atlas
    // (none for 0).
    void AddAtlasQuad(ResourceList& list, const std::string& listFolder, const std::string& name,
                      const GuiRect& rect, const Rgb& colour, unsigned frames,
                      const QuadStyle& style = {}) const;

private:
    void WriteProvisions(const CafeTables& tables) const;
    void WriteRoom(const CafeTables& tables, const CafeObjectsLayout& layout) const;
    void WriteCustomers(const CafeTables& tables, const CafeObjectsLayout& layout) const;
    void WriteTexts() const;
    // A quad whose shader blends by vertex alpha.
    void AddBlendedQuad(ResourceList& list, const std::string& listFolder, const std::string& name,
                        const GuiRect& rect, const Rgb& colour, const QuadStyle& style = {}) const;

    const CafeFolder& folder;
};

}  // namespace Mirabon::Testing
