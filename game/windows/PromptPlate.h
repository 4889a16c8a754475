#pragma once
// The plate under a printed "click to go on" prompt: the data keeper's
// picture of that name, drawn behind the prompt at the prompt's strength
// while the prompt shows and hidden while it does not. Data without the
// picture give no plate.

#include <string>

namespace GameTools {
class DataKeeper;
}

namespace QuenzaEngine {
class GUIWindow;
}

namespace Mirabon {

class PromptPlate {
public:
    // An alpha up to this hides the plate.
    static constexpr float kUnseen = 0.0001f;

    // A hidden plate under the parent, at the layer given (it must lie
    // behind the window that prints the prompt), placed by its model.
    PromptPlate(GameTools::DataKeeper* dataKeeper, const std::string& modelName,
                QuenzaEngine::GUIWindow* parent, int layer);
    // Removes the plate's widget.
    ~PromptPlate();
    PromptPlate(const PromptPlate&) = delete;
    PromptPlate& operator=(const PromptPlate&) = delete;

    // Shows the plate at the prompt's alpha; an alpha of about 0 hides it.
    void Follow(float alpha);
    // The plate's widget; null when the data have no plate.
    QuenzaEngine::GUIWindow* GetWindow() const { return window; }

private:
    QuenzaEngine::GUIWindow* window = nullptr;
};

}  // namespace Mirabon
