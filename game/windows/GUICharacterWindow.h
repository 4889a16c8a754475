#pragma once
// One portrait slot of a story scene: shows one character picture at a time,
// fades the first one in, cross-fades to the next and fades the last one out.
// The slot's model ("ui/characters/" + slot) fixes where and how large the
// portrait is; each picture is the shader user "ui/characters/" + picture.

#include <string>

namespace GameTools {
class DataKeeper;
}

namespace QuenzaEngine {
class GUIWindow;
}

namespace Mirabon {

class GUICharacterWindow {
public:
    // Two hidden pictures of the slot under the parent, the front one on top.
    GUICharacterWindow(GameTools::DataKeeper* dataKeeper, QuenzaEngine::GUIWindow* parent,
                       const std::string& slot);
    // Removes both pictures.
    virtual ~GUICharacterWindow();

    GUICharacterWindow(const GUICharacterWindow&) = delete;
    GUICharacterWindow& operator=(const GUICharacterWindow&) = delete;

    // Changes to the picture of the name (empty: none); the same name changes nothing.
    void SetCharacter(const std::string& name);
    // Per frame: advances the running fade.
    void Update();

    const std::string& GetCharacter() const { return character; }
    QuenzaEngine::GUIWindow* GetBackPicture() const { return backPicture; }
    QuenzaEngine::GUIWindow* GetFrontPicture() const { return frontPicture; }
    bool IsFading() const { return fadingIn != nullptr || fadingOut != nullptr; }

private:
    // Gives the picture the shader user of the character picture.
    void ShowPicture(QuenzaEngine::GUIWindow* picture, const std::string& name, float alpha);

    GameTools::DataKeeper* dataKeeper;
    QuenzaEngine::GUIWindow* backPicture = nullptr;
    QuenzaEngine::GUIWindow* frontPicture = nullptr;
    QuenzaEngine::GUIWindow* fadingIn = nullptr;
    QuenzaEngine::GUIWindow* fadingOut = nullptr;
    float progress = 0.0f;
    float speed = 1.0f;
    std::string character;
};

}  // namespace Mirabon
