/*
 * Runs the drop-down console each frame. Log records are copied into coloured screen pieces, the
 * toggle key starts the panel sliding open or shut, the pieces that fit are drawn, and Enter, Tab,
 * the arrows and the page keys act on the command line. Typed lines go to Config::Execute, whose
 * result picks the echo, and they are kept in a history that the arrow keys walk. Every width
 * comes from Measure, so the font must be looked up before any text is composed; without a font
 * every width, the line gap and the line height stay zero.
 */
#include "engine/gui/Console.h"

#include <algorithm>

#include "engine/core/Config.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Strings.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/input/Controls.h"

namespace QuenzaEngine {

namespace {

// White is used for the title, prompt, marker and replies, green for a said value, and blue for
// the command line, echoed commands and completion prefixes.
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);

// Panel: coloured vertices (2) in the front-most depth class (0x10), hidden.
constexpr std::uint32_t kPanelFlags = 0x12;
// This flag is given to the command line at creation, and added to or removed from the panel as it
// opens and closes.
constexpr std::uint32_t kShown = 1;
constexpr std::uint32_t kMaxCommandCharacters = 255;
// This bounds the padding loops for the title and marker lines, so they end even when every
// character measures 0 wide, as happens without a font.
constexpr std::size_t kMaxLineCharacters = 255;

// Windows virtual-key codes of the keys the console handles itself.
constexpr std::uint16_t kKeyTab = 9;
constexpr std::uint16_t kKeyEnter = 13;
constexpr std::uint16_t kKeyEscape = 27;
constexpr std::uint16_t kKeyPageUp = 33;
constexpr std::uint16_t kKeyPageDown = 34;
constexpr std::uint16_t kKeyUp = 38;
constexpr std::uint16_t kKeyDown = 40;

// This is the variable whose successful assignment is echoed as a quoted speech line; a query of
// it prints nothing.
constexpr const char* kSay = "say";

// A log kind maps to an RGB triple, and the console adds full opacity.
Color ColorOfKind(LogKind kind) {
    const Vector3 color = LogKindColor(kind);
    return Color(color.x, color.y, color.z, 1.0f);
}

// Computes the longest shared start by shrinking the first text against each of the others; the
// list must not be empty. For \v_mode and \v_fullscreen it gives \v_. Complete calls it only with
// two or more matches.
std::wstring CommonBeginning(const std::vector<std::wstring>& texts) {
    std::wstring common = texts.front();
    for (const std::wstring& text : texts) {
        std::size_t length = 0;
        while (length < common.size() && length < text.size() && common[length] == text[length]) {
            ++length;
        }
        common.resize(length);
    }
    return common;
}

}  // namespace

Console::Console(const std::string& title, const ShaderDescriptor& backgroundDescriptor,
                 std::int32_t fontIndex, wchar_t cursorCharacter, wchar_t promptCharacter,
                 wchar_t markerCharacter, const std::string& toggleKeyName, float alphaDefault,
                 float sizeDefault, float speedDefault)
    : fontIndex(fontIndex) {
    // Binds alpha, size, speed and the toggle key to the fields that Update reads each frame, with
    // the constructor's arguments as defaults written at four decimals.
    RegisterVariables(alphaDefault, sizeDefault, speedDefault, toggleKeyName);

    GUIManager* gui = GUIManager::GetInstance();
    // The font is fetched before any Measure call, since every later width depends on it.
    font = gui->GetFontManager()->GetFont(fontIndex);
    // Spacing scales with the font size: a 20-unit font gives a 4-unit gap and 24-unit lines.
    if (font != nullptr) {
        lineGap = 0.2f * font->size;
        lineHeight = 1.2f * font->size;
    }
    prompt = std::wstring(1, promptCharacter);

    background = ShaderManager::GetInstance()->GetShaderUser(backgroundDescriptor, true);
    const float width = gui->GetWidth();
    const float height = gui->GetHeight();
    // The panel is as large as the GUI and starts at the GUI's height, which Slide treats as fully
    // closed.
    window = gui->CreateWindow(kPanelFlags, Vector2(0.0f, height), Vector2(width, height), nullptr,
                               background, nullptr);
    const float promptWidth = Measure(prompt);
    // The edit box sits right of the prompt, one gap plus one line from the panel's edge, on the
    // row where Draw prints the prompt. Without a font it gets index -1.
    commandLine = gui->CreateEditBox(
        kShown, Vector2(promptWidth, lineGap + lineHeight), Vector2(0.0f, 0.0f), nullptr, nullptr,
        font != nullptr ? fontIndex : -1, kBlue, Vector2(0.0f, 0.0f), kMaxCommandCharacters,
        4.0f * width, width - promptWidth, cursorCharacter, window);

    // Both fixed lines are padded to the GUI width once here, so Draw only prints them.
    ComposeTitleLine(title);
    ComposeMarkerLine(markerCharacter);
    nickname = L"Tarbin";
}

