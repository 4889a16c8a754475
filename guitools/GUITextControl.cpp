// The text control: composing the text, the layout of lines and style runs,
// printing progress and drawing.

#include "guitools/GUITextControl.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "gametools/XMLValue.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"

namespace GUITools {

using QuenzaEngine::Color;
using QuenzaEngine::GUIFont;
using QuenzaEngine::Vector2;

namespace {

// Room reserved for the rule numbers of a line.
constexpr std::size_t kLineReserve = 50;
// The smallest size the automatic font size shrinks to.
constexpr float kSmallestAutoSize = 8.0f;

// Component-wise helpers for the pen, alignment shift and rule positions below.
Vector2 Plus(const Vector2& a, const Vector2& b) {
    return Vector2(a.x + b.x, a.y + b.y);
}

Vector2 Minus(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y);
}

Vector2 Times(const Vector2& a, float factor) {
    return Vector2(a.x * factor, a.y * factor);
}

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

// Applies a lower-cased case modifier ("[fu]", "[wu]", "[u]", "[l]") to the piece.
void ApplyModifier(const std::string& modifier, std::wstring& piece) {
    // An empty piece is left as it is, which also keeps the piece[0] accesses below in range.
    if (piece.empty()) {
        return;
    }
    // Only the first character is raised: "hello world" becomes "Hello world".
    if (modifier == "[fu]") {
        piece[0] = static_cast<wchar_t>(std::towupper(piece[0]));
    } else if (modifier == "[wu]") {
        for (wchar_t& c : piece) {
            c = static_cast<wchar_t>(std::towlower(c));
        }
        piece[0] = static_cast<wchar_t>(std::towupper(piece[0]));
        // A word after a blank is capitalised unless it is a last word of one letter.
        std::size_t blank = piece.find(L' ');
        while (blank != std::wstring::npos) {
            if (blank + 2 < piece.size()) {
                piece[blank + 1] = static_cast<wchar_t>(std::towupper(piece[blank + 1]));
            }
            // The next search starts two past the blank, skipping the character just raised; once
            // fewer than two characters follow a blank, the scan stops.
            blank = blank + 2 < piece.size() ? piece.find(L' ', blank + 2) : std::wstring::npos;
        }
    } else if (modifier == "[u]") {
        for (wchar_t& c : piece) {
            c = static_cast<wchar_t>(std::towupper(c));
        }
    } else if (modifier == "[l]") {
        for (wchar_t& c : piece) {
            c = static_cast<wchar_t>(std::towlower(c));
        }
    }
}

// The position of the first and one past the last character that is not
// white space in text[0, length); first == last when there is none.
void TrimRange(const std::wstring& text, std::size_t length, std::size_t& first,
               std::size_t& last) {
    // Both ends move inward: "  ab " with length 5 gives first 2 and last 4.
    first = 0;
    last = length;
    while (first < last && std::iswspace(text[first])) {
        ++first;
    }
    while (last > first && std::iswspace(text[last - 1])) {
        --last;
    }
}

// A measure of a growing text with the font at the size. The glyph boxes
// are taken at the font's own size: it is set for the start.
GUIFont::TextMeasure StartMeasure(GUIFont& font, float angle, float atSize) {
    // The font's own size is swapped only while the measure is constructed and is restored right
    // after. The returned measure is then fed character by character with Add.
    const float own = font.size;
    font.size = atSize;
    GUIFont::TextMeasure measure(font, angle, atSize);
    font.size = own;
    return measure;
}

}  // namespace

GUITextControl::GUITextControl(GameTools::DataKeeper* dataKeeper, GUIFontTool* fontTool,
                               GUITextTool* textTool, QuenzaEngine::GUIWindow* parent,
                               const GUIControlDescription& description)
    : GUIControl(dataKeeper, description.name), fontTool(fontTool), textTool(textTool) {
    QuenzaEngine::GUIManager* gui = QuenzaEngine::GUIManager::GetInstance();
    // AlignmentShift and PrintLine dereference this font manager on every drawn line.
    fontManager = gui->GetFontManager();
    QuenzaEngine::GUIWindow* window = gui->CreateWindow(
        QuenzaEngine::GUIWindowColored, position, size, FetchModel(description.model),
        FetchShaderUser(description.shader), parent);
    window->ScaleTextureCoordinates(description.uv);
    Setup(window, description);
}

