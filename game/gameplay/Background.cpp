/*
 * Builds the café room's animated background and hides, before the first showing, each placeholder
 * layer whose kind of object stands in the room. IsReplaced matches one layer name against the
 * fixed table and the room objects' names.
 */
#include "game/gameplay/Background.h"

#include "guitools/GUIBackgroundLayer.h"

namespace Mirabon {

namespace {

// A placeholder layer and the text whose presence in a room object's name
// hides it (both compared case-sensitively).
struct Placeholder {
    const char* layer;
    const char* object;
};

constexpr Placeholder kPlaceholders[] = {{"frame_soda", "soda"},
                                         {"frame_coffee", "coffee"},
                                         {"palm_ice_cream_chocolate", "ice_cream_chocolate"}};

// True only when the layer is one of the table's placeholders and some room object's name contains
// its text. For example, "frame_coffee" is hidden by any object whose name contains "coffee". An
// empty object list hides nothing.
bool IsReplaced(const std::string& layer, const std::vector<std::string>& roomObjects) {
    for (const Placeholder& placeholder : kPlaceholders) {
        if (layer != placeholder.layer) {
            continue;
        }
        for (const std::string& object : roomObjects) {
            if (object.find(placeholder.object) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

Background::Background(GameTools::DataKeeper* keeper, QuenzaEngine::GUIWindow* parent,
                       const std::vector<std::string>& roomObjects)
    : GUIBackgroundBase(keeper, parent, "data\\background\\background.xml") {
    CreateBasicLayers();
    CreateAdditionalLayers();
    // Hiding only clears each layer's enabled flag; the layer stays built, and this happens before
    // Show.
    for (const auto& layer : layers) {
        if (IsReplaced(layer->GetName(), roomObjects)) {
            layer->SetEnabled(false);
        }
    }
    Show(true, false, 1.0f);
}

Background::~Background() = default;

}  // namespace Mirabon