Console::~Console() {
    variables.UnregisterAll();
    // Each removal happens only while its manager is still published.
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveEditBox(commandLine);
        gui->RemoveWindow(window);
    }
    if (ShaderManager* shaders = ShaderManager::GetInstance()) {
        shaders->RemoveShaderUser(background);
    }
}

void Console::RegisterVariables(float alphaDefault, float sizeDefault, float speedDefault,
                                const std::string& keyDefault) {
    using T = ConfigVariableType;
    variables.Register("ui_console_alpha", T::Float, false, true, &alpha,
                       FloatToString(alphaDefault, 4), false);
    variables.Register("ui_console_size", T::Float, false, true, &size,
                       FloatToString(sizeDefault, 4), false);
    variables.Register("ui_console_speed", T::Float, false, true, &speed,
                       FloatToString(speedDefault, 4), false);
    variables.Register("ui_console_key", T::String, false, true, &toggleKey, keyDefault, false);
    variables.Register(kSay, T::String, false, false, &sayText, "", false);
}

// Blanks go in front of the title until one more would make the line wider
// than the GUI: the title stands at the right edge.
void Console::ComposeTitleLine(const std::string& title) {
    titleLine = NarrowToWide(title);
    const float width = GUIManager::GetInstance()->GetWidth();
    // Example: a 10-character title gets at most 245 blanks. The loop stops earlier when a blank
    // makes the line wider than the GUI, and that blank is taken out again.
    const std::size_t blanks = kMaxLineCharacters - std::min(titleLine.size(), kMaxLineCharacters);
    for (std::size_t i = 0; i < blanks; ++i) {
        titleLine.insert(titleLine.begin(), L' ');
        if (Measure(titleLine) > width) {
            titleLine.erase(titleLine.begin());
            break;
        }
    }
}

// The marker line grows like the title line but from empty, so the marker repeats as often as fits
// in the GUI width, up to 255 times.
void Console::ComposeMarkerLine(wchar_t marker) {
    const float width = GUIManager::GetInstance()->GetWidth();
    for (std::size_t i = 0; i < kMaxLineCharacters; ++i) {
        markerLine.insert(markerLine.begin(), marker);
        if (Measure(markerLine) > width) {
            markerLine.erase(markerLine.begin());
            break;
        }
    }
}

// Measures with the same trailing arguments that Draw passes to PrintText.
float Console::Measure(const std::wstring& text) const {
    return font != nullptr ? font->MeasureText(text, 0.0f, -1.0f).x : 0.0f;
}

// Opening from Closing reverses the slide from wherever the panel is now.
void Console::Open() {
    if (state != Closing && state != Closed) {
        return;
    }
    state = Opening;
    // The panel becomes visible before it moves; typing waits until Slide reaches Opened.
    window->AddFlags(kShown);
    commandLine->SetText(L"");
}

void Console::Close() {
    if (state != Opening && state != Opened) {
        return;
    }
    state = Closing;
    // Typing stops at once, but the panel stays shown until Slide carries it past the GUI height.
    commandLine->keyboard = false;
}

void Console::SetEnabled(bool enable) {
    if (enable == enabled) {
        return;
    }
    enabled = enable;
    // Once disabled, Update ignores the toggle key, so the console stays shut until it is enabled
    // again or opened directly.
    if (!enabled) {
        Close();
    }
}

// A piece collects characters until it would be wider than the GUI; the
// character that does not fit starts the next piece. A piece always keeps its
// first character, so a glyph wider than the whole GUI still moves on, and a
// newline always joins its piece, which it ends anyway.
void Console::Print(const Color& color, const std::wstring& text) {
    const float width = GUIManager::GetInstance()->GetWidth();
    std::wstring piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        piece.push_back(text[i]);
        // The size check keeps at least one character per piece and makes i at least 1 whenever
        // --i runs.
        if (text[i] != L'\n' && piece.size() > 1 && Measure(piece) > width) {
            // Example: with a GUI 100 wide and glyphs 30 wide, abcd stores abc plus a newline,
            // then d is read again and starts the next piece.
            piece.back() = L'\n';
            StoreLine(color, piece);
            piece.clear();
            --i;
            continue;
        }
        // A final piece without a newline is stored with endsLine false, so the next Print
        // continues the same screen line.
        if (text[i] == L'\n' || i + 1 == text.size()) {
            StoreLine(color, piece);
            piece.clear();
        }
    }
}

