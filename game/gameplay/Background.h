#pragma once
// The picture of the café room behind the day: the animated background of
// "data\background\background.xml". Three of its layers stand where optional
// machines go and stay hidden on a day whose room holds a machine of their
// kind, so that the machine's own picture takes their place.

#include <string>
#include <vector>

#include "guitools/GUIBackgroundBase.h"

namespace Mirabon {

class Background : public GUITools::GUIBackgroundBase {
public:
    // Builds every layer from the keeper's resources under the parent,
    // disables the placeholders that the room objects replace and shows the
    // room at once.
    Background(GameTools::DataKeeper* keeper, QuenzaEngine::GUIWindow* parent,
               const std::vector<std::string>& roomObjects);
    ~Background() override;
};

}  // namespace Mirabon
