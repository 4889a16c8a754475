#pragma once
// A screen built from a window description: the root widget under which the
// whole window hangs and every control of the description, created in
// document pre-order. The owner updates it every frame, shows and hides it as
// one screen, finds its controls by full name and enables or disables single
// controls.

#include <string>
#include <vector>

#include "guitools/GUIControlDescription.h"

namespace QuenzaEngine {
class GUIButton;
class GUICheckBox;
class GUIEditBox;
class GUIScroll;
class GUIWindow;
}  // namespace QuenzaEngine

namespace GameTools {
class DataKeeper;
class XMLNode;
class XMLValue;
}  // namespace GameTools

namespace GUITools {

class GUIButtonControl;
class GUICheckBoxControl;
class GUIControl;
class GUIEditBoxControl;
class GUIFontTool;
class GUIScrollControl;
class GUISliderControl;
class GUITextControl;
class GUITextTool;
class GUIToolManager;
class GUIWindowControl;

class GUIWindowBase {
public:
    // How deep templates may name further templates before the description
    // counts as naming itself.
    static constexpr int kMaxTemplateDepth = 32;

    // Creates the hidden root widget under the parent and every control of the
    // window of that name in the tool manager's descriptions.
    GUIWindowBase(GameTools::DataKeeper* dataKeeper, GUIToolManager* toolManager,
                  QuenzaEngine::GUIWindow* parent, const std::string& windowName);
    // Deletes every control, then removes the root widget.
    virtual ~GUIWindowBase();
    GUIWindowBase(const GUIWindowBase&) = delete;
    GUIWindowBase& operator=(const GUIWindowBase&) = delete;

    // The per-frame step: updates every control while the root widget is
    // visible and hides the root once no enabled control is shown.
    virtual void Update();
    // A show or hide request for the whole window.
    virtual void Show(bool show);
    // The root widget's effective visibility.
    virtual bool IsShown();
    // Whether some control is still coming in (see GUIControl::IsComingIn).
    bool AreControlsComingIn() const;

    // Controls by full name; an unknown name is logged as an error and gives null.
    GUITextControl* GetTextControl(const std::string& name) const;
    GUIScrollControl* GetScrollControl(const std::string& name) const;
    GUIEditBoxControl* GetEditBoxControl(const std::string& name) const;
    GUICheckBoxControl* GetCheckBoxControl(const std::string& name) const;
    GUIButtonControl* GetButtonControl(const std::string& name) const;
    GUIWindowControl* GetWindowControl(const std::string& name) const;
    GUIControl* GetControl(const std::string& name) const;

    // Whether a text control, or a window control, has the full name; logs nothing.
    bool HasTextControl(const std::string& name) const;
    bool HasWindowControl(const std::string& name) const;

    // The engine widgets of the named controls; null (after the logged error)
    // for an unknown name.
    QuenzaEngine::GUIButton* GetButton(const std::string& name) const;
    QuenzaEngine::GUICheckBox* GetCheckBox(const std::string& name) const;
    QuenzaEngine::GUIEditBox* GetEditBox(const std::string& name) const;
    QuenzaEngine::GUIScroll* GetScroll(const std::string& name) const;

    // The enabled flag of the named control; false (after the logged error) when unknown.
    bool IsControlEnabled(const std::string& name) const;
    bool IsControlEnabled(const GUIControl* control) const;
    // Sets the enabled flag; disabling also hides the control at once, without a fade.
    void EnableControl(const std::string& name, bool enable);
    void EnableControl(const GUIControl* control, bool enable);

    // The window name.
    const std::string& GetWindowName() const { return windowName; }
    // The root widget.
    QuenzaEngine::GUIWindow* GetRootWindow() const { return rootWindow; }
    // Every control in creation order (document pre-order).
    const std::vector<GUIControl*>& GetControls() const { return controls; }

protected:
    // Builds the named window under the root widget.
    void Parse(GameTools::XMLNode* root, const std::string& name);
    // Builds the control of that name found under the parent chain, then its children.
    void ParseControls(GameTools::XMLNode* root, const std::vector<GameTools::XMLNode*>& parents,
                       const std::string& name, const std::string& parentPath,
                       QuenzaEngine::GUIWindow* parentWindow);
    // Appends the element chain of the name (each element followed by its templates).
    void ResolveTemplates(GameTools::XMLNode* root, const std::vector<GameTools::XMLNode*>& parents,
                          const std::string& name, std::vector<GameTools::XMLNode*>& chain);
    // The value of the first element of the chain that has the attribute, or null.
    static const GameTools::XMLValue* FindAttribute(const std::vector<GameTools::XMLNode*>& chain,
                                                    const std::string& attribute);

    GameTools::DataKeeper* dataKeeper;
    GUIToolManager* toolManager;
    GUIFontTool* fontTool;
    GUITextTool* textTool;
    QuenzaEngine::GUIWindow* rootWindow = nullptr;
    std::string windowName;
    std::vector<GUIControl*> controls;  // owned, in creation order
    std::vector<GUIWindowControl*> windowControls;
    std::vector<GUIButtonControl*> buttonControls;
    std::vector<GUICheckBoxControl*> checkBoxControls;
    std::vector<GUIEditBoxControl*> editBoxControls;
    std::vector<GUISliderControl*> sliderControls;
    std::vector<GUIScrollControl*> scrollControls;
    std::vector<GUITextControl*> textControls;
    std::vector<bool> enabledControls;  // one per control, in the same order

private:
    void ResolveTemplateChain(GameTools::XMLNode* root, const std::string& templateName,
                              std::vector<GameTools::XMLNode*>& chain, int depth);
    GUIControl* CreateControl(const std::string& tag, const GUIControlDescription& description,
                              QuenzaEngine::GUIWindow* parentWindow);
    void ApplyCommonAttributes(GUIControl* control, GameTools::XMLNode* root,
                               const std::vector<GameTools::XMLNode*>& chain);
    void ApplyFader(GUIControl* control, GameTools::XMLNode* root, const std::string& fader);
    void ApplyTextAttributes(GUITextControl* control,
                             const std::vector<GameTools::XMLNode*>& chain);
    void ApplyEditBoxAttributes(GUIEditBoxControl* control,
                                const std::vector<GameTools::XMLNode*>& chain);
    void ApplySliderAttributes(GUISliderControl* control,
                               const std::vector<GameTools::XMLNode*>& chain);
    void ApplyScrollAttributes(GUIScrollControl* control,
                               const std::vector<GameTools::XMLNode*>& chain);
    int FindControlIndex(const std::string& name) const;
};

}  // namespace GUITools
