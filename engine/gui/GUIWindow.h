#pragma once
// The engine's GUI widget and the base of every other widget: a rectangle in
// GUI units (origin at the bottom-left of the GUI area, y up) with an optional
// picture, a parent and children, a draw depth, a visibility flag, a hover
// flag computed from the mouse, and the text lines printed into it for the
// current frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

class Camera;
class GUIFontManager;
class Model;
class ShaderDescriptor;
class ShaderUser;

// Window flag bits.
constexpr std::uint32_t GUIWindowShown = 0x1;
constexpr std::uint32_t GUIWindowColored = 0x2;
constexpr std::uint32_t GUIWindowClassBack = 0x4;    // top-level depth -10
constexpr std::uint32_t GUIWindowClassMiddle = 0x8;  // top-level depth -20
constexpr std::uint32_t GUIWindowClassFront = 0x10;  // top-level depth -30
constexpr std::uint32_t GUIWindowClassFlags = 0x1C;

// Depth of a top-level window without a depth class.
constexpr float GUIWindowDefaultDepth = -15.0f;
// How far in front of its parent each layer places a child.
constexpr float GUIWindowLayerStep = 0.01f;

// One text printed into a window for the current frame.
struct GUITextLine {
    std::int32_t alignment = 0;
    std::int32_t fontIndex = -1;
    float angle = 0.0f;
    float fontSize = -1.0f;  // below 0: the font's own size
    Vector2 offset;
    Color color;
    std::wstring text;
};

class GUIWindow {
public:
    // A window made by the GUI manager. With a model the window shows its own
    // copy of it; else with a shader descriptor a unit quad drawn with it;
    // else no picture. A shader user passed as the descriptor is only read.
    GUIWindow(GUIFontManager* fontManager, Camera* camera, std::uint32_t flags,
              const Vector2& position, const Vector2& size, const Model* model,
              const ShaderDescriptor* shader, GUIWindow* parent);
    // Leaves the parent, turns the children into top-level windows (they are
    // not deleted) and removes the picture.
    virtual ~GUIWindow();
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;

    // The hover test with the mouse in GUI units; false when not visible.
    virtual bool UpdateInput(const Vector2& cursor, bool down, bool pressed);
    // Places the picture and prints this frame's text lines; whether visible.
    virtual bool Render();
    // Sets the distance in layers from the parent; the depth of the whole
    // subtree follows.
    virtual void SetLayer(std::int32_t layer);
    // Colours every vertex of the picture (pictures with vertex colours only).
    virtual void SetColor(const Color& color);
    // Sets the alpha of every vertex of the picture (vertex colours only).
    virtual void SetAlpha(float alpha);
    // Recomputes the effective visibility of the window and its subtree.
    virtual void UpdateVisibility();

    // Sets the bits unless any of them is already set; flag 1 shows.
    void AddFlags(std::uint32_t bits);
    // Clears the bits when any of them is set; flag 1 hides.
    void RemoveFlags(std::uint32_t bits);
    // Shows (AddFlags 1) or hides (RemoveFlags 1) the window.
    void SetVisible(bool shown);
    // Moves the window under another parent, or to the top level for null.
    void SetParent(GUIWindow* newParent);
    // Appends a child (the child's SetParent calls it).
    void AddChild(GUIWindow* child);
    // Forgets the first occurrence of a child; nothing is deleted.
    void RemoveChild(GUIWindow* child);
    // The sum of the positions of all ancestors.
    Vector2 GetOrigin() const;
    // The position plus the origin.
    Vector2 GetAbsolutePosition() const;
    // The picture's shader user; null without picture.
    ShaderUser* GetShaderUser() const;
    // Gives the picture a new shader user for the descriptor.
    void SetShaderUser(const ShaderDescriptor& descriptor);
    // Multiplies the picture's texture coordinates by the scale.
    void ScaleTextureCoordinates(const Vector2& scale);
    // The colour of the picture's first vertex; white without vertex colours.
    Color GetColor() const;
    // The alpha of the picture's first vertex; 1 without vertex colours.
    float GetAlpha() const;
    // Makes the hit rectangle the 2D bounds of the model (null: the window's own).
    void SetSelectionAreaFromModel(const Model* source);
    // Queues a text for this frame's drawing; an empty text is ignored.
    void PrintText(std::int32_t alignment, std::int32_t fontIndex, const Vector2& offset,
                   const Color& color, const std::wstring& text, float angle = 0.0f,
                   float fontSize = -1.0f);
    // The depth a top-level window takes from its class flags.
    static float GetClassDepth(std::uint32_t flags);

    GUIFontManager* fontManager;
    std::uint32_t flags = 0;
    // Flag 1 set and the parent visible (or no parent).
    bool visible = false;
    // The lower-left corner relative to the parent's absolute position.
    Vector2 position;
    Vector2 size;
    GUIWindow* parent = nullptr;
    std::vector<GUIWindow*> children;
    std::int32_t layer = 1;
    // A smaller (more negative) depth is drawn in front.
    float depth = GUIWindowDefaultDepth;
    bool hasSelectionArea = false;
    Vector2 selectionPosition;  // relative to the absolute position
    Vector2 selectionSize;
    bool hasTextArea = false;
    Vector2 textAreaOffset;  // relative to the absolute position
    Vector2 textAreaSize;
    // The cursor was strictly inside the hit rectangle at the last input pass.
    bool hovered = false;
    // The window places its picture from its rectangle every frame.
    bool autoTransform = true;
    // The picture (owned, registered with the model manager); null for none.
    Model* model = nullptr;
    std::int32_t textLineCount = 0;
    std::vector<std::unique_ptr<GUITextLine>> textLines;

protected:
    // The next pooled text line for this frame.
    GUITextLine* AllocateTextLine();
    // Sets the depth and copies it into the picture.
    void SetDepth(float value);
    // Places the picture from the window's absolute rectangle.
    void PlaceModel();
    // The camera the picture is drawn through.
    Camera* camera;
};

}  // namespace QuenzaEngine
