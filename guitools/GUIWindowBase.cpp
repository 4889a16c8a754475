// Building a window from its description: templates, the control chain of
// each element, attributes and faders.

#include "guitools/GUIWindowBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLQueries.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUICheckBoxControl.h"
#include "guitools/GUIEditBoxControl.h"
#include "guitools/GUIScrollControl.h"
#include "guitools/GUISliderControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowControl.h"

namespace GUITools {

using GameTools::XMLNode;
using GameTools::XMLValue;
using QuenzaEngine::GUIManager;
using QuenzaEngine::Vector2;
using Chain = std::vector<XMLNode*>;

namespace {

// Prefix for every fatal message the parsing methods log.
constexpr char kParseControls[] = "(GUIWindowBase::ParseControls): ";
// Controls nested deeper than this come from a template that holds itself
// among its own children.
constexpr int kMaxNestingDepth = 64;

// The first child element of the node whose "name" attribute is the name.
XMLNode* FindNamedChild(const XMLNode* node, const std::string& name) {
    // Children without a "name" are skipped; of several children sharing a name, only the first is
    // ever found.
    for (XMLNode* child : node->children) {
        const XMLValue* value = child->GetAttribute("name", GameTools::XMLFailQuiet);
        if (value != nullptr && value->GetString() == name) {
            return child;
        }
    }
    return nullptr;
}

// The number of slashes in the full name: "main/panel/ok" gives 2.
int NestingDepth(const std::string& fullName) {
    return static_cast<int>(std::count(fullName.begin(), fullName.end(), '/'));
}

}  // namespace

// The font and text tools are cached from the manager so that CreateControl can hand them to edit
// boxes and text labels. The root window is made first, zero-sized and under the given parent,
// because the window's top-level control attaches to it.
GUIWindowBase::GUIWindowBase(GameTools::DataKeeper* dataKeeper, GUIToolManager* toolManager,
                             QuenzaEngine::GUIWindow* parent, const std::string& windowName)
    : dataKeeper(dataKeeper),
      toolManager(toolManager),
      fontTool(toolManager->GetFontTool()),
      textTool(toolManager->GetTextTool()),
      windowName(windowName) {
    rootWindow = GUIManager::GetInstance()->CreateWindow(
        0, Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), nullptr, nullptr, parent);
    // Any exception from Parse deletes every control made so far and removes the root window, then
    // is rethrown to the caller.
    try {
        Parse(toolManager->GetDescriptionRoot(), windowName);
    } catch (...) {
        // A fatal description error leaves nothing of the window behind.
        for (GUIControl* control : controls) {
            delete control;
        }
        GUIManager::GetInstance()->RemoveWindow(rootWindow);
        throw;
    }
}

// The description root is both the only parent searched for the window's own element and the place
// where templates are looked up. The empty parent path makes the window's full name the name
// itself.
void GUIWindowBase::Parse(XMLNode* root, const std::string& name) {
    ParseControls(root, Chain{root}, name, "", rootWindow);
}

// The first element of the chain that has the attribute wins. Since a chain lists an element
// before its template, and a template before its own template, an element overrides what it
// inherits. Example: a button with "size" whose template has "size" and "show_action" gets its own
// size and the template's show action.
const XMLValue* GUIWindowBase::FindAttribute(const Chain& chain, const std::string& attribute) {
    for (const XMLNode* element : chain) {
        const XMLValue* value = element->GetAttribute(attribute, GameTools::XMLFailQuiet);
        if (value != nullptr) {
            return value;
        }
    }
    return nullptr;
}

// Each element of the parent's chain is searched for a child with the name, so a child defined
// both in an element and in that element's template contributes both definitions. Each element
// found is followed by its template chain. Example: parents [panel, panel_tpl], both holding "ok",
// give [panel's ok, its templates..., panel_tpl's ok, its templates...].
void GUIWindowBase::ResolveTemplates(XMLNode* root, const Chain& parents, const std::string& name,
                                     Chain& chain) {
    for (const XMLNode* parent : parents) {
        XMLNode* element = FindNamedChild(parent, name);
        if (element == nullptr) {
            continue;
        }
        chain.push_back(element);
        const XMLValue* templateName = element->GetAttribute("template", GameTools::XMLFailQuiet);
        if (templateName != nullptr) {
            // The depth starts at 1 for the first template followed.
            ResolveTemplateChain(root, templateName->GetString(), chain, 1);
        }
    }
}