GUITextControl::~GUITextControl() {
    QuenzaEngine::GUIManager::GetInstance()->RemoveWindow(widget);
}

void GUITextControl::SetFont(const std::string& name) {
    fontName = name;
    // Without a font tool, the index and font are cleared to -1 and null. UpdateLayout then builds
    // nothing and Update draws nothing until a font is found.
    fontIndex = fontTool != nullptr ? fontTool->GetFontIndex(name) : -1;
    font = fontTool != nullptr ? fontTool->GetFont(name) : nullptr;
    layoutDirty = true;
}

void GUITextControl::SetText(const std::string& text) {
    if (printingMode) {
        // In printing mode, a different text clears printingDone so typing runs again; the same
        // text leaves the flag as it was.
        printingDone = printingDone && text == sourceText;
    }
    sourceText = text;
    displayText.clear();
    std::size_t start = 0;
    // The text is split at '+'. Start moves one past each '+', and the loop runs while start <=
    // size, so a trailing '+' yields an empty part, which is skipped. Example: "'Hi '+NAME[u]"
    // gives the literal "Hi " followed by the text of key NAME in upper case.
    while (start <= text.size()) {
        std::size_t end = text.find('+', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        std::string modifier;
        // Only the last bracket pair is the modifier. Every occurrence of that exact text is
        // removed from the part, and the modifier is lowered, so "[U]" acts as "[u]".
        const std::size_t open = part.rfind('[');
        const std::size_t close = part.rfind(']');
        if (open != std::string::npos && close != std::string::npos && open < close) {
            modifier = part.substr(open, close - open + 1);
            QuenzaEngine::RemoveAll(part, modifier);
            modifier = QuenzaEngine::ToLower(modifier);
        }
        std::wstring piece;
        // A part that starts and ends with a quote is a literal, and a lone quote gives an empty
        // piece. Any other part is a text key; without a text tool it shows "UNKNOWN".
        if (!part.empty() && IsQuote(part.front()) && IsQuote(part.back())) {
            piece = QuenzaEngine::NarrowToWide(part.size() > 1 ? part.substr(1, part.size() - 2)
                                                               : std::string());
        } else {
            piece = textTool != nullptr ? textTool->GetText(part) : std::wstring(L"UNKNOWN");
        }
        ApplyModifier(modifier, piece);
        displayText += piece;
    }
    layoutDirty = true;
}

void GUITextControl::SetLiteralText(const std::wstring& text) {
    if (printingMode) {
        // The comparison is with the composed text, so a repeated literal keeps the printing
        // state.
        printingDone = printingDone && text == displayText;
    }
    // Built by appending: see "GCC 12's false warnings" in README.md.
    sourceText.assign(1, '\'');
    // The quotes make sourceText read as a literal in SetText's syntax. They also keep it
    // non-empty even for an empty text, which UpdateLayout and Update check before going on.
    sourceText.append(QuenzaEngine::WideToNarrow(text));
    sourceText.push_back('\'');
    displayText = text;
    layoutDirty = true;
}

void GUITextControl::SetVariable(const std::wstring& name, const std::wstring& value) {
    // Names and values are parallel vectors of equal length. A known name has its value replaced;
    // a new name is appended, so names are substituted in order of first setting.
    auto found = std::find(variableNames.begin(), variableNames.end(), name);
    if (found != variableNames.end()) {
        variableValues[found - variableNames.begin()] = value;
    } else {
        variableNames.push_back(name);
        variableValues.push_back(value);
    }
    layoutDirty = true;
}

void GUITextControl::SetVariable(const std::string& name, const std::wstring& value) {
    SetVariable(QuenzaEngine::NarrowToWide(name), value);
}

void GUITextControl::SetColor(float red, float green, float blue, float alpha) {
    // The colour is read only when drawing, so the layout is not marked dirty.
    color = Color(red, green, blue, alpha);
}

void GUITextControl::SetFontSize(float value) {
    // Each setter that changes line breaking or sizes marks the layout dirty; Update rebuilds it
    // through RefreshLayout before drawing.
    fontSize = value;
    layoutDirty = true;
}

void GUITextControl::SetMultiline(bool value) {
    multiline = value;
    layoutDirty = true;
}

void GUITextControl::SetLineSpace(float value) {
    lineSpace = value;
    layoutDirty = true;
}

void GUITextControl::SetAutoFontSize(bool value) {
    autoFontSize = value;
    layoutDirty = true;
}

void GUITextControl::ClearSavedLayout() {
    savedLines.clear();
    savedRules.clear();
    savedLineRuleNumbers.clear();
}

void GUITextControl::RefreshLayout() {
    if (layoutDirty) {
        UpdateLayout();
    }
}

void GUITextControl::UpdateLayout() {
    // Without a font, layoutDirty stays set, so the next RefreshLayout tries again.
    if (font == nullptr) {
        return;
    }
    layoutDirty = false;
    if (printingMode) {
        // The previous text is erased before the new one is typed.
        savedLines = std::move(lines);
        savedRules = std::move(rules);
        savedLineRuleNumbers = std::move(lineRuleNumbers);
    }
    lines.clear();
    rules.clear();
    lineRuleNumbers.clear();
    // With an empty source, the lines were just cleared, so Update draws nothing.
    if (sourceText.empty()) {
        totalCharacters = 0;
        naturalWidth = 0.0f;
        return;
    }
    std::vector<int> numbers;
    const std::wstring text = ApplyMarkup(numbers);
    // A fontSize of 0 or less, such as the default -1, uses the font's own size.
    effectiveFontSize = fontSize > 0.0f ? fontSize : font->size;
    float widest = 0.0f;
    float height = 0.0f;
    BuildLines(text, numbers, widest, height);
    // Each pass lowers the size by 1 and rebuilds, until the text fits both width and height or
    // the size is no longer above the limit. From 20, the last try is at 8.
    while (autoFontSize && !lines.empty() && effectiveFontSize > kSmallestAutoSize &&
           (size.x < widest || size.y < height)) {
        effectiveFontSize = std::max(effectiveFontSize - 1.0f, 0.0f);
        BuildLines(text, numbers, widest, height);
    }
    naturalWidth = lines.empty() ? 0.0f : widest;
}

std::wstring GUITextControl::ApplyMarkup(std::vector<int>& numbers) {
    // Variables are replaced in the order they were first set, so a %name% inside a value is
    // replaced only if that name was set later.
    std::wstring text = displayText;
    for (std::size_t i = 0; i < variableNames.size(); ++i) {
        QuenzaEngine::ReplaceAllW(text, L"%" + variableNames[i] + L"%", variableValues[i]);
    }
    // Numbers stay parallel to text through every erase below; 0 marks a character outside any
    // rule.
    numbers.assign(text.size(), 0);
    // Each rule's braces and keywords are searched from the rule's own start;
    // a rule without its two closing braces leaves the rest of the text as it
    // stands. Every pass removes a rule head, so the loop ends.
    std::size_t head;
    while ((head = text.find(L"{rule")) != std::wstring::npos) {
        const std::size_t close = text.find(L'}', head);
        if (close == std::wstring::npos) {
            break;
        }
        const std::size_t contentClose = text.find(L'}', close + 1);
        if (contentClose == std::wstring::npos) {
            break;
        }
        auto rule = std::make_unique<GUITextRule>();
        static const wchar_t* const kKeywords[] = {L"color(", L"font(", L"size(", L"offset("};
        for (int k = 0; k < 4; ++k) {
            const std::wstring keyword = kKeywords[k];
            // A keyword counts only if it starts before the rule's first '}'. Its argument runs to
            // the next ')', or to that brace when the ')' is missing or lies beyond it.
            const std::size_t at = text.find(keyword, head);
            if (at == std::wstring::npos || at >= close) {
                continue;
            }
            const std::size_t from = at + keyword.size();
            std::size_t to = text.find(L')', at);
            if (to == std::wstring::npos || to > close) {
                to = close;
            }
            const GameTools::XMLValue argument(text.substr(from, to - from));
            switch (k) {
                case 0:
                    rule->hasColor = true;
                    rule->color = argument.GetFloat4();
                    break;
                case 1:
                    rule->hasFont = true;
                    // An unknown font name or a missing font tool gives -1, which makes the run
                    // draw nothing.
                    rule->fontIndex =
                        fontTool != nullptr ? fontTool->GetFontIndex(argument.GetString()) : -1;
                    break;
                case 2:
                    rule->hasSize = true;
                    rule->sizeFactor = argument.GetFloat();
                    break;
                default:
                    rule->hasOffset = true;
                    rule->offset = argument.GetFloat2();
                    break;
            }
        }
        rules.push_back(std::move(rule));
        // Rules are numbered from 1 in the order they appear, matching their index plus one in
        // rules.
        const int number = static_cast<int>(rules.size());
        if (contentClose == close + 1) {
            // "}}": no character opens a content, so the content is empty.
            text.erase(head, contentClose + 1 - head);
            numbers.erase(numbers.begin() + head, numbers.begin() + contentClose + 1);
            continue;
        }
        // The content's closing brace is erased first so the head and first brace keep their
        // positions. The character right after the first '}' goes with the head. Example: "A{rule
        // size(2)}{BC}D" has head 1, close 14 and contentClose 18. It becomes "ABCD", with length
        // 18-14-2 = 2 and numbers 0,1,1,0.
        text.erase(contentClose, 1);
        numbers.erase(numbers.begin() + contentClose);
        text.erase(head, close + 2 - head);
        numbers.erase(numbers.begin() + head, numbers.begin() + close + 2);
        const std::size_t length = contentClose - close - 2;
        std::fill(numbers.begin() + head, numbers.begin() + head + length, number);
    }
    return text;
}

float GUITextControl::MeasureWidth(GUIFont* measured, const std::wstring& text,
                                   float atSize) const {
    // A null font measures as 0. The measure uses the control's angle.
    if (measured == nullptr) {
        return 0.0f;
    }
    // The glyph boxes are taken at the font's own size: it is set for the measure.
    const float own = measured->size;
    measured->size = atSize;
    const float width = measured->MeasureText(text, angle, atSize).x;
    measured->size = own;
    return width;
}

void GUITextControl::BuildLines(const std::wstring& text, const std::vector<int>& numbers,
                                float& widest, float& height) {
    // Lines and lineRuleNumbers grow together, one numbers vector per line of the same length.
    // Widest and height go back to UpdateLayout's fit test.
    lines.clear();
    lineRuleNumbers.clear();
    totalCharacters = 0;
    std::wstring line;
    std::vector<int> lineNumbers;
    lineNumbers.reserve(kLineReserve);
    auto finish = [this](std::wstring&& finished, std::vector<int>&& finishedNumbers) {
        lines.push_back(std::move(finished));
        lineRuleNumbers.push_back(std::move(finishedNumbers));
    };
    // A line carries the blank it was broken at in front until it is
    // finished, trimmed; that blank takes no room. The line from its first
    // character that is not white space (lead) is measured as it grows: the
    // measure starts again only when the line's start moves.
    std::size_t lead = 0;
    GUIFont::TextMeasure measure = StartMeasure(*font, angle, effectiveFontSize);
    std::size_t measuredFrom = 0;
    std::size_t measuredTo = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A '\r' is dropped, so "\r\n" breaks only once.
        if (c == L'\r') {
            continue;
        }
        if (c == L'\n' || c == L'|') {
            // Trimmed as a wrapped line is: the blank a wrap carried goes
            // too. A line left empty stays, as a blank line.
            std::size_t first = 0;
            std::size_t last = 0;
            TrimRange(line, line.size(), first, last);
            finish(line.substr(first, last - first),
                   std::vector<int>(lineNumbers.begin() + first, lineNumbers.begin() + last));
            line.clear();
            lineNumbers = std::vector<int>();
            lineNumbers.reserve(kLineReserve);
            lead = 0;
            measure = StartMeasure(*font, angle, effectiveFontSize);
            measuredFrom = 0;
            measuredTo = 0;
            continue;
        }
        line += c;
        lineNumbers.push_back(numbers[i]);
        // Without multiline, nothing is measured and lines split only at '|' and '\n'.
        if (!multiline) {
            continue;
        }
        // Lead advances only while every character so far is white space, so it stops at the
        // line's first non-blank.
        if (lead + 1 == line.size() && std::iswspace(c)) {
            ++lead;
        }
        if (lead != measuredFrom) {
            measure = StartMeasure(*font, angle, effectiveFontSize);
            measuredFrom = lead;
            measuredTo = lead;
        }
        // Only the characters added since the last pass are fed, so each character is measured
        // once per line start.
        for (; measuredTo < line.size(); ++measuredTo) {
            measure.Add(line[measuredTo]);
        }
        // The line still fits while its measured width is not above the control's width.
        if (!(size.x < measure.GetSize().x)) {
            continue;
        }
        // Too wide: break before the last blank; a word is never split.
        const std::size_t blank = line.rfind(L' ');
        // With no blank, the line keeps growing past the width and is tested again on each new
        // character.
        if (blank == std::wstring::npos || line.size() < 2) {
            continue;
        }
        std::size_t first = 0;
        std::size_t last = 0;
        TrimRange(line, blank, first, last);
        // If everything before the blank is white space, no line is finished.
        if (first < last) {
            finish(line.substr(first, last - first),
                   std::vector<int>(lineNumbers.begin() + first, lineNumbers.begin() + last));
        }
        // A blank at 0 is the carried blank itself: nothing precedes it, so the line keeps
        // growing.
        if (blank == 0) {
            continue;
        }
        // The blank stays in front of the rest as the carried one. Example: "one two" going too
        // wide at its last 'o' finishes "one" and carries " two", with lead 1.
        line.erase(0, blank);
        lineNumbers.erase(lineNumbers.begin(), lineNumbers.begin() + blank);
        lead = 0;
        while (lead < line.size() && std::iswspace(line[lead])) {
            ++lead;
        }
        // The carried characters are measured with the next one.
        measure = StartMeasure(*font, angle, effectiveFontSize);
        measuredFrom = lead;
        measuredTo = lead;
    }
    std::size_t first = 0;
    std::size_t last = 0;
    TrimRange(line, line.size(), first, last);
    // A trailing line of only white space is dropped, unlike a blank line ended by a break.
    if (first < last) {
        finish(line.substr(first, last - first),
               std::vector<int>(lineNumbers.begin() + first, lineNumbers.begin() + last));
    }
    widest = 0.0f;
    for (const std::wstring& finished : lines) {
        // Only the trimmed line characters count, so markup, breaks and dropped blanks take no
        // printing time.
        totalCharacters += static_cast<int>(finished.size());
        widest = std::max(widest, MeasureWidth(font, finished, effectiveFontSize));
    }
    const float count = static_cast<float>(lines.size());
    // Example: 3 lines at size 20 with line space 4 give 3*20 + 2*4 = 68.
    height = lines.empty() ? 0.0f : count * effectiveFontSize + (count - 1.0f) * lineSpace;
}

