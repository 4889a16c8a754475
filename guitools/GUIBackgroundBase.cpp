// The background: its widgets, its description, the creation of its layers
// and the fade of the whole stack.

#include "guitools/GUIBackgroundBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/TimerManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
#include "guitools/GUIBackgroundLayer.h"

namespace GUITools {

using namespace QuenzaEngine;
using GameTools::XMLFailQuiet;
using GameTools::XMLNode;
using GameTools::XMLValue;

// The three widgets are made before the description is read, so they exist even when the file
// fails; the layer container starts with no flags, so layers stay hidden until Show adds
// GUIWindowShown.
GUIBackgroundBase::GUIBackgroundBase(GameTools::DataKeeper* dataKeeper, GUIWindow* parent,
                                     const std::string& descriptionPath)
    : dataKeeper(dataKeeper) {
    GUIManager* gui = GUIManager::GetInstance();
    rootWidget = gui->CreateWindow(GUIWindowShown, parent);
    layerContainer = gui->CreateWindow(0, rootWidget);
    frontWidget = gui->CreateWindow(GUIWindowShown, rootWidget);
    try {
        GameTools::XMLParser().ParseFile(&description, descriptionPath);
    } catch (const FileError& error) {
        Log::Error(error.GetText());
        // Whatever the parser left in the pointer is deleted and nulled, so CreateLayers later
        // returns at once.
        delete description;
        description = nullptr;
    }
    if (description != nullptr) {
        if (const XMLValue* prefix = description->GetAttribute("resources_prefix", XMLFailQuiet)) {
            // The prefix gets its slash here, so a prefix "bg" and a name "sky" give the resource
            // "bg/sky" in CreateLayer.
            resourcesPrefix = prefix->GetString() + "/";
        }
    }
    const int count = description != nullptr ? static_cast<int>(description->children.size()) : 0;
    // Layers are numbered 1 to the number of root children, so count + 3 keeps the front widget
    // above all of them; with 4 children the layers take 1 to 4 and the front widget 7.
    frontWidget->SetLayer(count + 3);
}

GUIBackgroundBase::~GUIBackgroundBase() {
    GUIManager* gui = GUIManager::GetInstance();
    gui->RemoveWindow(rootWidget);
    gui->RemoveWindow(layerContainer);
    gui->RemoveWindow(frontWidget);
    // Each layer's destructor removes its own widget, so clearing here finishes the widget
    // removal.
    layers.clear();
    delete description;
}

void GUIBackgroundBase::CreateBasicLayers() {
    CreateLayers(true);
}

void GUIBackgroundBase::CreateAdditionalLayers() {
    CreateLayers(false);
}

void GUIBackgroundBase::CreateLayers(bool basic) {
    if (description == nullptr) {
        return;
    }
    // Every element counts for the numbering, whether it gives a layer or not.
    const std::vector<XMLNode*> elements = description->children;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A basic pass skips additional elements and an additional pass skips all others.
        if (basic == IsAdditionalLayer(elements[i])) {
            continue;
        }
        // The number follows the element's place among all children, so skipped elements leave
        // gaps in the layer numbers.
        GUIBackgroundLayer* layer = CreateLayer(elements[i], static_cast<int>(i) + 1);
        if (layer == nullptr) {
            continue;
        }
        // A layer made while the background is visible fades in by itself over one second;
        // otherwise it waits for the next Show.
        if (IsShown()) {
            layer->Show(true, true, 1.0f);
        }
        layers.emplace_back(layer);
    }
}

bool GUIBackgroundBase::IsAdditionalLayer(XMLNode* element) {
    const XMLValue* additional = element->GetAttribute("additional", XMLFailQuiet);
    return additional != nullptr && additional->GetBool();
}

GUIBackgroundLayer* GUIBackgroundBase::CreateLayer(XMLNode* element, int number) {
    const XMLValue* name = element->GetAttribute("name", XMLFailQuiet);
    if (name == nullptr) {
        return nullptr;
    }
    const bool isModel = element->name == "model";
    if (!isModel && element->name != "particles") {
        return nullptr;
    }
    auto text = [element](const char* attribute) {
        const XMLValue* value = element->GetAttribute(attribute, XMLFailQuiet);
        return value != nullptr ? value->GetString() : std::string();
    };
    auto full = [this](const std::string& resource) {
        return resource.empty() ? resource : resourcesPrefix + resource;
    };
    const XMLValue* speed = element->GetAttribute("animation_speed", XMLFailQuiet);
    const XMLValue* randomStart = element->GetAttribute("random_start_frame", XMLFailQuiet);
    const XMLValue* loop = element->GetAttribute("animation_loop", XMLFailQuiet);
    const XMLValue* color = element->GetAttribute("color", XMLFailQuiet);
    const std::string resource = full(name->GetString());
    // Absent attributes give random start on, speed -1 (keep the model's own), loop on and opaque
    // white; no widget is given, so the layer makes its own.
    return new GUIBackgroundLayer(
        dataKeeper, name->GetString(), nullptr, isModel ? resource : std::string(),
        isModel ? std::string() : resource, full(text("shader")), full(text("animator_model")),
        randomStart == nullptr || randomStart->GetBool(),
        speed != nullptr ? speed->GetFloat() : -1.0f, loop == nullptr || loop->GetBool(),
        color != nullptr ? color->GetFloat4() : Color(1.0f, 1.0f, 1.0f, 1.0f), number,
        layerContainer);
}

// Showing makes the container and every layer visible at once; a fade-in is carried by Update
// through SetAlpha. A fading hide leaves everything visible until Update's value reaches 0.
void GUIBackgroundBase::Show(bool show, bool fade, float speed) {
    shown = show;
    fading = fade;
    fadeSpeed = speed;
    fadeTime = 0.0f;
    if (show) {
        layerContainer->AddFlags(GUIWindowShown);
        for (const auto& layer : layers) {
            layer->Show(true, false, 1.0f);
        }
    } else if (!fade) {
        layerContainer->RemoveFlags(GUIWindowShown);
        for (const auto& layer : layers) {
            layer->Show(false, false, 1.0f);
        }
    }
}

bool GUIBackgroundBase::IsShown() {
    return layerContainer->visible;
}

void GUIBackgroundBase::Update() {
    if (!layerContainer->visible) {
        return;
    }
    for (const auto& layer : layers) {
        layer->Update();
    }
    if (!fading) {
        return;
    }
    fadeTime += TimerManager::GetInstance()->GetFrameTime();
    // Example: speed 2 after 0.25 s gives 0.5 either way; the fade ends after 0.5 s.
    float value = std::clamp(fadeSpeed * fadeTime, 0.0f, 1.0f);
    if (!shown) {
        value = 1.0f - value;
    }
    if (shown && std::fabs(value - 1.0f) < 0.0001f) {
        fading = false;
    } else if (!shown && std::fabs(value) < 0.0001f) {
        fading = false;
        // The end of a fade-out hides the container and each layer; the final alpha is still set
        // below.
        layerContainer->RemoveFlags(GUIWindowShown);
        for (const auto& layer : layers) {
            layer->Show(false, false, 1.0f);
        }
    }
    for (const auto& layer : layers) {
        // This value scales each layer's own fade, so a layer fading by itself is dimmed by both.
        layer->SetAlpha(value);
    }
}

}  // namespace GUITools
