#pragma once
// The "text_label" control: a rectangle in which a localised text is laid out
// in lines and drawn with a bitmap font. The text is composed of text keys
// and quoted literals with case modifiers; "%WORD%" placeholders take the
// values the screens set; the "{rule ...}{content}" markup gives runs of the
// text their own colour, font, size and offset; lines break at '|' and '\n'
// and, when multi-line, at blanks; the font size can shrink until the text
// fits; in printing mode the text is typed in and erased over time.
//
// Widths: lines wrap at, and the automatic font size fits, the control's own
// width (its size). Alignment places each line inside the control's width as
// a block as wide as the larger of the line and the layout width, the line
// starting at the block's left edge; the default layout width 0 aligns each
// line by its own width. Texts given one layout width (such as the larger of
// their natural widths) therefore line up at their left edges wherever their
// alignment puts them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "guitools/GUIControl.h"

namespace QuenzaEngine {
class GUIFont;
class GUIFontManager;
}  // namespace QuenzaEngine

namespace GUITools {

class GUIFontTool;
class GUITextTool;

// One style rule of the markup; it styles one run of the text (or several,
// when its content spans lines). Screens may overwrite the overrides.
struct GUITextRule {
    bool hasColor = false;
    QuenzaEngine::Color color;  // replaces the control's colour
    bool hasFont = false;
    int fontIndex = -1;  // the run's font (-1 draws nothing)
    bool hasSize = false;
    float sizeFactor = 1.0f;  // multiplies the effective font size
    bool hasOffset = false;
    QuenzaEngine::Vector2 offset;  // added to the run's position
    // Where the run was last printed, in GUI units: the start and the end of
    // its base line (its end on a line it shares is where the next run starts).
    QuenzaEngine::Vector2 printedStart;
    QuenzaEngine::Vector2 printedEnd;
};

class GUITextControl : public GUIControl {
public:
    using Rules = std::vector<std::unique_ptr<GUITextRule>>;

    // A control with the default settings (white, left and bottom aligned, no
    // font, no text) whose widget is made under the parent from the
    // description's model, shader and texture scale.
    GUITextControl(GameTools::DataKeeper* dataKeeper, GUIFontTool* fontTool, GUITextTool* textTool,
                   QuenzaEngine::GUIWindow* parent, const GUIControlDescription& description);
    // Removes the widget.
    ~GUITextControl() override;

    // The per-frame step: the base's transitions, then printing progress,
    // layout when out of date, and the drawing of the lines.
    void Update() override;

    // The font of the font tool by name; an unknown name leaves no font.
    void SetFont(const std::string& name);
    // Composes the text from '+'-joined keys and quoted literals with modifiers.
    void SetText(const std::string& text);
    // Shows the wide text as it stands.
    void SetLiteralText(const std::wstring& text);
    // Sets the value that replaces "%" + name + "%".
    void SetVariable(const std::wstring& name, const std::wstring& value);
    void SetVariable(const std::string& name, const std::wstring& value);
    // The text colour, used from the next drawing on.
    void SetColor(const QuenzaEngine::Color& value) { color = value; }
    void SetColor(float red, float green, float blue, float alpha);
    const QuenzaEngine::Color& GetColor() const { return color; }
    // Whether printing has reached either end (always true outside printing mode).
    bool IsPrintingDone() const { return printingDone; }
    // The base's coming in, and a text still being typed in.
    bool IsComingIn() const override;

    // Rebuilds the lines, the style runs and the natural width now.
    void UpdateLayout();
    // Rebuilds the layout when something changed since the last one.
    void RefreshLayout();
    // Queues one line on the widget run by run, aligned as a whole.
    void PrintLine(int flags, const QuenzaEngine::Vector2& pen, const std::wstring& line,
                   const Rules& lineRules, const std::vector<int>& ruleNumbers);