// Templates are looked up only among the root's direct children, and a missing template quietly
// ends the chain. The depth counts templates followed, so a template naming itself, directly or
// round a cycle, passes kMaxTemplateDepth and is logged as fatal.
void GUIWindowBase::ResolveTemplateChain(XMLNode* root, const std::string& templateName,
                                         Chain& chain, int depth) {
    if (depth > kMaxTemplateDepth) {
        QuenzaEngine::Log::Fatal(std::string(kParseControls) + "The \"" + templateName +
                                 "\" template names itself");
    }
    XMLNode* element = FindNamedChild(root, templateName);
    if (element == nullptr) {
        return;
    }
    chain.push_back(element);
    const XMLValue* next = element->GetAttribute("template", GameTools::XMLFailQuiet);
    if (next != nullptr) {
        ResolveTemplateChain(root, next->GetString(), chain, depth + 1);
    }
}

void GUIWindowBase::ParseControls(XMLNode* root, const Chain& parents, const std::string& name,
                                  const std::string& parentPath,
                                  QuenzaEngine::GUIWindow* parentWindow) {
    Chain chain;
    ResolveTemplates(root, parents, name, chain);
    // No parent element and none of their templates holds a child of this name.
    if (chain.empty()) {
        QuenzaEngine::Log::Fatal(std::string(kParseControls) + "Unknown \"" + name + "\" window");
    }
    // The first element's tag decides the control type; the tags of templates are never consulted.
    const std::string& tag = chain.front()->name;
    // Fader elements only hold settings read by ApplyFader, so they make no control and their
    // children are not parsed.
    if (tag == "fader") {
        return;
    }
    // The language may come from a template as well. An element for another language is skipped
    // together with all its children.
    const XMLValue* language = FindAttribute(chain, "language");
    if (language != nullptr && language->GetString() != toolManager->GetLanguageCode()) {
        return;
    }
    // Full names join the path with slashes: the top-level "main" stays "main", and its child "ok"
    // becomes "main/ok".
    const std::string fullName = parentPath.empty() ? name : parentPath + "/" + name;
    if (NestingDepth(fullName) > kMaxNestingDepth) {
        QuenzaEngine::Log::Fatal(std::string(kParseControls) + "The \"" + fullName +
                                 "\" control nests too deep: a template holds itself");
    }

    // Fields whose attribute no element of the chain has keep whatever GUIControlDescription gives
    // them.
    GUIControlDescription description;
    description.name = fullName;
    if (const XMLValue* value = FindAttribute(chain, "model")) {
        description.model = value->GetString();
    }
    if (const XMLValue* value = FindAttribute(chain, "model_start_frame")) {
        description.model_start_frame = value->GetInt();
    }
    if (const XMLValue* value = FindAttribute(chain, "model_end_frame")) {
        description.model_end_frame = value->GetInt();
    }
    if (const XMLValue* value = FindAttribute(chain, "shader")) {
        description.shader = value->GetString();
    }
    if (const XMLValue* value = FindAttribute(chain, "uv")) {
        description.uv = value->GetFloat2();
    }
    if (const XMLValue* value = FindAttribute(chain, "animator_model")) {
        description.animator_model = value->GetString();
    }
    if (const XMLValue* value = FindAttribute(chain, "animator_model_start_frame")) {
        description.animator_model_start_frame = value->GetInt();
    }
    if (const XMLValue* value = FindAttribute(chain, "animator_model_end_frame")) {
        description.animator_model_end_frame = value->GetInt();
    }

    GUIControl* control = CreateControl(tag, description, parentWindow);
    // Common attributes come first, then the ones for the type. The static casts rely on the tag
    // matching what CreateControl made for it, so a new tag must be added in both places. A scroll
    // also takes the slider attributes.
    ApplyCommonAttributes(control, root, chain);
    if (tag == "text_label") {
        ApplyTextAttributes(static_cast<GUITextControl*>(control), chain);
    } else if (tag == "edit_box") {
        ApplyEditBoxAttributes(static_cast<GUIEditBoxControl*>(control), chain);
    } else if (tag == "slider") {
        ApplySliderAttributes(static_cast<GUISliderControl*>(control), chain);
    } else if (tag == "scroll") {
        ApplySliderAttributes(static_cast<GUISliderControl*>(control), chain);
        ApplyScrollAttributes(static_cast<GUIScrollControl*>(control), chain);
    }

    // Children of every element of the chain, each name once, the element's
    // own before its templates'.
    std::vector<std::string> childNames;
    // Example: the chain [dialog, dialog_tpl], where each holds an "ok", parses "ok" once. The
    // definition in the element comes before the template's, and ResolveTemplates then picks up
    // both.
    for (const XMLNode* element : chain) {
        for (const XMLNode* child : element->children) {
            const XMLValue* childName = child->GetAttribute("name", GameTools::XMLFailQuiet);
            if (childName == nullptr) {
                // Every child element needs a name, because children are found again by name in
                // ResolveTemplates.
                QuenzaEngine::Log::Fatal(std::string(kParseControls) +
                                         "Failed to find attribute \"name\" in node with \"" +
                                         child->name + "\" name");
            }
            if (std::find(childNames.begin(), childNames.end(), childName->GetString()) ==
                childNames.end()) {
                childNames.push_back(childName->GetString());
            }
        }
    }
    for (const std::string& childName : childNames) {
        // Children are placed in this control's window, and this control's whole chain is searched
        // for their definitions.
        ParseControls(root, chain, childName, fullName, control->GetWindow());
    }
}

