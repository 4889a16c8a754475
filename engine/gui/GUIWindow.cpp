/*
 * Implements the widget tree. Each window keeps a raw parent pointer and a list of raw child
 * pointers, and changes of parent, flags or layer push depth and visibility down the tree through
 * SetParent, SetLayer and UpdateVisibility. A top-level window takes its depth from its class
 * flags, or -15 without them, while a child sits layer × 0.01 in front of its parent. The picture
 * is an owned model registered with the model manager and is placed from the window's absolute
 * rectangle on every Render. Text queued by PrintText is drawn by Render and dropped at its end,
 * so it must be printed again each frame.
 */
#include "engine/gui/GUIWindow.h"

#include <algorithm>

#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIQuad.h"

namespace QuenzaEngine {

namespace {

constexpr std::uint32_t kQuadFlags = 0xC11;

// The unit square as a triangle strip, texture v growing with y.
void FillUnitQuad(Model& quad) {
    const float corners[4][4] = {{1, 0, 1, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 1, 0, 1}};
    FillQuadStrip(quad, corners);
}

}  // namespace

GUIWindow::GUIWindow(GUIFontManager* fontManager, Camera* camera, std::uint32_t flags,
                     const Vector2& position, const Vector2& size, const Model* source,
                     const ShaderDescriptor* shader, GUIWindow* parent)
    : fontManager(fontManager), camera(camera) {
    ModelManager* models = ModelManager::GetInstance();
    const bool colored = (flags & GUIWindowColored) != 0;
    // Without a source model and without a shader, model stays null, and every method that touches
    // the picture checks for that and does nothing.
    if (source != nullptr) {
        model = models->CloneModel(*source, camera, colored ? ModelVertexColors : 0);
        model->ClearFlags(kGuiHiddenFlags);
        model->SetFlags(kGuiModelFlags);
        if (shader != nullptr) {
            model->SetShader(*shader);
        }
    } else if (shader != nullptr) {
        model = models->CreateModel(colored ? (kQuadFlags | ModelVertexColors) : kQuadFlags, 4, 4,
                                    1, shader, camera, false);
        FillUnitQuad(*model);
    }
    // Flags start at 0 so that AddFlags, which returns early when any requested bit is already
    // set, applies them all, shows the window when flag 1 is given, and sets the class depth while
    // parent is still null. Virtual calls made here resolve to GUIWindow's own methods, not a
    // subclass's.
    this->flags = 0;
    AddFlags(flags);
    layer = 1;
    // Parenting comes after the flags, so that SetParent can clear any class flags and replace the
    // class depth with one relative to the parent.
    SetParent(parent);
    this->position = position;
    this->size = size;
}

GUIWindow::~GUIWindow() {
    if (parent != nullptr) {
        parent->RemoveChild(this);
        parent = nullptr;
    }
    // The children are copied and the list cleared before the loop. Nulling each child's parent
    // first keeps its SetParent from calling RemoveChild on this window; SetParent(nullptr) then
    // gives the child a top-level depth and recomputes its visibility.
    const std::vector<GUIWindow*> orphans = children;
    children.clear();
    for (GUIWindow* child : orphans) {
        child->parent = nullptr;
        child->SetParent(nullptr);
    }
    if (model != nullptr) {
        if (ModelManager* models = ModelManager::GetInstance()) {
            models->RemoveModel(model);
        }
        model = nullptr;
    }
}

float GUIWindow::GetClassDepth(std::uint32_t classFlags) {
    // With several class bits set, Back wins over Middle and Middle over Front.
    if ((classFlags & GUIWindowClassBack) != 0) {
        return -10.0f;
    }
    if ((classFlags & GUIWindowClassMiddle) != 0) {
        return -20.0f;
    }
    if ((classFlags & GUIWindowClassFront) != 0) {
        return -30.0f;
    }
    return GUIWindowDefaultDepth;
}

void GUIWindow::SetDepth(float value) {
    depth = value;
    if (model != nullptr) {
        model->SetDepth(value);
    }
}

void GUIWindow::AddFlags(std::uint32_t bits) {
    if ((flags & bits) != 0) {
        return;
    }
    flags |= bits;
    if ((bits & GUIWindowShown) != 0) {
        UpdateVisibility();
    }
    // Only a top-level window takes its depth from the class flags; a child's depth comes from
    // SetLayer.
    if (parent == nullptr) {
        SetDepth(GetClassDepth(flags));
    }
}

void GUIWindow::RemoveFlags(std::uint32_t bits) {
    if ((flags & bits) == 0) {
        return;
    }
    flags &= ~bits;
    if ((bits & GUIWindowShown) != 0) {
        UpdateVisibility();
    }
    // This resets the depth to -15 even for a child; SetParent follows it with SetLayer, which
    // sets the child's depth again.
    if ((bits & GUIWindowClassFlags) != 0) {
        SetDepth(GUIWindowDefaultDepth);
    }
}

void GUIWindow::SetVisible(bool shown) {
    if (shown) {
        AddFlags(GUIWindowShown);
    } else {
        RemoveFlags(GUIWindowShown);
    }
}

void GUIWindow::SetParent(GUIWindow* newParent) {
    if (parent != nullptr) {
        parent->RemoveChild(this);
    }
    parent = newParent;
    if (parent != nullptr) {
        parent->AddChild(this);
        // A child's depth ignores class flags, so they are cleared, and SetLayer places it with
        // its kept layer: a parent at -20 with layer 1 gives -20.01, drawn just in front of the
        // parent.
        RemoveFlags(GUIWindowClassFlags);
        SetLayer(layer);
    } else if ((flags & GUIWindowClassFlags) == 0) {
        SetDepth(GUIWindowDefaultDepth);
    }
    UpdateVisibility();
}

void GUIWindow::AddChild(GUIWindow* child) {
    children.push_back(child);
}

void GUIWindow::RemoveChild(GUIWindow* child) {
    const auto found = std::find(children.begin(), children.end(), child);
    if (found != children.end()) {
        children.erase(found);
    }
}

void GUIWindow::SetLayer(std::int32_t newLayer) {
    layer = newLayer;
    if (parent != nullptr) {
        SetDepth(parent->depth - static_cast<float>(newLayer) * GUIWindowLayerStep);
    }
    // Each child recomputes its depth from this window's new depth, so the whole subtree shifts
    // together.
    for (GUIWindow* child : children) {
        child->SetLayer(child->layer);
    }
}

void GUIWindow::UpdateVisibility() {
    const bool wasVisible = visible;
    // A window is visible only when every ancestor is, which is why the children are updated after
    // this one.
    visible = (parent == nullptr || parent->visible) && (flags & GUIWindowShown) != 0;
    if (visible && !wasVisible) {
        // A hover left over from before the window was hidden is cleared when it shows again.
        hovered = false;
    }
    if (model != nullptr) {
        if (visible) {
            model->SetFlags(ModelVisible);
        } else {
            model->ClearFlags(ModelVisible);
        }
    }
    for (GUIWindow* child : children) {
        child->UpdateVisibility();
    }
}

Vector2 GUIWindow::GetOrigin() const {
    Vector2 origin;
    // Example: a parent at (10, 20) inside a top-level window at (100, 0) gives an origin of (110,
    // 20).
    for (const GUIWindow* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        origin += ancestor->position;
    }
    return origin;
}

Vector2 GUIWindow::GetAbsolutePosition() const {
    Vector2 absolute = GetOrigin();
    absolute += position;
    return absolute;
}

ShaderUser* GUIWindow::GetShaderUser() const {
    return model != nullptr ? model->GetShaderUser() : nullptr;
}

void GUIWindow::SetShaderUser(const ShaderDescriptor& descriptor) {
    if (model != nullptr) {
        model->SetShader(descriptor);
    }
}

void GUIWindow::ScaleTextureCoordinates(const Vector2& scale) {
    if (model != nullptr) {
        model->ScaleTextureCoordinates(scale.x, scale.y);
    }
}

void GUIWindow::SetColor(const Color& color) {
    if (model != nullptr) {
        model->SetColor(color);
    }
}

void GUIWindow::SetAlpha(float alpha) {
    if (model != nullptr) {
        model->SetAlpha(alpha);
    }
}

Color GUIWindow::GetColor() const {
    if (model == nullptr || !model->GetVertexBuffer().HasColors()) {
        return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    return model->GetVertexBuffer().GetVertexColor(0);
}

float GUIWindow::GetAlpha() const {
    if (model == nullptr || !model->GetVertexBuffer().HasColors()) {
        return 1.0f;
    }
    return model->GetVertexBuffer().GetVertexAlpha(0);
}

void GUIWindow::SetSelectionAreaFromModel(const Model* source) {
    const Model* bounds = source != nullptr ? source : model;
    if (bounds == nullptr) {
        return;
    }
    const BoundingVolume& box = bounds->GetBoundingVolume();
    hasSelectionArea = true;
    selectionPosition = Vector2(box.worldMinimum.x, box.worldMinimum.y);
    // The bounds store half extents, so half extents of (3, 2) give a hit size of (6, 4).
    selectionSize = Vector2(2.0f * box.halfExtents.x, 2.0f * box.halfExtents.y);
}

GUITextLine* GUIWindow::AllocateTextLine() {
    // The pool grows only when a frame needs more lines than any earlier frame; because Render
    // resets the count to 0, later frames reuse the same objects.
    if (static_cast<std::size_t>(textLineCount) >= textLines.size()) {
        textLines.push_back(std::make_unique<GUITextLine>());
    }
    return textLines[static_cast<std::size_t>(textLineCount++)].get();
}

void GUIWindow::PrintText(std::int32_t alignment, std::int32_t fontIndex, const Vector2& offset,
                          const Color& color, const std::wstring& text, float angle,
                          float fontSize) {
    if (text.empty()) {
        return;
    }
    GUITextLine* line = AllocateTextLine();
    line->alignment = alignment;
    line->fontIndex = fontIndex;
    line->angle = angle;
    line->fontSize = fontSize;
    line->offset = offset;
    line->color = color;
    line->text = text;
}

bool GUIWindow::UpdateInput(const Vector2& cursor, bool /*down*/, bool /*pressed*/) {
    hovered = false;
    if (!visible) {
        return false;
    }
    Vector2 lower = GetAbsolutePosition();
    Vector2 extent = size;
    if (hasSelectionArea) {
        lower += selectionPosition;
        extent = selectionSize;
    }
    // The comparisons are strict: with lower (10, 10) and extent (20, 5), a cursor at (10, 12) on
    // the left edge is not hovered, while one at (15, 12) is.
    hovered = cursor.x > lower.x && cursor.y > lower.y && cursor.x < lower.x + extent.x &&
              cursor.y < lower.y + extent.y;
    return true;
}

void GUIWindow::PlaceModel() {
    const Vector2 absolute = GetAbsolutePosition();
    Matrix4 translation;
    translation.Translation(Vector3(absolute.x, absolute.y, 0.0f));
    // The base matrix acts first, then the scale by the window size, then the translation, so a
    // unit quad covers the rectangle from the absolute position to that position plus size. The
    // bounding volume gets the same matrix so that its bounds follow the picture.
    const Matrix4 world =
        translation * Matrix4::Scaling(Vector3(size.x, size.y, 1.0f)) * model->GetBaseMatrix();
    model->SetWorldMatrix(world);
    model->GetBoundingVolume().SetTransform(world);
}

bool GUIWindow::Render() {
    if (visible) {
        if (autoTransform && model != nullptr) {
            PlaceModel();
        }
        for (std::int32_t i = 0; i < textLineCount && fontManager != nullptr; ++i) {
            const GUITextLine& line = *textLines[static_cast<std::size_t>(i)];
            // A negative font size leaves font null, so the text prints at the font's own size.
            GUIFont* font = line.fontSize >= 0.0f ? fontManager->GetFont(line.fontIndex) : nullptr;
            const float ownSize = font != nullptr ? font->size : 0.0f;
            // The font is shared through the font manager, so its size is changed for this line
            // only and restored after printing.
            if (font != nullptr) {
                font->size = line.fontSize;
            }
            fontManager->PrintText(line.alignment, line.fontIndex, line.angle, this, line.offset,
                                   line.color, line.text);
            if (font != nullptr) {
                font->size = ownSize;
            }
        }
    }
    // The count is reset even when the window is hidden, so lines queued while invisible are
    // dropped instead of piling up.
    textLineCount = 0;
    return visible;
}

}  // namespace QuenzaEngine
