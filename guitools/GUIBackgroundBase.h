#pragma once
// An animated background: a stack of model and particle layers described in
// an XML file, drawn in the GUI range in the order of the file, shown and
// hidden at once or with a fade. The game's backgrounds derive from it and
// create their layers in their constructors. The front widget is an empty
// container above every layer, the parent of screens shown over the background.

#include <memory>
#include <string>
#include <vector>

namespace QuenzaEngine {
class GUIWindow;
}

namespace GameTools {
class DataKeeper;
class XMLNode;
}  // namespace GameTools

namespace GUITools {

class GUIBackgroundLayer;

class GUIBackgroundBase {
public:
    // Makes the root widget under the parent (may be null), the hidden layer
    // container and the front widget, and reads the description; a file that
    // cannot be read is logged and leaves the background without layers. No
    // layer is created yet.
    GUIBackgroundBase(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                      const std::string& descriptionPath);
    // Removes the widgets and deletes every layer and the description.
    virtual ~GUIBackgroundBase();
    GUIBackgroundBase(const GUIBackgroundBase&) = delete;
    GUIBackgroundBase& operator=(const GUIBackgroundBase&) = delete;

    // Creates the layers of the elements that are not additional.
    virtual void CreateBasicLayers();
    // Creates the layers of the additional elements.
    virtual void CreateAdditionalLayers();
    // Per frame: updates the layers while shown and runs the background's fade.
    virtual void Update();
    // Shows or hides the background, at once or fading at the speed per second.
    virtual void Show(bool show, bool fade, float speed);
    // Whether the layer container is effectively visible.
    virtual bool IsShown();
    // Creates, in description order, the basic or the additional layers; a
    // layer made while the background is shown fades in by itself.
    virtual void CreateLayers(bool basic);
    // The element's "additional" flag (false when absent).
    virtual bool IsAdditionalLayer(GameTools::XMLNode* element);
    // A layer for a "model" or "particles" element with a name, else null;
    // number is the element's position among the root's children, from 1.
    virtual GUIBackgroundLayer* CreateLayer(GameTools::XMLNode* element, int number);

    // The request of the last Show (true also while a fade-out runs).
    bool IsShowing() const { return shown; }
    // The empty container above every layer.
    QuenzaEngine::GUIWindow* GetFrontWindow() const { return frontWidget; }
    // The container every layer widget hangs in.
    QuenzaEngine::GUIWindow* GetLayerContainer() const { return layerContainer; }
    // The layers in creation order.
    const std::vector<std::unique_ptr<GUIBackgroundLayer>>& GetLayers() const { return layers; }
    // Whether a fade of the whole background runs.
    bool IsFading() const { return fading; }

protected:
    GameTools::DataKeeper* dataKeeper;
    GameTools::XMLNode* description = nullptr;  // owned; null when not read
    std::string resourcesPrefix;
    QuenzaEngine::GUIWindow* rootWidget = nullptr;
    QuenzaEngine::GUIWindow* layerContainer = nullptr;
    QuenzaEngine::GUIWindow* frontWidget = nullptr;
    std::vector<std::unique_ptr<GUIBackgroundLayer>> layers;
    bool shown = false;
    bool fading = false;
    float fadeSpeed = 1.0f;
    float fadeTime = 0.0f;
};

}  // namespace GUITools
