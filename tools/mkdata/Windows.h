#pragma once
// The window descriptions: the fader table, the templates the windows share
// and every window of the game, laid out in 800 x 600 units (y up from the
// bottom-left corner) for a 1024 x 768 screen. Each is written as one file
// below ui\windows\.

#include <string>
#include <vector>

#include "tools/mkdata/WindowXml.h"

namespace Tools {

class DataSet;
class UiKit;

// The sizes and names the windows share.
namespace Layout {
inline constexpr float kButtonW = 220;
inline constexpr float kButtonH = 48;
inline constexpr float kIcon = 44;
inline constexpr float kCheck = 36;
inline constexpr float kScrollW = 300;
inline constexpr float kScrollH = 40;
inline constexpr int kNameLength = 20;
}  // namespace Layout

// One description file: its top-level element.
using Descriptions = std::vector<Element>;

// The fader table and the templates.
void AddTemplates(Descriptions& out, UiKit& kit);
// Start-up, main menu, options, exit, high scores.
void AddMenuWindows(Descriptions& out, UiKit& kit);
// The player profile windows.
void AddProfileWindows(Descriptions& out, UiKit& kit);
// The start of day, the shop, the dialogues and the results.
void AddDayWindows(Descriptions& out, UiKit& kit);
// The machine shop.
Element UpgradeWindow(UiKit& kit);
// The café's own windows: the HUD, the tutorial and the in-game menus.
void AddGameWindows(Descriptions& out, UiKit& kit);
// The introduction comic.
void AddIntroductionWindow(Descriptions& out, UiKit& kit);

// A panel control named "window" that pops in, with the kit's panel of that size.
Element Panel(UiKit& kit, float x, float y, float w, float h);
// A button of the template with its caption's text expression.
Element CaptionButton(const std::string& name, float x, float y, const std::string& text,
                      const std::string& tmpl = "template_button");
// A title over the whole width at the height, in light outlined letters
// that read over any picture.
Element Title(const std::string& name, float y, const std::string& text);
// A title across the top of a panel of the width, in dark letters.
Element PanelTitle(const std::string& name, float y, float panelWidth, const std::string& text);

// A window of a dialog template whose question and button captions are the
// text expressions (an empty one keeps the template's).
Element Dialog(const std::string& name, const std::string& tmpl, const std::string& question,
               const std::string& button1, const std::string& button0);

// Adds every description below ui\windows\, the file named after its
// top-level element's name (the fader table as faders.xml).
void AddWindows(DataSet& dataSet, UiKit& kit);

}  // namespace Tools
