// The drop-down console driven through whole engine frames on the recorder,
// with scripted keys and typed text and the test clock, in a font whose every
// character is 10 GUI units wide (size 20): a screen line holds 80 of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameDriver.h"
#include "TestFont.h"
#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Strings.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/gui/Console.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"

namespace QuenzaEngine {
namespace {

using TestSupport::FrameDriver;

// Reference colours for comparing printed pieces. In the tests below, white is for ordinary prints
// and answers, green for highlighted log lines and the said text, grey for warnings, red for
// errors, and blue for echoed command lines and tab prefixes.
const Color kWhite(1, 1, 1, 1);
const Color kGreen(0, 1, 0, 1);
const Color kGrey(0.5f, 0.5f, 0.5f, 1);
const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);

// Create registers the test font under this index. At size 20 each character is 10 units wide, so
// the 800-unit GUI holds 80 characters.
constexpr int kFontIndex = 0;
constexpr float kFontSize = 20.0f;
// 0.2 and 1.2 times the font size.
constexpr float kGap = 4.0f;
// Drawn lines stand at these steps: the title at kGap, the prompt at kGap + kHeight, and the nth
// line above the prompt at kGap + (n + 1) * kHeight.
constexpr float kHeight = 24.0f;

// One console line reduced to its text and colour, so that whole sequences of output compare with
// a single EXPECT_EQ. endsLine and width are ignored by the equality.
struct Piece {
    std::wstring text;
    Color color;
    bool operator==(const Piece& other) const { return text == other.text && color == other.color; }
};

// Googletest finds this overload by argument-dependent lookup and uses it to show pieces in
// failure messages. The wide text is narrowed and alpha is left out.
void PrintTo(const Piece& piece, std::ostream* out) {
    *out << "\"" << WideToNarrow(piece.text) << "\" (" << piece.color.r << ", " << piece.color.g
         << ", " << piece.color.b << ")";
}

// Each test owns its own FrameDriver. console points at the singleton the engine creates and is
// not owned here.
class ConsoleTest : public ::testing::Test {
protected:
    // The console as the framework makes it, over a GUI of 800 x 600.
    void Create(int fontIndex = kFontIndex, float fontSize = kFontSize) {
        // The GUI width must be set before the console is built, because its full-width lines
        // (title, marker, line breaks) are measured against it: 800 / 10 = 80 characters.
        GUIManager::GetInstance()->SetResolution(800.0f, 600.0f);
        // The font is always registered under kFontIndex, while the console is created with
        // fontIndex. Passing another index therefore gives a console whose font is missing, as one
        // test below relies on.
        TestSupport::RegisterEvenFont(driver.GetFolder(), kFontIndex, fontSize);
        // The tests below check these values: prompt ']', marker '^', toggle key "~", opacity
        // default 0.95, size 308 and speed 1000 units a second.
        driver.GetEngine().CreateConsole("Driver 1.01", ShaderDescriptor(), fontIndex, L'_', L']',
                                         L'^', "~", 0.95f, 308.0f, 1000.0f);
        console = Console::GetInstance();
        ASSERT_NE(console, nullptr);
    }

    void CreateOpen() {
        Create();
        // 25 frames at 1/60 s are more than the 19 an opening at 1000 units a second needs for 308
        // units.
        console->Open();
        driver.RunFrames(25);
        ASSERT_EQ(console->GetState(), Console::Opened);
    }

    // Types the line, then presses Enter in the next frame.
    void Enter(const std::string& line) {
        // Type queues the text, and RunUntilTyped runs frames until all of it has reached the
        // command line, so the line is complete before Enter.
        driver.Type(line);
        driver.RunUntilTyped();
        EXPECT_EQ(WideToNarrow(console->GetCommandLine()->text), line);
        // Enter is tapped and handled in a frame of its own, after the text.
        Key(DIK_RETURN);
    }

    void Key(BYTE key) {
        // A press and release, followed by one frame in which the console handles the key.
        driver.Tap(key);
        driver.RunFrame();
    }