Vector2 GUITextControl::AlignmentShift(int flags, const Vector2& pen, const std::wstring& line) {
    // With no flags there is no shift. Otherwise the shift is where the font manager places the
    // line with these flags minus where it places it with none, so only the alignment part
    // remains.
    if (flags == 0) {
        return Vector2(0.0f, 0.0f);
    }
    Vector2 shift = Minus(fontManager->GetTextPosition(flags, fontIndex, widget, pen, angle, line),
                          fontManager->GetTextPosition(0, fontIndex, widget, pen, angle, line));
    if (layoutWidth > 0.0f && font != nullptr) {
        // The line is aligned as a block of the layout width and starts at its left edge.
        const float extra = layoutWidth - font->MeasureText(line, angle, -1.0f).x;
        if (extra > 0.0f) {
            if ((flags & QuenzaEngine::TextAlignCenterH) != 0) {
                shift.x -= extra * 0.5f;
            } else if ((flags & QuenzaEngine::TextAlignLeft) == 0 &&
                       (flags & QuenzaEngine::TextAlignRight) != 0) {
                shift.x -= extra;
            }
        }
    }
    return shift;
}

void GUITextControl::PrintLine(int flags, const Vector2& pen, const std::wstring& line,
                               const Rules& lineRules, const std::vector<int>& ruleNumbers) {
    Vector2 shift = AlignmentShift(flags, pen, line);
    Vector2 origin = widget->GetAbsolutePosition();
    if (widget->hasTextArea) {
        origin += widget->textAreaOffset;
    }
    const Vector2 direction(std::cos(angle), std::sin(angle));
    std::size_t start = 0;
    // In printing mode, the line is a typed prefix shorter than its numbers; the minimum keeps the
    // runs inside it.
    const std::size_t length = std::min(line.size(), ruleNumbers.size());
    while (start < length) {
        const int number = ruleNumbers[start];
        std::size_t end = start;
        while (end < length && ruleNumbers[end] == number) {
            ++end;
        }
        // A number outside 1..lineRules.size() draws the run with the control's own style.
        GUITextRule* rule = number > 0 && static_cast<std::size_t>(number) <= lineRules.size()
                                ? lineRules[number - 1].get()
                                : nullptr;
        Color runColor = rule != nullptr && rule->hasColor ? rule->color : color;
        const int runFontIndex = rule != nullptr && rule->hasFont ? rule->fontIndex : fontIndex;
        const float runSize =
            effectiveFontSize * (rule != nullptr && rule->hasSize ? rule->sizeFactor : 1.0f);
        const Vector2 offset = rule != nullptr && rule->hasOffset ? rule->offset : Vector2(0, 0);
        // When a fader is named, its value scales only this run's alpha.
        if (!faderName.empty()) {
            runColor.a *= faderValue;
        }
        const std::wstring run = line.substr(start, end - start);
        // The rule offset moves only this run; it is not carried into the shift for the runs after
        // it.
        const Vector2 position = Plus(Plus(shift, pen), offset);
        widget->PrintText(0, runFontIndex, position, runColor, run, angle, runSize);

        // A run whose font is unknown draws nothing; the control's font keeps its place.
        GUIFont* runFont = fontManager->GetFont(runFontIndex);
        if (runFont == nullptr) {
            runFont = font;
        }
        float advance = -1.0f;
        // The advance is the width of the run plus the next character, minus that character alone,
        // so the spacing between them is kept. Example: if "ab"+"c" measures 30 and "c" alone 10,
        // the shift moves by 20. The last run does not move the shift.
        if (end < length) {
            const std::wstring next(1, line[end]);
            advance =
                MeasureWidth(runFont, run + next, runSize) - MeasureWidth(runFont, next, runSize);
            shift += Times(direction, advance);
        }
        if (rule != nullptr) {
            if (advance < 0.0f) {
                advance = MeasureWidth(runFont, run, runSize);
            }
            // The positions are absolute: the widget's position, plus the text area offset when it
            // has one, plus the run's position.
            rule->printedStart = Plus(origin, position);
            rule->printedEnd = Plus(rule->printedStart, Times(direction, advance));
        }
        start = end;
    }
}