// Each control goes into the list for its type and into the controls list that the constructor's
// error path frees.
GUIControl* GUIWindowBase::CreateControl(const std::string& tag,
                                         const GUIControlDescription& description,
                                         QuenzaEngine::GUIWindow* parentWindow) {
    GUIControl* control = nullptr;
    if (tag == "window") {
        auto* made = new GUIWindowControl(dataKeeper, parentWindow, description);
        windowControls.push_back(made);
        control = made;
    } else if (tag == "button") {
        auto* made = new GUIButtonControl(dataKeeper, parentWindow, description);
        buttonControls.push_back(made);
        control = made;
    } else if (tag == "check_box") {
        auto* made = new GUICheckBoxControl(dataKeeper, parentWindow, description);
        checkBoxControls.push_back(made);
        control = made;
    } else if (tag == "edit_box") {
        auto* made = new GUIEditBoxControl(dataKeeper, fontTool, parentWindow, description);
        editBoxControls.push_back(made);
        control = made;
    } else if (tag == "slider") {
        auto* made = new GUISliderControl(dataKeeper, parentWindow, description);
        sliderControls.push_back(made);
        control = made;
    } else if (tag == "scroll") {
        auto* made = new GUIScrollControl(dataKeeper, parentWindow, description);
        scrollControls.push_back(made);
        control = made;
    } else if (tag == "text_label") {
        auto* made = new GUITextControl(dataKeeper, fontTool, textTool, parentWindow, description);
        textControls.push_back(made);
        control = made;
    } else {
        QuenzaEngine::Log::Fatal(std::string(kParseControls) + "Unknown \"" + tag +
                                 "\" control type");
    }
    // Owned from here on, so that a fatal error in its attributes frees it too;
    // the list stays in pre-order, since children are made only afterwards.
    controls.push_back(control);
    // This list runs parallel to controls: the same index refers to the same control, and each
    // control starts out true.
    enabledControls.push_back(true);
    return control;
}

// The "height" attribute sets the control's layer.
void GUIWindowBase::ApplyCommonAttributes(GUIControl* control, XMLNode* root, const Chain& chain) {
    if (const XMLValue* value = FindAttribute(chain, "show_action")) {
        control->SetShowAction(value->GetString());
    }
    if (const XMLValue* value = FindAttribute(chain, "hide_action")) {
        control->SetHideAction(value->GetString());
    }
    if (const XMLValue* value = FindAttribute(chain, "height")) {
        control->SetLayer(value->GetInt());
    }
    if (const XMLValue* value = FindAttribute(chain, "position")) {
        control->SetPosition(value->GetFloat2());
    }
    if (const XMLValue* value = FindAttribute(chain, "size")) {
        control->SetSize(value->GetFloat2());
    }
    if (const XMLValue* value = FindAttribute(chain, "selection_position")) {
        control->SetSelectionPosition(value->GetFloat2());
    }
    if (const XMLValue* value = FindAttribute(chain, "selection_size")) {
        control->SetSelectionSize(value->GetFloat2());
    }
    const XMLValue* fader = FindAttribute(chain, "fader");
    // An empty fader value means no fader. Because the element is searched before its templates,
    // an element can clear a fader it would otherwise inherit.
    if (fader != nullptr && !fader->GetString().empty()) {
        ApplyFader(control, root, fader->GetString());
    }
}