    // The pieces printed since `from`.
    std::vector<Piece> PiecesFrom(std::size_t from) const {
        std::vector<Piece> pieces;
        const std::vector<ConsoleLine>& lines = console->GetLines();
        // Callers take LineCount() as a mark before acting, so this returns exactly the lines the
        // action added.
        for (std::size_t i = from; i < lines.size(); ++i) {
            pieces.push_back({lines[i].text, lines[i].color});
        }
        return pieces;
    }

    std::size_t LineCount() const { return console->GetLines().size(); }

    std::wstring CommandLine() const { return console->GetCommandLine()->text; }

    FrameDriver driver;
    Console* console = nullptr;
    // Storage bound to the read-only variable one test registers, with the same value as its
    // default "3"; as a fixture member it outlives that registration.
    std::int32_t readOnly = 3;
};

TEST_F(ConsoleTest, OpensOnTheToggleKeyOnceMoreThanItsSizeShowsAndClosesAgain) {
    Create();
    GUIWindow* panel = console->GetWindow();
    EXPECT_EQ(console->GetState(), Console::Closed);
    EXPECT_FALSE(panel->visible);
    // Closed, the panel is hidden and parked at y = 600, the bottom edge of the 600-unit GUI.
    EXPECT_FLOAT_EQ(panel->position.y, 600.0f);

    // The default toggle key "~" arrives as the grave key.
    driver.Tap(DIK_GRAVE);
    int frames = 0;
    // The 100-frame cap stops the loop if the console never reaches Opened.
    while (console->GetState() != Console::Opened && frames < 100) {
        driver.RunFrame();
        ++frames;
        if (console->GetState() == Console::Opening) {
            EXPECT_TRUE(panel->visible);
        }
    }
    // 1000 units a second at 1/60 s a frame: 18 frames show 300 units, the
    // 19th more than 308, after 0.317 s.
    EXPECT_EQ(frames, 19);
    EXPECT_NEAR(frames / 60.0, 0.31, 0.01);
    // The panel stops at 600 - 308 = 292, not at the 600 - 19 * 1000 / 60 ≈ 283 the speed alone
    // would reach.
    EXPECT_FLOAT_EQ(panel->position.y, 292.0f);
    EXPECT_FLOAT_EQ(panel->position.x, 0.0f);
    // The command line takes the keyboard only once the console is open.
    EXPECT_TRUE(console->GetCommandLine()->keyboard);

    driver.Tap(DIK_GRAVE);
    driver.RunFrame();
    // One frame after the tap the console is already Closing and has given up the keyboard.
    EXPECT_EQ(console->GetState(), Console::Closing);
    EXPECT_FALSE(console->GetCommandLine()->keyboard);
    driver.RunFrames(30);
    EXPECT_EQ(console->GetState(), Console::Closed);
    EXPECT_FALSE(panel->visible);
    EXPECT_FLOAT_EQ(panel->position.y, 600.0f);

    // Disabled, the key does nothing; disabling an open console closes it.
    console->SetEnabled(false);
    driver.Tap(DIK_GRAVE);
    driver.RunFrames(3);
    EXPECT_EQ(console->GetState(), Console::Closed);
    // Open() still works while disabled; only the toggle key is ignored.
    console->Open();
    driver.RunFrames(25);
    EXPECT_EQ(console->GetState(), Console::Opened);
    // Re-enabled and disabled again, the open console switches to Closing at once, with no frame
    // run.
    console->SetEnabled(true);
    console->SetEnabled(false);
    EXPECT_EQ(console->GetState(), Console::Closing);
}

TEST_F(ConsoleTest, DrawsTitlePromptMarkerAndTheNewestLinesFromTheBottomUp) {
    CreateOpen();
    // The title stands at the right edge: blanks in front up to the GUI width.
    EXPECT_EQ(console->GetTitleLine(), std::wstring(80 - 11, L' ') + L"Driver 1.01");
    // The marker line fills the whole width with 80 '^' characters.
    EXPECT_EQ(console->GetMarkerLine(), std::wstring(80, L'^'));
    EXPECT_FLOAT_EQ(console->GetLineGap(), kGap);
    EXPECT_FLOAT_EQ(console->GetLineHeight(), kHeight);

    // Twenty lines is more than the panel can show above the prompt.
    for (int i = 0; i < 20; ++i) {
        console->Print(kWhite, L"line " + std::to_wstring(i) + L"\n");
    }
    std::vector<GUITextLine> printed;
    // Runs after each frame and copies the panel's text lines, so printed always holds the last
    // frame drawn.
    driver.onFrame = [&](int) {
        const GUIWindow* panel = console->GetWindow();
        printed.clear();
        for (int i = 0; i < panel->textLineCount; ++i) {
            printed.push_back(*panel->textLines[i]);
        }
    };
    driver.RunFrame();
    ASSERT_GE(printed.size(), 4u);
    EXPECT_EQ(printed[0].text, console->GetTitleLine());
    EXPECT_FLOAT_EQ(printed[0].offset.y, kGap);
    EXPECT_EQ(printed[1].text, L"]");
    EXPECT_FLOAT_EQ(printed[1].offset.y, kGap + kHeight);
    // The newest line stands right above the prompt, the older ones above it
    // up to the first that starts above the panel's distance from the bottom
    // of the screen (292).
    EXPECT_EQ(printed.back().text, L"line 19\n");
    EXPECT_FLOAT_EQ(printed.back().offset.y, kGap + 2 * kHeight);
    EXPECT_EQ(printed[printed.size() - 2].text, L"line 18\n");
    EXPECT_FLOAT_EQ(printed[printed.size() - 2].offset.y, kGap + 3 * kHeight);
    EXPECT_EQ(printed[2].text, L"line 8\n");
    EXPECT_FLOAT_EQ(printed[2].offset.y, kGap + 13 * kHeight);
    EXPECT_EQ(printed.size(), 2u + 12u);

    // Scrolled back one line, the marker stands above the prompt.
    Key(DIK_PRIOR);
    // The key's own frame handles the scroll; this extra frame lets printed capture a draw made
    // after it.
    driver.RunFrame();
    EXPECT_EQ(printed[2].text, console->GetMarkerLine());
    EXPECT_FLOAT_EQ(printed[2].offset.y, kGap + 2 * kHeight);
    EXPECT_EQ(printed.back().text, L"line 18\n");
    EXPECT_FLOAT_EQ(printed.back().offset.y, kGap + 3 * kHeight);
}

TEST_F(ConsoleTest, EnterEchoesTheLineKeepsItInTheHistoryAndTellsTheResult) {
    CreateOpen();
    std::size_t mark = LineCount();
    Enter("ui_console_alpha 0.5");
    // The echo is the prompt, a backslash and the line, in blue. Setting the variable prints
    // nothing more.
    EXPECT_EQ(PiecesFrom(mark), (std::vector<Piece>{{L"]\\ui_console_alpha 0.5\n", kBlue}}));
    EXPECT_EQ(CommandLine(), L"");
    // Numeric values read back with six decimals.
    EXPECT_EQ(Config::GetInstance()->GetValueText("ui_console_alpha"), "0.500000");
    // The panel takes the new opacity from the next frame on.
    driver.RunFrame();
    EXPECT_NEAR(console->GetWindow()->GetAlpha(), 0.5f, 0.005f);

    mark = LineCount();
    // Names match regardless of case, and the answer uses the lower-case name. The default is
    // shown with four decimals.
    Enter("\\UI_Console_Alpha");
    EXPECT_EQ(PiecesFrom(mark),
              (std::vector<Piece>{
                  {L"]\\UI_Console_Alpha\n", kBlue},
                  {L"\"ui_console_alpha\" is \"0.500000\", default is \"0.9500\"\n", kWhite}}));
    // The history keeps each line with a backslash prefixed and its case as typed. Index 2 is one
    // past the newest entry.
    EXPECT_EQ(console->GetHistory(),
              (std::vector<std::wstring>{L"\\ui_console_alpha 0.5", L"\\UI_Console_Alpha"}));
    EXPECT_EQ(console->GetHistoryIndex(), 2u);

    // Up walks back through the history, Down forward and then to an empty line.
    Key(DIK_UP);
    EXPECT_EQ(CommandLine(), L"\\UI_Console_Alpha");
    Key(DIK_UP);
    EXPECT_EQ(CommandLine(), L"\\ui_console_alpha 0.5");
    // Up at the oldest entry stays there.
    Key(DIK_UP);
    EXPECT_EQ(CommandLine(), L"\\ui_console_alpha 0.5");
    Key(DIK_DOWN);
    EXPECT_EQ(CommandLine(), L"\\UI_Console_Alpha");
    Key(DIK_DOWN);
    EXPECT_EQ(CommandLine(), L"");
    // Down past the newest entry clears the line and returns the index to one past the end.
    EXPECT_EQ(console->GetHistoryIndex(), 2u);

    // A lone backslash stays where it is and is not executed.
    mark = LineCount();
    // A line of only a backslash prints nothing, stays on the command line and is not added to the
    // history.
    Enter("\\");
    EXPECT_EQ(CommandLine(), L"\\");
    EXPECT_EQ(LineCount(), mark);
    EXPECT_EQ(console->GetHistory().size(), 2u);
}

TEST_F(ConsoleTest, TellsSayReadOnlyAndUnknownNames) {
    CreateOpen();
    std::size_t mark = LineCount();
    // say echoes the line, then prints three pieces, with the spoken text in green.
    Enter("say hello");
    EXPECT_EQ(PiecesFrom(mark), (std::vector<Piece>{{L"]\\say hello\n", kBlue},
                                                    {L"Tarbin: \"", kWhite},
                                                    {L"hello", kGreen},
                                                    {L"\"\n", kWhite}}));
    // The three pieces form one screen line: only the last ends it.
    EXPECT_FALSE(console->GetLines()[mark + 1].endsLine);
    EXPECT_FALSE(console->GetLines()[mark + 2].endsLine);
    // mark + 2 is "hello": 5 characters * 10 = 50 units.
    EXPECT_FLOAT_EQ(console->GetLines()[mark + 2].width, 50.0f);

    mark = LineCount();
    // Without an argument, say only echoes.
    Enter("say");
    EXPECT_EQ(PiecesFrom(mark), (std::vector<Piece>{{L"]\\say\n", kBlue}}));

    mark = LineCount();
    // The message lower-cases the name and drops the argument.
    Enter("Bogus_Word 12");
    EXPECT_EQ(PiecesFrom(mark),
              (std::vector<Piece>{{L"]\\Bogus_Word 12\n", kBlue},
                                  {L"Unknown command \"bogus_word\"\n", kWhite}}));

    // The variable is bound to the fixture's readOnly, with default "3". Writing it is expected to
    // be refused.
    Config::GetInstance()->Register("d_locked", ConfigVariableType::Int, true, false, &readOnly,
                                    "3", false);
    mark = LineCount();
    Enter("d_locked 4");
    EXPECT_EQ(PiecesFrom(mark), (std::vector<Piece>{{L"]\\d_locked 4\n", kBlue},
                                                    {L"\"d_locked\" is read only\n", kWhite}}));
    // Removed again before the fixture, and so readOnly, goes away.
    Config::GetInstance()->Unregister("d_locked");
}

TEST_F(ConsoleTest, ALineAndEnterTypedWithinOneFrameArriveWholeAndInOrder) {
    CreateOpen();
    const std::size_t mark = LineCount();
    // The whole text and Enter are queued with no frame between them.
    FrameDriver::TypeTogether("say abc");
    FrameDriver::Press(DIK_RETURN);
    FrameDriver::Release(DIK_RETURN);
    driver.RunFrame();
    // One frame delivers only the first character.
    EXPECT_EQ(CommandLine(), L"s");
    // Seven more frames deliver the remaining 6 characters, then Enter, in order. So the echo
    // shows the whole line.
    driver.RunFrames(7);
    EXPECT_EQ(PiecesFrom(mark), (std::vector<Piece>{{L"]\\say abc\n", kBlue},
                                                    {L"Tarbin: \"", kWhite},
                                                    {L"abc", kGreen},
                                                    {L"\"\n", kWhite}}));
    EXPECT_EQ(CommandLine(), L"");
}

TEST_F(ConsoleTest, TabCompletesOneNameListsSeveralAndLowerCasesTheRest) {
    CreateOpen();
    driver.Type("UI_con");
    driver.RunUntilTyped();
    std::size_t mark = LineCount();
    // With several matches, the prefix is echoed lower-cased with a backslash, each candidate is
    // listed indented four spaces, and the command line grows to their common prefix.
    Key(DIK_TAB);
    EXPECT_EQ(PiecesFrom(mark), (std::vector<Piece>{{L"\\ui_con\n", kBlue},
                                                    {L"    \\ui_console_alpha\n", kWhite},
                                                    {L"    \\ui_console_key\n", kWhite},
                                                    {L"    \\ui_console_size\n", kWhite},
                                                    {L"    \\ui_console_speed\n", kWhite}}));
    EXPECT_EQ(CommandLine(), L"\\ui_console_");

    driver.Type("sp");
    driver.RunUntilTyped();
    mark = LineCount();
    Key(DIK_TAB);
    // A single match completes the full name plus a space and prints nothing.
    EXPECT_EQ(CommandLine(), L"\\ui_console_speed ");
    EXPECT_EQ(LineCount(), mark);

    Key(DIK_ESCAPE);
    EXPECT_EQ(CommandLine(), L"");
    driver.Type("No_Such");
    driver.RunUntilTyped();
    Key(DIK_TAB);
    // With no match, the line is only lower-cased and prefixed with a backslash.
    EXPECT_EQ(CommandLine(), L"\\no_such");

    // Escape empties the command line and leaves the console open.
    Key(DIK_ESCAPE);
    EXPECT_EQ(CommandLine(), L"");
    EXPECT_EQ(console->GetState(), Console::Opened);
}

TEST_F(ConsoleTest, PageUpStopsAtTheNumberOfLinesAndPageDownComesBack) {
    CreateOpen();
    std::size_t ending = 0;
    // Only lines with endsLine set count as screen lines; pieces in the middle of a line do not.
    for (const ConsoleLine& line : console->GetLines()) {
        ending += line.endsLine ? 1 : 0;
    }
    ASSERT_GT(ending, 0u);
    // Three presses more than there are lines, to push against the limit.
    for (std::size_t i = 0; i < ending + 3; ++i) {
        Key(DIK_PRIOR);
    }
    // The last press is taken back at the next draw.
    driver.RunFrame();
    // The scroll is clamped to the number of lines.
    EXPECT_EQ(console->GetScroll(), ending);
    Key(DIK_NEXT);
    // Page Down moves back one line at a time.
    EXPECT_EQ(console->GetScroll(), ending - 1);
    // Closing the console scrolls back to the bottom.
    console->Close();
    driver.RunFrames(30);
    EXPECT_EQ(console->GetScroll(), 0u);
}

TEST_F(ConsoleTest, LogLinesAreCopiedInTheirKindsColoursAndBrokenAtTheGuiWidth) {
    CreateOpen();
    MessageManager* log = MessageManager::GetInstance();
    const std::size_t mark = LineCount();
    // 200 characters at 10 units each break at 800 units into 80 + 80 + 40.
    log->LogMessage(std::string(200, 'x'));
    log->LogHighlight("green");
    log->SetLineBreaks(false);
    log->LogWarning("grey");
    log->LogError("red");
    // LogFatalError throws FatalError. It is caught so the test can go on, and its message is
    // still copied with the "PROGRAM ABORTING: " prefix.
    try {
        log->LogFatalError("fatal");
    } catch (const FatalError&) {
    }
    log->SetLineBreaks(true);
    // One frame copies the pending log records into the console.
    driver.RunFrame();
    EXPECT_EQ(PiecesFrom(mark), (std::vector<Piece>{{std::wstring(80, L'x') + L"\n", kWhite},
                                                    {std::wstring(80, L'x') + L"\n", kWhite},
                                                    {std::wstring(40, L'x') + L"\n", kWhite},
                                                    {L"green\n", kGreen},
                                                    {L"Warning: grey!\n", kGrey},
                                                    {L"Error: red!\n", kRed},
                                                    {L"PROGRAM ABORTING: fatal\n", kRed}}));
    // Without its newline every piece fits the GUI.
    for (std::size_t i = mark; i < mark + 3; ++i) {
        // The width counts the text without its newline: for example, 80 characters give 800
        // units.
        EXPECT_EQ(console->GetLines()[i].width, (console->GetLines()[i].text.size()) * 10.0f);
    }
    // The records are dropped after the console has copied them.
    EXPECT_EQ(log->GetLogRecordCount(), 0u);

    // A line exactly as wide as the GUI takes its newline along.
    const std::size_t full = LineCount();
    // Exactly 80 'y' give 800 units, which fits. So the newline stays with them, and "z" starts a
    // new piece that does not end a line.
    console->Print(kWhite, std::wstring(80, L'y') + L"\nz");
    EXPECT_EQ(PiecesFrom(full),
              (std::vector<Piece>{{std::wstring(80, L'y') + L"\n", kWhite}, {L"z", kWhite}}));
    EXPECT_FALSE(console->GetLines().back().endsLine);
}

TEST_F(ConsoleTest, AGlyphWiderThanTheGuiStillMovesOn) {
    // At size 4000 each glyph is far wider than 800 units. Each still gets a line of its own
    // instead of stopping the breaking.
    Create(kFontIndex, 4000.0f);
    const std::size_t mark = LineCount();
    console->Print(kWhite, L"abc");
    EXPECT_EQ(PiecesFrom(mark),
              (std::vector<Piece>{{L"a\n", kWhite}, {L"b\n", kWhite}, {L"c", kWhite}}));
}

TEST_F(ConsoleTest, WithoutItsFontTheConsoleMeasuresNothingAndDrawsNoText) {
    // Index 5 was never registered, since Create registers only kFontIndex.
    Create(5);
    EXPECT_FLOAT_EQ(console->GetLineHeight(), 0.0f);
    EXPECT_EQ(console->GetCommandLine()->fontIndex, -1);
    // With no font, nothing is measured, so 300 characters stay one line of width 0.
    console->Print(kWhite, std::wstring(300, L'w'));
    EXPECT_EQ(console->GetLines().back().text, std::wstring(300, L'w'));
    EXPECT_FLOAT_EQ(console->GetLines().back().width, 0.0f);
    console->Open();
    int printed = -1;
    driver.onFrame = [&](int) { printed = console->GetWindow()->textLineCount; };
    driver.RunFrames(25);
    EXPECT_EQ(console->GetState(), Console::Opened);
    // The console opens normally but hands the panel no text lines.
    EXPECT_EQ(printed, 0);
}

TEST_F(ConsoleTest, SettingsFileChangesTheConsolesLookAndKey) {
    // The settings file is written and loaded before Create, so the console is built with the new
    // size and key.
    TestSupport::WriteNative(driver.GetFolder().Native("user/Driver.ini"),
                             TestSupport::ToBytes("ui_console_size 200\nui_console_key F2\n"));
    Config::GetInstance()->Load();
    Create();
    EXPECT_EQ(Config::GetInstance()->GetValueText("ui_console_size"), "200.000000");
    EXPECT_EQ(Config::GetInstance()->GetDefaultValue("ui_console_size"), "308.0000");
    driver.Tap(DIK_F2);
    driver.RunFrames(30);
    EXPECT_EQ(console->GetState(), Console::Opened);
    // 600 - 200 = 400: the panel opens by the size from the file.
    EXPECT_FLOAT_EQ(console->GetWindow()->position.y, 400.0f);
}

}  // namespace
}  // namespace QuenzaEngine