void GUITextControl::AdvancePrinting() {
    const float total = static_cast<float>(totalCharacters);
    float speed = printingSpeed;
    // The speed rises so the whole text takes no longer than maxPrintingTime. Example: 300
    // characters at 10 per second with a limit of 20 s gives 30 > 20, so the speed becomes 15.
    if (total / speed > maxPrintingTime) {
        speed = total / maxPrintingTime;
    }
    const float step = speed * QuenzaEngine::TimerManager::GetInstance()->GetFrameTime();
    // Typing forward runs only when no saved lines are left to erase and the control is shown or a
    // transition is pending; otherwise the progress runs backward.
    if (savedLines.empty() && (shown || transitionPending)) {
        printingProgress += step;
        printingDone = printingProgress > total;
        if (printingDone) {
            // Clamped just past the total, so Update's per-line minimum shows every character.
            printingProgress = total + 0.0001f;
        }
        return;
    }
    printingProgress -= step;
    // When erasing reaches zero, the saved layout is dropped, and the following frames type the
    // current lines from 0.
    printingDone = printingProgress < 0.0001f;
    if (printingDone) {
        printingProgress = 0.0f;
        ClearSavedLayout();
    }
}

bool GUITextControl::IsComingIn() const {
    if (GUIControl::IsComingIn()) {
        return true;
    }
    return printingMode && shown && IsWidgetVisible() && !printingDone;
}