void GUIWindowBase::ApplyFader(GUIControl* control, XMLNode* root, const std::string& fader) {
    // The fader settings are read only from the fader element itself, not from any chain, so
    // templates do not apply to faders.
    const XMLNode* element = GameTools::SelectXMLNode(root, "/faders/fader[name='" + fader + "']");
    if (element == nullptr) {
        QuenzaEngine::Log::Fatal(std::string(kParseControls) + "Unknown \"" + fader + "\" fader");
    }
    auto quiet = [element](const char* attribute) {
        return element->GetAttribute(attribute, GameTools::XMLFailQuiet);
    };
    // The fader's name is set before its settings; settings the element lacks are left unset.
    control->SetFader(fader);
    if (const XMLValue* value = quiet("type")) {
        control->SetFaderType(value->GetString());
    }
    if (const XMLValue* value = quiet("show_speed")) {
        control->SetShowSpeed(value->GetFloat());
    }
    if (const XMLValue* value = quiet("hide_speed")) {
        control->SetHideSpeed(value->GetFloat());
    }
    if (const XMLValue* value = quiet("min")) {
        control->SetFaderMin(value->GetFloat());
    }
    if (const XMLValue* value = quiet("max")) {
        control->SetFaderMax(value->GetFloat());
    }
    if (const XMLValue* value = quiet("fade_offset")) {
        control->SetFadeOffset(value->GetFloat());
    }
    if (const XMLValue* value = quiet("show_offset")) {
        control->SetShowOffset(value->GetFloat());
    }
    if (const XMLValue* value = quiet("hide_offset")) {
        control->SetHideOffset(value->GetFloat());
    }
}

// These run in a fixed order. The layout is updated right after font size, multiline and auto font
// size, and the attributes in between do not update it.
void GUIWindowBase::ApplyTextAttributes(GUITextControl* control, const Chain& chain) {
    if (const XMLValue* value = FindAttribute(chain, "alignment_h")) {
        control->SetHorizontalAlignment(value->GetString());
    }
    if (const XMLValue* value = FindAttribute(chain, "alignment_v")) {
        control->SetVerticalAlignment(value->GetString());
    }
    if (const XMLValue* value = FindAttribute(chain, "font")) {
        control->SetFont(value->GetString());
    }
    if (const XMLValue* value = FindAttribute(chain, "text")) {
        control->SetText(value->GetString());
    }
    if (const XMLValue* value = FindAttribute(chain, "color")) {
        control->SetColor(value->GetFloat4());
    }
    if (const XMLValue* value = FindAttribute(chain, "angle")) {
        control->SetAngle(value->GetFloat());
    }
    if (const XMLValue* value = FindAttribute(chain, "font_size")) {
        control->SetFontSize(value->GetFloat());
        control->UpdateLayout();
    }
    if (const XMLValue* value = FindAttribute(chain, "multiline")) {
        control->SetMultiline(value->GetBool());
        control->UpdateLayout();
    }
    if (const XMLValue* value = FindAttribute(chain, "line_space")) {
        control->SetLineSpace(value->GetFloat());
    }
    if (const XMLValue* value = FindAttribute(chain, "printing_mode")) {
        control->SetPrintingMode(value->GetBool());
    }
    if (const XMLValue* value = FindAttribute(chain, "printing_speed")) {
        control->SetPrintingSpeed(value->GetFloat());
    }
    if (const XMLValue* value = FindAttribute(chain, "max_printing_time")) {
        control->SetMaxPrintingTime(value->GetFloat());
    }
    if (const XMLValue* value = FindAttribute(chain, "auto_font_size")) {
        control->SetAutoFontSize(value->GetBool());
        control->UpdateLayout();
    }
}