void Console::StoreLine(const Color& color, const std::wstring& piece) {
    ConsoleLine line;
    line.color = color;
    line.text = piece;
    line.endsLine = !piece.empty() && piece.back() == L'\n';
    line.width = Measure(piece);
    lines.push_back(std::move(line));
}

// The log is copied first so that this frame's records appear in this frame's draw.
void Console::Update() {
    CopyLog();
    // Pressing the toggle while the panel is opening closes it, and pressing it while closing
    // reopens it, reversing the slide midway.
    if (enabled && Controls::GetInstance()->IsKeyPressed(toggleKey)) {
        if (state == Closing || state == Closed) {
            Open();
        } else {
            Close();
        }
    }
    const float guiHeight = GUIManager::GetInstance()->GetHeight();
    // Slide runs before the closed test so that a closing panel can finish and hide itself.
    Slide(guiHeight);
    if (state == Closed) {
        return;
    }
    // Once open, the panel is pinned to the configured size each frame, so a changed
    // ui_console_size shows at once.
    if (state == Opened) {
        window->position.y = guiHeight - size;
    }
    window->SetColor(Color(1.0f, 1.0f, 1.0f, alpha));
    Draw(guiHeight);

    std::uint16_t key = 0;
    bool isCharacter = false;
    // Only a typed key reported as not a character reaches HandleKey.
    if (Controls::GetInstance()->GetTypedCharacter(key, isCharacter) && !isCharacter) {
        HandleKey(key);
    }
}

void Console::CopyLog() {
    const MessageManager* log = MessageManager::GetInstance();
    // Every record is printed on each call; Engine::BeginFrame clears the records right after the
    // console's Update, so each record is printed once.
    for (unsigned i = 0; i < log->GetLogRecordCount(); ++i) {
        const LogRecord* record = log->GetLogRecord(i);
        Print(ColorOfKind(record->kind), NarrowToWide(record->text));
    }
}

void Console::Slide(float guiHeight) {
    const float frameTime = TimerManager::GetInstance()->GetFrameTime();
    float y = window->position.y;
    if (state == Opening) {
        y -= speed * frameTime;
        // Example: with a GUI 600 high, size 300, speed 1000 and 0.1 s frames, y goes 600, 500,
        // 400, 300, then 200. At 200 the panel shows 400, which exceeds 300, so y snaps to 300 and
        // typing starts.
        if (size < guiHeight - y) {
            state = Opened;
            y = guiHeight - size;
            commandLine->keyboard = true;
        }
    } else if (state == Closing) {
        y += speed * frameTime;
        // When closing ends, the panel is hidden and the view returns to the newest lines.
        if (y > guiHeight) {
            state = Closed;
            y = guiHeight;
            window->RemoveFlags(kShown);
            scroll = 0;
        }
    }
    window->position = Vector2(0.0f, y);
}

// Lines are placed from the panel's bottom edge upwards: the title, the
// prompt, the marker while scrolled back, then the newest screen lines.
void Console::Draw(float guiHeight) {
    const auto print = [this](const Vector2& at, const Color& color, const std::wstring& text) {
        if (font != nullptr) {
            window->PrintText(0, fontIndex, at, color, text, 0.0f, -1.0f);
        }
    };
    // y starts one gap above the edge and gains a line each for the title, the prompt and, while
    // scrolled back, the marker.
    float y = lineGap;
    print(Vector2(0.0f, y), kWhite, titleLine);
    y += lineHeight;
    print(Vector2(0.0f, y), kWhite, prompt);
    y += lineHeight;
    if (scroll > 0) {
        print(Vector2(0.0f, y), kWhite, markerLine);
        y += lineHeight;
    }

    // The limit is the panel's distance from the bottom of the screen.
    const float limit = guiHeight - size;
    std::size_t start = 0;
    std::uint32_t skip = scroll;
    // This pass counts back over full screen lines only. The newest scroll lines are skipped, then
    // each further line raises y until it passes limit. start is the line reached there, or 0 when
    // everything fits.
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (!lines[i].endsLine) {
            continue;
        }
        if (skip > 0) {
            --skip;
        } else if (y > limit) {
            start = i;
            break;
        } else {
            y += lineHeight;
        }
    }
    // Leftover skips mean scroll exceeded the full lines available, so it is cut back. Example: 3
    // full lines with scroll 5 leaves skip at 2 and scroll at 3.
    scroll -= skip;

    float x = 0.0f;
    for (std::size_t i = start; i < lines.size(); ++i) {
        const ConsoleLine& line = lines[i];
        print(Vector2(x, y), line.color, line.text);
        if (line.endsLine) {
            x = 0.0f;
            y -= lineHeight;
            // While scrolled back, drawing stops once y nears the band holding the gap, title,
            // prompt and marker, so the skipped newest lines stay undrawn.
            if (scroll > 0 && 2.0f * lineHeight + lineGap > y - 0.5f * lineHeight) {
                break;
            }
        } else {
            // Pieces that do not end a line sit side by side, each starting where the previous
            // one's measured width ends.
            x += line.width;
        }
    }
}

