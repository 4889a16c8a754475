#pragma once
// The engine's owner of every GUI widget: it defines the GUI coordinate range
// and the orthographic camera that draws the GUI, owns the font manager and
// the GUI sound manager, creates and removes widgets of every kind, feeds the
// mouse to the widgets once per frame and drives their drawing. It also keeps
// the two black bars that cover the screen outside the 4:3 GUI area on a
// desktop wider or narrower than 4:3.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/MathTypes.h"
#include "engine/core/ObjectManager.h"

namespace QuenzaEngine {

class Camera;
class GUIButton;
class GUICheckBox;
class GUICursor;
class GUIEditBox;
class GUIFontManager;
class GUIScroll;
class GUISlider;
class GUISoundManager;
class GUIWindow;
class Model;
class ShaderDescriptor;

class GUIManager : public GlobalPointerHolder<GUIManager> {
public:
    // Near and far values of the GUI camera.
    static constexpr float kCameraNear = 500.0f;
    static constexpr float kCameraFar = -500.0f;
    // Depth of the border bars: in front of every other GUI picture.
    static constexpr float kBorderDepth = -31.0f;
    // The cursor handed to widgets outside a non-empty modal list.
    static constexpr float kNoCursor = 123456.0f;

    // The tables, the GUI camera, the font and sound managers, the default
    // cursor and, on a desktop that is not 4:3, the border bars; range 4 x 3.
    GUIManager();
    // Removes every widget still held, the managers and the camera.
    virtual ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // The GUI range: the camera's orthographic width.
    float GetWidth() const;
    // The GUI range: the camera's orthographic height.
    float GetHeight() const;
    // Sets the GUI range and places the border bars just outside it.
    void SetResolution(float width, float height);
    // The mouse position in GUI units as read by the last input pass.
    const Vector2& GetCursorPosition() const;

    // A window; see GUIWindow for the arguments.
    GUIWindow* CreateWindow(std::uint32_t flags, const Vector2& position, const Vector2& size,
                            const Model* model, const ShaderDescriptor* shader, GUIWindow* parent);
    // A window without picture at (0, 0) of size (0, 0): an invisible container.
    GUIWindow* CreateWindow(std::uint32_t flags, GUIWindow* parent);
    // A button.
    GUIButton* CreateButton(std::uint32_t flags, const Vector2& position, const Vector2& size,
                            const Model* model, const ShaderDescriptor* shader, GUIWindow* parent);
    // A check box.
    GUICheckBox* CreateCheckBox(std::uint32_t flags, const Vector2& position, const Vector2& size,
                                const Model* model, const ShaderDescriptor* shader,
                                GUIWindow* parent);
    // A slider; see GUISlider for the arguments.
    GUISlider* CreateSlider(std::uint32_t flags, const Vector2& position, const Vector2& size,
                            const Model* model, const ShaderDescriptor* shader,
                            std::int32_t orientation, const Vector2& toddlerMinimum,
                            const Vector2& toddlerMaximum, std::uint32_t valueCount,
                            GUIWindow* parent);
    // A scroll bar; the slider's arguments.
    GUIScroll* CreateScroll(std::uint32_t flags, const Vector2& position, const Vector2& size,
                            const Model* model, const ShaderDescriptor* shader,
                            std::int32_t orientation, const Vector2& toddlerMinimum,
                            const Vector2& toddlerMaximum, std::uint32_t valueCount,
                            GUIWindow* parent);
    // An edit box; see GUIEditBox for the arguments.
    GUIEditBox* CreateEditBox(std::uint32_t flags, const Vector2& position, const Vector2& size,
                              const Model* model, const ShaderDescriptor* shader,
                              std::int32_t fontIndex, const Color& fontColor,
                              const Vector2& textOffset, std::uint32_t maxCharacterCount,
                              float maxTextWidth, float visibleTextWidth, wchar_t cursorCharacter,
                              GUIWindow* parent);
    // A cursor; see GUICursor for the arguments.
    GUICursor* CreateCursor(const Model* model, const ShaderDescriptor* shader, float size);
    // A shown window without picture that hovers over the rectangle from
    // `from` to `to`, relative to its absolute position.
    GUIWindow* CreateArea(const Vector2& from, const Vector2& to, GUIWindow* parent);
    // An area over the 2D bounds of the model's world box.
    GUIWindow* CreateAreaFromModel(const Model* model, GUIWindow* parent);