void GUITextControl::Update() {
    GUIControl::Update();
    if (!IsWidgetVisible()) {
        // While hidden in printing mode, any pending erase is dropped and typing restarts from
        // nothing, so the text types in fresh the next time it shows.
        if (printingMode) {
            ClearSavedLayout();
            printingProgress = 0.0f;
            printingDone = false;
        }
        return;
    }
    RefreshLayout();
    if (fontName.empty() || sourceText.empty() || lines.empty() || font == nullptr) {
        return;
    }
    if (printingMode) {
        AdvancePrinting();
    }
    // While saved lines remain in printing mode, they are drawn being erased instead of the
    // current layout.
    const bool useSaved = printingMode && !savedLines.empty();
    const std::vector<std::wstring>& drawnLines = useSaved ? savedLines : lines;
    const Rules& drawnRules = useSaved ? savedRules : rules;
    const std::vector<std::vector<int>>& drawnNumbers =
        useSaved ? savedLineRuleNumbers : lineRuleNumbers;

    const float count = static_cast<float>(drawnLines.size());
    const float e = effectiveFontSize;
    const float s = lineSpace;
    const float h = size.y;
    // "left" is checked first, so it wins when both words occur.
    int flags = alignmentH.find("left") != std::string::npos    ? QuenzaEngine::TextAlignLeft
                : alignmentH.find("right") != std::string::npos ? QuenzaEngine::TextAlignRight
                                                                : QuenzaEngine::TextAlignCenterH;
    const bool top = alignmentV.find("top") != std::string::npos;
    const bool bottom = alignmentV.find("bottom") != std::string::npos;
    float firstY = 0.0f;
    // A single line is placed vertically by the font manager's flags. For more lines, the pen
    // starts at firstY and drops e + s per line, with y growing upward. Example: 3 lines, e 20, s
    // 4, h 100 give y values of 48,24,0 for bottom, 80,56,32 for top, and 62,38,14 centred.
    if (drawnLines.size() < 2) {
        flags |= top      ? QuenzaEngine::TextAlignTop
                 : bottom ? QuenzaEngine::TextAlignBottom
                          : QuenzaEngine::TextAlignCenterV;
    } else if (top) {
        firstY = h - e;
    } else if (bottom) {
        firstY = (count - 1.0f) * (e + s);
    } else {
        firstY = (count - 1.0f) * (e + s) + (h - count * (e + s)) * 0.5f;
    }

    const float ownSize = font->size;
    // The font is drawn and measured at the effective size during this loop, including
    // AlignmentShift's measure; its own size is restored after.
    font->size = e;
    Vector2 pen(0.0f, firstY);
    float remaining = printingProgress;
    for (std::size_t i = 0; i < drawnLines.size(); ++i) {
        const std::wstring& line = drawnLines[i];
        if (!printingMode) {
            PrintLine(flags, pen, line, drawnRules, drawnNumbers[i]);
        } else {
            if (remaining < 0.0001f) {
                break;
            }
            // The whole line's alignment shift is applied first, and the prefix is then printed
            // with no flags, so a partly typed line sits where the full line will. Example: with
            // progress 12.5 and lines of 8 and 10 characters, 8 and then 4 characters show.
            const Vector2 shift = AlignmentShift(flags, pen, line);
            const std::size_t shownCount = static_cast<std::size_t>(
                std::min(remaining, static_cast<float>(line.size()) + 0.0001f));
            PrintLine(0, Plus(shift, pen), line.substr(0, shownCount), drawnRules, drawnNumbers[i]);
            remaining -= static_cast<float>(shownCount);
        }
        pen.y -= e + s;
    }
    font->size = ownSize;
}

}  // namespace GUITools
