#pragma once
// The drop-down console: a panel that slides down from the top of the GUI on
// a toggle key, shows every logged message as coloured lines, and executes
// the lines typed into its command line as console variables and commands,
// telling their result.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ConfigRegistration.h"
#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

class GUIEditBox;
class GUIFont;
class GUIWindow;
class ShaderDescriptor;
class ShaderUser;

// One printed piece of text.
struct ConsoleLine {
    Color color;
    // Ends with a newline character when the piece ends a screen line.
    std::wstring text;
    bool endsLine = false;
    // The text's width in the console font.
    float width = 0.0f;
};

class Console : public GlobalPointerHolder<Console> {
public:
    enum State : std::int32_t { Opening = 0, Opened = 1, Closing = 2, Closed = 3 };

    // Registers the console's variables, then makes the background panel
    // (hidden, just above the GUI) and its command line. Without a font of
    // the index the console measures every text as 0 wide and draws no text.
    Console(const std::string& title, const ShaderDescriptor& background, std::int32_t fontIndex,
            wchar_t cursorCharacter, wchar_t promptCharacter, wchar_t markerCharacter,
            const std::string& toggleKey, float alpha, float size, float speed);
    // Unregisters the variables and removes the panel, the command line and
    // the background's shader user.
    virtual ~Console();

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Per frame: copies the log, reacts to the toggle key, slides, draws the
    // lines and handles the command line's keys.
    void Update();
    // From closing or closed: starts sliding down with an empty command line.
    void Open();
    // From opening or open: starts sliding up; typing stops.
    void Close();
    // Enables or disables the toggle key; disabling also closes.
    void SetEnabled(bool enabled);
    // Adds the text to the lines in pieces no wider than the GUI.
    void Print(const Color& color, const std::wstring& text);

    State GetState() const { return state; }
    bool IsEnabled() const { return enabled; }
    std::uint32_t GetScroll() const { return scroll; }
    const std::vector<ConsoleLine>& GetLines() const { return lines; }
    const std::vector<std::wstring>& GetHistory() const { return history; }
    std::uint32_t GetHistoryIndex() const { return historyIndex; }
    const std::wstring& GetTitleLine() const { return titleLine; }
    const std::wstring& GetMarkerLine() const { return markerLine; }
    float GetLineGap() const { return lineGap; }
    float GetLineHeight() const { return lineHeight; }
    GUIWindow* GetWindow() const { return window; }
    GUIEditBox* GetCommandLine() const { return commandLine; }

private:
    void RegisterVariables(float alphaDefault, float sizeDefault, float speedDefault,
                           const std::string& keyDefault);
    void ComposeTitleLine(const std::string& title);
    void ComposeMarkerLine(wchar_t marker);
    float Measure(const std::wstring& text) const;
    void StoreLine(const Color& color, const std::wstring& piece);
    void CopyLog();
    void Slide(float guiHeight);
    void Draw(float guiHeight);
    void HandleKey(std::uint16_t key);
    void Enter();
    void Complete();
    void ShowHistoryEntry();

    State state = Closed;
    std::string toggleKey;
    float alpha = 0.0f;
    float size = 0.0f;
    float speed = 0.0f;
    std::wstring prompt;
    std::wstring markerLine;
    std::wstring titleLine;
    std::string sayText;
    ShaderUser* background = nullptr;
    std::int32_t fontIndex = -1;
    GUIFont* font = nullptr;
    GUIWindow* window = nullptr;
    GUIEditBox* commandLine = nullptr;
    std::uint32_t scroll = 0;
    std::vector<ConsoleLine> lines;
    std::uint32_t historyIndex = 0;
    std::vector<std::wstring> history;
    float lineGap = 0.0f;
    float lineHeight = 0.0f;
    std::wstring nickname;
    bool enabled = true;
    ConfigRegistration variables;
};

}  // namespace QuenzaEngine
