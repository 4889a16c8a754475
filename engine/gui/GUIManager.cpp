/*
 * Builds the GUI: an orthographic camera, the font and sound managers, a hidden default cursor
 * and, on a wide or narrow desktop, two black bars that fill the screen outside the 4:3 GUI area.
 * Each widget kind lives in its own ObjectManager table. The Create methods hand new widgets to
 * their table, and Remove deletes them and clears every list that points at them. Each frame,
 * UpdateInput first feeds the mouse to the modal list, then to every other widget with the cursor
 * moved away and the button released. Render draws each table and ends with the font manager's
 * EndFrame. HoldMouse and ReleaseMouse form a stack of holders, each saving the modal list it
 * replaced.
 */
#include "engine/gui/GUIManager.h"

#include <algorithm>

#include "engine/core/MathTypes.h"
#include "engine/core/Window.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUICursor.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraManager.h"
#include "engine/sound/GUISoundManager.h"

namespace QuenzaEngine {

namespace {

template <class Widget>
bool Holds(const ObjectManager<Widget>& table, const GUIWindow* widget) {
    // This is a pointer comparison over every slot, empty ones included.
    return std::find(table.slots.begin(), table.slots.end(), widget) != table.slots.end();
}

}  // namespace

GUIManager::GUIManager() {
    // The camera comes first because the font manager and every widget draw through it.
    camera = CameraManager::GetInstance()->CreateCamera(ProjectionOrthographic);
    camera->nearPlane = kCameraNear;
    camera->farPlane = kCameraFar;
    fontManager = std::make_unique<GUIFontManager>(camera);
    soundManager = std::make_unique<GUISoundManager>();
    defaultCursor = CreateCursor(nullptr, nullptr, 0.0f);
    // The default cursor gives GetCursorPosition its position but is not drawn.
    defaultCursor->visible = false;
    const Window* window = Window::GetInstance();
    if (window != nullptr && (window->IsWideDesktop() || window->IsNarrowDesktop())) {
        CreateBorderWindows();
    }
    // This runs after the bars exist, so it also places them. The GUI starts at 4 by 3 units.
    SetResolution(4.0f, 3.0f);
}

GUIManager::~GUIManager() {
    RemoveCursor(defaultCursor);
    // Removing a border erases it from borderWindows, so the loop walks a copy.
    const std::vector<GUIWindow*> borders = borderWindows;
    for (GUIWindow* border : borders) {
        RemoveWindow(border);
    }
    // Fonts remove their models before the camera they draw through goes.
    fontManager.reset();
    soundManager.reset();
    if (CameraManager* cameras = CameraManager::GetInstance()) {
        cameras->RemoveCamera(camera);
    }
    camera = nullptr;
    // The tables go with the members, scroll bars first and cursors last.
}

void GUIManager::CreateBorderWindows() {
    const ShaderDescriptor plain;
    for (int i = 0; i < 2; ++i) {
        GUIWindow* border =
            CreateWindow(GUIWindowColored, Vector2(), Vector2(), nullptr, &plain, nullptr);
        // Opaque black, so the bars hide whatever lies outside the GUI area.
        border->SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
        borderWindows.push_back(border);
    }
}

float GUIManager::GetWidth() const {
    return camera->orthoWidth;
}

float GUIManager::GetHeight() const {
    return camera->orthoHeight;
}

const Vector2& GUIManager::GetCursorPosition() const {
    // A reference is returned, so the fallback needs static storage. A temporary would dangle.
    static const Vector2 kNowhere(-kNoCursor, kNoCursor);
    return defaultCursor != nullptr ? defaultCursor->position : kNowhere;
}

void GUIManager::SetResolution(float width, float height) {
    camera->orthoWidth = width;
    camera->orthoHeight = height;
    // Only a manager that made its bars places them.
    if (borderWindows.size() == 2) {
        PlaceBorderWindows(width, height);
    }
}

// The bars lie just outside the GUI range and reach one unit into it, so
// that together with the widened full-screen view they cover exactly the
// area outside the 4:3 picture.
void GUIManager::PlaceBorderWindows(float width, float height) {
    const Window* window = Window::GetInstance();
    if (window == nullptr) {
        return;
    }
    const float r = window->GetDesktopAspect() / kFourThirds;
    GUIWindow* first = borderWindows[0];
    GUIWindow* second = borderWindows[1];
    if (window->IsWideDesktop()) {
        // With r = 1.5 and width 4, d = 1. The first bar runs from x = -2 to 0 and the second from
        // 4 to 6, each one unit wider than the gap it fills.
        const float d = (r - 1.0f) * width / 2.0f;
        first->position = Vector2(-d - 1.0f, 0.0f);
        first->size = Vector2(d + 1.0f, height);
        second->position = Vector2(width, 0.0f);
        second->size = Vector2(d + 1.0f, height);
    } else {
        // On a narrow desktop the bars go below and above the GUI area, sized from the height.
        const float d = (1.0f - r) * height / 2.0f;
        first->position = Vector2(0.0f, -d - 1.0f);
        first->size = Vector2(width, d + 1.0f);
        second->position = Vector2(0.0f, height);
        second->size = Vector2(width, d + 1.0f);
    }
}

GUIWindow* GUIManager::CreateWindow(std::uint32_t flags, const Vector2& position,
                                    const Vector2& size, const Model* model,
                                    const ShaderDescriptor* shader, GUIWindow* parent) {
    auto* window =
        new GUIWindow(fontManager.get(), camera, flags, position, size, model, shader, parent);
    // The table now holds the window, and Remove deletes it.
    windows.AddObject(window);
    return window;
}

GUIWindow* GUIManager::CreateWindow(std::uint32_t flags, GUIWindow* parent) {
    return CreateWindow(flags, Vector2(), Vector2(), nullptr, nullptr, parent);
}

GUIButton* GUIManager::CreateButton(std::uint32_t flags, const Vector2& position,
                                    const Vector2& size, const Model* model,
                                    const ShaderDescriptor* shader, GUIWindow* parent) {
    auto* button = new GUIButton(fontManager.get(), soundManager.get(), camera, flags, position,
                                 size, model, shader, parent);
    buttons.AddObject(button);
    return button;
}

GUICheckBox* GUIManager::CreateCheckBox(std::uint32_t flags, const Vector2& position,
                                        const Vector2& size, const Model* model,
                                        const ShaderDescriptor* shader, GUIWindow* parent) {
    auto* checkBox = new GUICheckBox(fontManager.get(), soundManager.get(), camera, flags, position,
                                     size, model, shader, parent);
    checkBoxes.AddObject(checkBox);
    return checkBox;
}

GUISlider* GUIManager::CreateSlider(std::uint32_t flags, const Vector2& position,
                                    const Vector2& size, const Model* model,
                                    const ShaderDescriptor* shader, std::int32_t orientation,
                                    const Vector2& toddlerMinimum, const Vector2& toddlerMaximum,
                                    std::uint32_t valueCount, GUIWindow* parent) {
    auto* slider =
        new GUISlider(fontManager.get(), soundManager.get(), camera, flags, position, size, model,
                      shader, orientation, toddlerMinimum, toddlerMaximum, valueCount, parent);
    sliders.AddObject(slider);
    return slider;
}

GUIScroll* GUIManager::CreateScroll(std::uint32_t flags, const Vector2& position,
                                    const Vector2& size, const Model* model,
                                    const ShaderDescriptor* shader, std::int32_t orientation,
                                    const Vector2& toddlerMinimum, const Vector2& toddlerMaximum,
                                    std::uint32_t valueCount, GUIWindow* parent) {
    auto* scroll =
        new GUIScroll(fontManager.get(), soundManager.get(), camera, flags, position, size, model,
                      shader, orientation, toddlerMinimum, toddlerMaximum, valueCount, parent);
    scrolls.AddObject(scroll);
    return scroll;
}

GUIEditBox* GUIManager::CreateEditBox(std::uint32_t flags, const Vector2& position,
                                      const Vector2& size, const Model* model,
                                      const ShaderDescriptor* shader, std::int32_t fontIndex,
                                      const Color& fontColor, const Vector2& textOffset,
                                      std::uint32_t maxCharacterCount, float maxTextWidth,
                                      float visibleTextWidth, wchar_t cursorCharacter,
                                      GUIWindow* parent) {
    auto* editBox =
        new GUIEditBox(fontManager.get(), soundManager.get(), camera, flags, position, size, model,
                       shader, fontIndex, fontColor, textOffset, maxCharacterCount, maxTextWidth,
                       visibleTextWidth, cursorCharacter, parent);
    editBoxes.AddObject(editBox);
    return editBox;
}

GUICursor* GUIManager::CreateCursor(const Model* model, const ShaderDescriptor* shader,
                                    float size) {
    auto* cursor = new GUICursor(camera, model, shader, size);
    cursors.AddObject(cursor);
    return cursor;
}

GUIWindow* GUIManager::CreateArea(const Vector2& from, const Vector2& to, GUIWindow* parent) {
    // An area is a shown window with a selection rectangle from `from` to `to`.
    GUIWindow* area = CreateWindow(GUIWindowShown, parent);
    area->hasSelectionArea = true;
    area->selectionPosition = from;
    area->selectionSize = Vector2(to.x - from.x, to.y - from.y);
    return area;
}

GUIWindow* GUIManager::CreateAreaFromModel(const Model* model, GUIWindow* parent) {
    // A null model gives an empty area at the origin.
    if (model == nullptr) {
        return CreateArea(Vector2(), Vector2(), parent);
    }
    const BoundingVolume& box = model->GetBoundingVolume();
    // The model's world bounding box, flattened to x and y, becomes the area.
    return CreateArea(Vector2(box.worldMinimum.x, box.worldMinimum.y),
                      Vector2(box.worldMaximum.x, box.worldMaximum.y), parent);
}

void GUIManager::ForgetModal(const GUIWindow* widget) {
    std::erase(modalList, widget);
    for (MouseHold& hold : mouseHolds) {
        // Saved lists are cleaned too, so a later ReleaseMouse cannot restore a pointer to a
        // deleted widget.
        std::erase(hold.setAside, widget);
    }
}

void GUIManager::HoldMouse(const void* holder, const std::vector<GUIWindow*>& widgets) {
    // A holder already holding is ignored, so the list it saved stays the one restored on release.
    if (HoldsMouse(holder)) {
        return;
    }
    mouseHolds.push_back({holder, std::move(modalList)});
    modalList = widgets;
}

void GUIManager::ReleaseMouse(const void* holder) {
    const auto found =
        std::find_if(mouseHolds.begin(), mouseHolds.end(),
                     [holder](const MouseHold& hold) { return hold.holder == holder; });
    if (found == mouseHolds.end()) {
        return;
    }
    // Releasing the top hold restores the list it saved. Releasing a lower hold hands its saved
    // list to the hold above. For example, if A holds over list L0 and B holds after it, releasing
    // A and then B brings L0 back.
    if (found + 1 == mouseHolds.end()) {
        modalList = std::move(found->setAside);
    } else {
        (found + 1)->setAside = std::move(found->setAside);
    }
    mouseHolds.erase(found);
}

bool GUIManager::HoldsMouse(const void* holder) const {
    return std::any_of(mouseHolds.begin(), mouseHolds.end(),
                       [holder](const MouseHold& hold) { return hold.holder == holder; });
}

std::vector<GUIWindow*>& GUIManager::GetScreensModalList() {
    // With holds active, this gives the list saved by the first hold: the one in place before any
    // hold. It is returned by reference so callers can edit it.
    return mouseHolds.empty() ? modalList : mouseHolds.front().setAside;
}

template <class Widget>
void GUIManager::Remove(ObjectManager<Widget>& table, Widget* widget) {
    // A widget not in this table is left alone, so removing it twice does nothing.
    if (!table.RemoveObject(widget)) {
        return;
    }
    // A widget left in the modal list would be a dangling entry that a new
    // widget at the same address could revive.
    ForgetModal(widget);
    // A removed border must leave borderWindows as well. Otherwise UpdateInput would touch a
    // deleted window.
    borderWindows.erase(std::remove(borderWindows.begin(), borderWindows.end(), widget),
                        borderWindows.end());
    delete widget;
}

void GUIManager::RemoveWindow(GUIWindow* window) {
    Remove(windows, window);
}

void GUIManager::RemoveButton(GUIButton* button) {
    Remove(buttons, button);
}

void GUIManager::RemoveCheckBox(GUICheckBox* checkBox) {
    Remove(checkBoxes, checkBox);
}

void GUIManager::RemoveEditBox(GUIEditBox* editBox) {
    Remove(editBoxes, editBox);
}

void GUIManager::RemoveSlider(GUISlider* slider) {
    Remove(sliders, slider);
}

void GUIManager::RemoveScroll(GUIScroll* scroll) {
    Remove(scrolls, scroll);
}

void GUIManager::RemoveCursor(GUICursor* cursor) {
    if (!cursors.RemoveObject(cursor)) {
        return;
    }
    // Clearing defaultCursor makes GetCursorPosition fall back to the no-cursor position.
    if (cursor == defaultCursor) {
        defaultCursor = nullptr;
    }
    delete cursor;
}

bool GUIManager::IsWidgetHeld(const GUIWindow* widget) const {
    // The cursor table is not searched.
    return widget != nullptr &&
           (Holds(windows, widget) || Holds(buttons, widget) || Holds(checkBoxes, widget) ||
            Holds(editBoxes, widget) || Holds(sliders, widget) || Holds(scrolls, widget));
}

bool GUIManager::IsModal(const GUIWindow* widget) const {
    return std::find(modalList.begin(), modalList.end(), widget) != modalList.end();
}

template <class Widget>
void GUIManager::DispatchInput(ObjectManager<Widget>& table, const Vector2& cursor, bool down,
                               bool pressed) {
    for (Widget* widget : table.slots) {
        // Modal widgets are skipped here because UpdateInput has already fed them this frame.
        if (widget != nullptr && !IsModal(widget)) {
            widget->UpdateInput(cursor, down, pressed);
        }
    }
}

void GUIManager::UpdateInput() {
    const Window* window = Window::GetInstance();
    const bool fullScreen = window != nullptr && window->IsFullScreen();
    // The bars show only in full screen. Their depth is set every frame.
    for (GUIWindow* border : borderWindows) {
        if (fullScreen) {
            border->AddFlags(GUIWindowShown);
        } else {
            border->RemoveFlags(GUIWindowShown);
        }
        if (border->model != nullptr) {
            border->model->SetDepth(kBorderDepth);
        }
    }
    // Cursors update before the position is read, so input uses this frame's position.
    for (GUICursor* cursor : cursors.slots) {
        if (cursor != nullptr) {
            cursor->Update();
        }
    }

    Vector2 cursor = GetCursorPosition();
    const Controls* controls = Controls::GetInstance();
    bool down = controls != nullptr && controls->IsKeyDown("MOUSE1");
    bool pressed = controls != nullptr && controls->IsKeyPressed("MOUSE1");
    if (!modalList.empty()) {
        for (GUIWindow* widget : modalList) {
            // Only modal entries still in a table get input.
            if (IsWidgetHeld(widget)) {
                widget->UpdateInput(cursor, down, pressed);
            }
        }
        // With a modal list, every other widget still updates but sees no cursor and no button, so
        // it cannot react.
        cursor = Vector2(-kNoCursor, kNoCursor);
        down = false;
        pressed = false;
    }
    DispatchInput(windows, cursor, down, pressed);
    DispatchInput(buttons, cursor, down, pressed);
    DispatchInput(checkBoxes, cursor, down, pressed);
    DispatchInput(editBoxes, cursor, down, pressed);
    DispatchInput(sliders, cursor, down, pressed);
    DispatchInput(scrolls, cursor, down, pressed);
}

template <class Widget>
void GUIManager::RenderTable(ObjectManager<Widget>& table) {
    for (Widget* widget : table.slots) {
        if (widget != nullptr) {
            widget->Render();
        }
    }
}

void GUIManager::Render() {
    // Cursors are drawn first, then each widget table in a fixed order.
    RenderTable(cursors);
    RenderTable(windows);
    RenderTable(buttons);
    RenderTable(checkBoxes);
    RenderTable(editBoxes);
    RenderTable(sliders);
    RenderTable(scrolls);
    // This comes last, so text printed by the widgets' Render calls is in the batches it flushes.
    fontManager->EndFrame();
}

}  // namespace QuenzaEngine