void Console::HandleKey(std::uint16_t key) {
    switch (key) {
        case kKeyEnter:
            Enter();
            break;
        case kKeyEscape:
            commandLine->SetText(L"");
            break;
        case kKeyTab:
            Complete();
            break;
        case kKeyUp:
            // Up walks toward older entries and stops at the first.
            if (historyIndex > 0) {
                --historyIndex;
                ShowHistoryEntry();
            }
            break;
        case kKeyDown:
            // Down can go one past the newest entry, where ShowHistoryEntry shows an empty line.
            if (historyIndex < history.size()) {
                ++historyIndex;
                ShowHistoryEntry();
            }
            break;
        case kKeyPageUp:
            // PageUp has no bound here; Draw cuts scroll back to the full lines that exist.
            ++scroll;
            break;
        case kKeyPageDown:
            if (scroll > 0) {
                --scroll;
            }
            break;
        default:
            break;
    }
}

void Console::ShowHistoryEntry() {
    commandLine->SetText(historyIndex < history.size() ? history[historyIndex] : L"");
}

void Console::Enter() {
    std::wstring line = commandLine->text;
    // An empty line or a lone backslash is ignored and stays in the box.
    if (line.empty() || line == L"\\") {
        return;
    }
    commandLine->SetText(L"");
    Config* config = Config::GetInstance();
    std::string name;
    const ConfigResult result = config->Execute(WideToNarrow(line), &name);
    // An empty result leaves the box cleared but adds nothing to the history.
    if (result == ConfigResult::EmptyLine) {
        return;
    }
    // The history and the echo show the command with a leading backslash, whether or not it was
    // typed.
    if (line.front() != L'\\') {
        line.insert(line.begin(), L'\\');
    }
    history.push_back(line);
    // The index is set one past the newest entry, so the next Up shows the line just entered.
    historyIndex = static_cast<std::uint32_t>(history.size());
    Print(kBlue, prompt + line + L"\n");

    const std::wstring wideName = NarrowToWide(name);
    switch (result) {
        case ConfigResult::Done:
            if (name == kSay) {
                Print(kWhite, nickname + L": \"");
                Print(kGreen, NarrowToWide(config->GetValueText(name)));
                Print(kWhite, L"\"\n");
            }
            break;
        case ConfigResult::NoValue:
            if (name != kSay) {
                Print(kWhite, L"\"" + wideName + L"\" is \"" +
                                  NarrowToWide(config->GetValueText(name)) + L"\", default is \"" +
                                  NarrowToWide(config->GetDefaultValue(name)) + L"\"\n");
            }
            break;
        case ConfigResult::ReadOnly:
            Print(kWhite, L"\"" + wideName + L"\" is read only\n");
            break;
        case ConfigResult::UnknownName:
            Print(kWhite, L"Unknown command \"" + wideName + L"\"\n");
            break;
        case ConfigResult::EmptyLine:
            break;
    }
}

void Console::Complete() {
    if (commandLine->text.empty()) {
        return;
    }
    // The typed text is lowercased and given a backslash so that it compares with names written
    // the same way.
    std::wstring prefix = ToLowerW(commandLine->text);
    if (prefix.front() != L'\\') {
        prefix.insert(prefix.begin(), L'\\');
    }
    std::vector<std::string> names;
    Config::GetInstance()->GetNames(names);
    std::vector<std::wstring> matches;
    for (const std::string& name : names) {
        const std::wstring candidate = L"\\" + NarrowToWide(name);
        // A name shorter than the prefix compares unequal and never matches.
        if (candidate.compare(0, prefix.size(), prefix) == 0) {
            matches.push_back(candidate);
        }
    }
    // No match writes the normalised prefix back. One match is completed with a trailing blank.
    // Several matches are listed and the box gets their common start.
    if (matches.empty()) {
        commandLine->SetText(prefix);
    } else if (matches.size() == 1) {
        commandLine->SetText(matches.front() + L" ");
    } else {
        Print(kBlue, prefix + L"\n");
        for (const std::wstring& match : matches) {
            Print(kWhite, L"    " + match + L"\n");
        }
        commandLine->SetText(CommonBeginning(matches));
    }
}

}  // namespace QuenzaEngine