    // Each takes a widget held by its own table out of the table and out of
    // the modal list, and deletes it; null or a widget of another table is
    // left alone.
    void RemoveWindow(GUIWindow* window);
    void RemoveButton(GUIButton* button);
    void RemoveCheckBox(GUICheckBox* checkBox);
    void RemoveEditBox(GUIEditBox* editBox);
    void RemoveSlider(GUISlider* slider);
    void RemoveScroll(GUIScroll* scroll);
    void RemoveCursor(GUICursor* cursor);

    // The engine's input pass: updates the cursors and hands the mouse to the
    // widgets (only to the modal list's while it is not empty).
    void UpdateInput();
    // The engine's drawing pass: draws the cursors and the widgets, then
    // closes this frame's text batches.
    void Render();

    // Whether a widget is held by one of the six widget tables.
    bool IsWidgetHeld(const GUIWindow* widget) const;

    // The font manager (owned).
    GUIFontManager* GetFontManager() const { return fontManager.get(); }
    // The GUI sound manager (owned).
    GUISoundManager* GetSoundManager() const { return soundManager.get(); }
    // The orthographic GUI camera (owned).
    Camera* GetCamera() const { return camera; }
    // The cursor without picture whose position is the GUI mouse position.
    GUICursor* GetDefaultCursor() const { return defaultCursor; }
    // The border bars: none, or the left (or bottom) and the right (or top) one.
    const std::vector<GUIWindow*>& GetBorderWindows() const { return borderWindows; }

    // The tables, in slot order; null slots are to be skipped.
    const ObjectManager<GUICursor>& GetCursors() const { return cursors; }
    const ObjectManager<GUIWindow>& GetWindows() const { return windows; }
    const ObjectManager<GUIButton>& GetButtons() const { return buttons; }
    const ObjectManager<GUICheckBox>& GetCheckBoxes() const { return checkBoxes; }
    const ObjectManager<GUIEditBox>& GetEditBoxes() const { return editBoxes; }
    const ObjectManager<GUISlider>& GetSliders() const { return sliders; }
    const ObjectManager<GUIScroll>& GetScrolls() const { return scrolls; }

    // While not empty only the widgets in it receive the mouse; a null entry
    // blocks the mouse for every widget. Not owned.
    std::vector<GUIWindow*> modalList;

    // A window that takes the mouse for a while over the screens (a notice,
    // a dialog over a tutorial tip) lists only its own widgets while it holds
    // it; the list it found is set aside and comes back when it lets go.
    // Holds stack up: one let go below the top hands what it had set aside
    // to the hold above it. A holder holds once: taking again while holding,
    // or letting go without a hold, does nothing.
    void HoldMouse(const void* holder, const std::vector<GUIWindow*>& widgets);
    void ReleaseMouse(const void* holder);
    bool HoldsMouse(const void* holder) const;
    // The list of the screens below every hold (the entries of a tutorial
    // tip): the modal list itself while no window holds the mouse.
    std::vector<GUIWindow*>& GetScreensModalList();

private:
    void CreateBorderWindows();
    void PlaceBorderWindows(float width, float height);
    void ForgetModal(const GUIWindow* widget);
    bool IsModal(const GUIWindow* widget) const;
    template <class Widget>
    void DispatchInput(ObjectManager<Widget>& table, const Vector2& cursor, bool down,
                       bool pressed);
    template <class Widget>
    void RenderTable(ObjectManager<Widget>& table);
    template <class Widget>
    void Remove(ObjectManager<Widget>& table, Widget* widget);

    // A window's hold on the mouse and the list it set aside, bottom first.
    struct MouseHold {
        const void* holder;
        std::vector<GUIWindow*> setAside;
    };
    std::vector<MouseHold> mouseHolds;

    Camera* camera = nullptr;
    std::unique_ptr<GUIFontManager> fontManager;
    std::unique_ptr<GUISoundManager> soundManager;
    ObjectManager<GUICursor> cursors;
    ObjectManager<GUIWindow> windows;
    ObjectManager<GUIButton> buttons;
    ObjectManager<GUICheckBox> checkBoxes;
    ObjectManager<GUIEditBox> editBoxes;
    ObjectManager<GUISlider> sliders;
    ObjectManager<GUIScroll> scrolls;
    GUICursor* defaultCursor = nullptr;
    std::vector<GUIWindow*> borderWindows;
};

}  // namespace QuenzaEngine