    // "left", "right" or anything else (centred).
    void SetHorizontalAlignment(const std::string& value) { alignmentH = value; }
    const std::string& GetHorizontalAlignment() const { return alignmentH; }
    // "top", "bottom" or anything else (centred).
    void SetVerticalAlignment(const std::string& value) { alignmentV = value; }
    const std::string& GetVerticalAlignment() const { return alignmentV; }
    // The text's angle in radians.
    void SetAngle(float value) { angle = value; }
    float GetAngle() const { return angle; }
    // The font size in GUI units; -1 uses the font's own.
    void SetFontSize(float value);
    float GetFontSize() const { return fontSize; }
    // Whether lines also break at blanks to fit the control's width.
    void SetMultiline(bool value);
    bool IsMultiline() const { return multiline; }
    // Extra distance between lines.
    void SetLineSpace(float value);
    float GetLineSpace() const { return lineSpace; }
    // Whether the text is typed in and erased over time.
    void SetPrintingMode(bool value) { printingMode = value; }
    bool IsPrintingMode() const { return printingMode; }
    // Characters per second.
    void SetPrintingSpeed(float value) { printingSpeed = value; }
    float GetPrintingSpeed() const { return printingSpeed; }
    // The longest a whole text may take to type, in seconds.
    void SetMaxPrintingTime(float value) { maxPrintingTime = value; }
    float GetMaxPrintingTime() const { return maxPrintingTime; }
    // Whether the font size shrinks until the text fits the control.
    void SetAutoFontSize(bool value);
    bool IsAutoFontSize() const { return autoFontSize; }
    // The width lines are aligned as (see the top of this file); 0 for none.
    void SetLayoutWidth(float value) { layoutWidth = value; }
    float GetLayoutWidth() const { return layoutWidth; }

    // The width of the widest line of the last layout (0 without lines).
    float GetNaturalWidth() const { return naturalWidth; }
    // The font size the last layout chose.
    float GetEffectiveFontSize() const { return effectiveFontSize; }
    // The style rules of the current layout, numbered from 1 in order of appearance.
    const Rules& GetRules() const { return rules; }
    // The lines of the current layout.
    const std::vector<std::wstring>& GetLines() const { return lines; }
    // For each line, the rule number of each character (0 for none).
    const std::vector<std::vector<int>>& GetLineRuleNumbers() const { return lineRuleNumbers; }
    // The font name, its index and the loaded font (null for an unknown name).
    const std::string& GetFontName() const { return fontName; }
    int GetFontIndex() const { return fontIndex; }
    // The text as last given, and the text composed from it.
    const std::string& GetSourceText() const { return sourceText; }
    const std::wstring& GetDisplayText() const { return displayText; }
    // How many characters of the printed text are shown.
    float GetPrintingProgress() const { return printingProgress; }
    // Whether the layout must be rebuilt before the next drawing.
    bool IsLayoutDirty() const { return layoutDirty; }

private:
    // The text with the variables replaced and the markup taken out; the rule
    // number of each character goes to numbers.
    std::wstring ApplyMarkup(std::vector<int>& numbers);
    // Builds the lines from the working text at the effective size.
    void BuildLines(const std::wstring& text, const std::vector<int>& numbers, float& widest,
                    float& height);
    // The width of the text with the font at the size.
    float MeasureWidth(QuenzaEngine::GUIFont* measured, const std::wstring& text,
                       float atSize) const;
    // How far the line moves from the pen by the alignment flags.
    QuenzaEngine::Vector2 AlignmentShift(int flags, const QuenzaEngine::Vector2& pen,
                                         const std::wstring& line);
    // Typing forward or erasing backward by the frame time.
    void AdvancePrinting();
    // Empties the saved layout.
    void ClearSavedLayout();

    QuenzaEngine::GUIFontManager* fontManager = nullptr;
    GUIFontTool* fontTool = nullptr;
    GUITextTool* textTool = nullptr;
    std::string alignmentH = "left";
    std::string alignmentV = "bottom";
    std::string fontName;
    int fontIndex = -1;
    QuenzaEngine::GUIFont* font = nullptr;
    std::string sourceText;
    std::wstring displayText;
    QuenzaEngine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float angle = 0.0f;
    float fontSize = -1.0f;
    bool multiline = false;
    float lineSpace = 0.0f;
    bool printingMode = false;
    float printingSpeed = 1.0f;
    float maxPrintingTime = 100000.0f;
    bool autoFontSize = false;
    std::vector<std::wstring> lines;
    int totalCharacters = 0;
    Rules rules;
    std::vector<std::vector<int>> lineRuleNumbers;
    float printingProgress = 0.0f;
    bool printingDone = true;
    std::vector<std::wstring> savedLines;
    Rules savedRules;
    std::vector<std::vector<int>> savedLineRuleNumbers;
    std::vector<std::wstring> variableNames;
    std::vector<std::wstring> variableValues;
    float effectiveFontSize = -1.0f;
    bool layoutDirty = false;
    float naturalWidth = 0.0f;
    float layoutWidth = 0.0f;
};

}  // namespace GUITools