void GUIWindowBase::ApplyEditBoxAttributes(GUIEditBoxControl* control, const Chain& chain) {
    if (const XMLValue* value = FindAttribute(chain, "font")) {
        control->SetFont(value->GetString());
    }
    if (const XMLValue* value = FindAttribute(chain, "font_color")) {
        control->SetFontColor(value->GetFloat4());
    }
    if (const XMLValue* value = FindAttribute(chain, "text_offset")) {
        control->SetTextOffset(value->GetFloat2());
    }
    if (const XMLValue* value = FindAttribute(chain, "cursor_character")) {
        const std::wstring& text = value->GetWString();
        // An empty value gives a space; only the first character of a longer value is used.
        control->SetCursorCharacter(text.empty() ? L' ' : text.front());
    }
    if (const XMLValue* value = FindAttribute(chain, "max_character_count")) {
        // The engine widget counts unsigned: a negative count would allow
        // about four billion characters.
        if (value->GetInt() < 0) {
            QuenzaEngine::Log::Fatal(std::string(kParseControls) + "The \"" + control->GetName() +
                                     "\" control's \"max_character_count\" is negative");
        }
        control->SetMaxCharacterCount(value->GetInt());
    }
    if (const XMLValue* value = FindAttribute(chain, "max_text_length")) {
        control->SetMaxTextLength(value->GetFloat());
    }
    if (const XMLValue* value = FindAttribute(chain, "visible_text_width")) {
        control->SetVisibleTextWidth(value->GetFloat());
    }
}

void GUIWindowBase::ApplySliderAttributes(GUISliderControl* control, const Chain& chain) {
    // The toddler is always set, even when no element has these attributes: an empty model and
    // shader, with a uv scale of 1,1.
    const XMLValue* model = FindAttribute(chain, "toddler_model");
    const XMLValue* shader = FindAttribute(chain, "toddler_shader");
    const XMLValue* uv = FindAttribute(chain, "toddler_uv");
    control->SetToddler(model != nullptr ? model->GetString() : std::string(),
                        shader != nullptr ? shader->GetString() : std::string(),
                        uv != nullptr ? uv->GetFloat2() : Vector2(1.0f, 1.0f));
    if (const XMLValue* value = FindAttribute(chain, "toddler_size")) {
        control->SetToddlerSize(value->GetFloat2());
    }
    if (const XMLValue* value = FindAttribute(chain, "toddler_min_position")) {
        control->SetToddlerMinPosition(value->GetFloat2());
    }
    if (const XMLValue* value = FindAttribute(chain, "toddler_max_position")) {
        control->SetToddlerMaxPosition(value->GetFloat2());
    }
    if (const XMLValue* value = FindAttribute(chain, "orientation")) {
        control->SetOrientation(value->GetString());
    }
    if (const XMLValue* value = FindAttribute(chain, "toddler_selection_position")) {
        control->SetToddlerSelectionPosition(value->GetFloat2());
    }
    if (const XMLValue* value = FindAttribute(chain, "toddler_selection_size")) {
        control->SetToddlerSelectionSize(value->GetFloat2());
    }
}

void GUIWindowBase::ApplyScrollAttributes(GUIScrollControl* control, const Chain& chain) {
    // The increase button is handled first, then the decrease button, with prefixed names such as
    // "increase_button_size" and "decrease_button_size".
    for (const bool increase : {true, false}) {
        const std::string prefix = increase ? "increase_button_" : "decrease_button_";
        const XMLValue* model = FindAttribute(chain, prefix + "model");
        const XMLValue* shader = FindAttribute(chain, prefix + "shader");
        const XMLValue* uv = FindAttribute(chain, prefix + "uv");
        const std::string modelName = model != nullptr ? model->GetString() : std::string();
        const std::string shaderName = shader != nullptr ? shader->GetString() : std::string();
        const Vector2 scale = uv != nullptr ? uv->GetFloat2() : Vector2(1.0f, 1.0f);
        if (increase) {
            control->SetIncreaseButton(modelName, shaderName, scale);
        } else {
            control->SetDecreaseButton(modelName, shaderName, scale);
        }
        // The button's settings are changed through the reference: size and position are written
        // directly, while the selection values go through setters.
        GUIScrollControl::ButtonSettings& button =
            increase ? control->IncreaseButton() : control->DecreaseButton();
        if (const XMLValue* value = FindAttribute(chain, prefix + "size")) {
            button.size = value->GetFloat2();
        }
        if (const XMLValue* value = FindAttribute(chain, prefix + "position")) {
            button.position = value->GetFloat2();
        }
        if (const XMLValue* value = FindAttribute(chain, prefix + "selection_position")) {
            button.SetSelectionPosition(value->GetFloat2());
        }
        if (const XMLValue* value = FindAttribute(chain, prefix + "selection_size")) {
            button.SetSelectionSize(value->GetFloat2());
        }
    }
    // The alignment is set after both buttons are configured.
    if (const XMLValue* value = FindAttribute(chain, "buttons_alignment")) {
        control->SetButtonsAlignment(value->GetString());
    }
}

}  // namespace GUITools
