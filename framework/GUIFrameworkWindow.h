#pragma once
// The base of every screen. A screen never calls another screen: it posts a
// result code, the application object hands the code to the screen's handler
// once, and the handler hides the screen and opens the next one, passing its
// own screen's id as the opener.

namespace GameFramework {

// Who opened a screen: 1 is the application object itself (the logos at
// start-up and the pause screen at a focus loss); 2 to 25 are the framework's
// screens, each passing its own id to the screens it opens. The game's own
// screens use the ids from FirstGameScreenId up.
enum ScreenId : int {
    ScreenNone = 0,
    ScreenApplication = 1,
    ScreenLogos = 2,
    ScreenLoading = 3,
    ScreenWelcome = 4,
    ScreenExit = 5,
    ScreenMainMenu = 6,
    ScreenHighScores = 7,
    ScreenOptions = 8,
    ScreenHelp = 9,
    ScreenProfiles = 10,
    ScreenNewProfile = 11,
    ScreenRenameProfile = 12,
    ScreenDeleteProfile = 13,
    ScreenProfileNameConflict = 14,
    ScreenStartGameLogic = 15,
    ScreenGameLogicLoading = 16,
    ScreenGameLogic = 17,  // the HUD, and the end of a day
    ScreenGameLogicMenu = 18,
    ScreenGameLogicRestart = 19,
    ScreenGameLogicMenuExit = 20,
    ScreenContinueGameLogic = 21,
    ScreenLevelComplete = 22,
    ScreenStageComplete = 23,
    ScreenGameComplete = 24,
    ScreenGameOver = 25,
    FirstGameScreenId = 26,
};

// What a screen asks for. 0 is no result. The meaning is the transition that
// the application object's handlers make for the code.
enum ResultCode : int {
    ResultNone = 0,
    ResultDone = 1,                // logos, loading screens, game complete, game over
    ResultToWelcome = 2,           // exit
    ResultToMainMenu = 3,          // welcome, exit, profiles, start, continue, high scores,
                                   // options, help, menu exit
    ResultToExit = 4,              // welcome, main menu, new profile; the HUD's game exit
    ResultToProfiles = 5,          // main menu, new profile, rename, delete
    ResultToNewProfile = 6,        // exit, profiles, delete, name conflict
    ResultToRenameProfile = 7,     // profiles, name conflict
    ResultToDeleteProfile = 8,     // profiles
    ResultToNameConflict = 9,      // new profile, rename
    ResultToHighScores = 10,       // main menu
    ResultToOptions = 11,          // main menu
    ResultToHelp = 12,             // main menu
    ResultToStart = 13,            // leave the day for the start screen; from the continue
                                   // screen: decline the saved day and start afresh
    ResultToStartKeepingDay = 14,  // continue: keep the saved day
    ResultPause = 15,              // HUD
    ResultToGameLogicMenu = 16,    // HUD, menu exit, restart
    ResultToRestart = 17,          // level menu, game over
    ResultToMenuExit = 18,         // level menu
    ResultResume = 19,             // pause, level menu, game exit
    ResultToGameOver = 20,         // restart
    ResultToStageComplete = 21,    // level complete
    ResultToGameComplete = 22,     // stage complete
    ResultQuit = 23,               // exit, game exit
    ResultPlay = 24,               // main menu, start
};

class GUIFrameworkWindow;

// A test's view of the screen flow: told of every Show, and so of every
// Open, which shows through it. The program sets none.
class GUIFrameworkWindowObserver {
public:
    virtual ~GUIFrameworkWindowObserver() = default;
    virtual void OnShow(const GUIFrameworkWindow& screen, int opener) = 0;
};

class GUIFrameworkWindow {
public:
    // The one observer of every screen's Show; null for none.
    static void SetObserver(GUIFrameworkWindowObserver* newObserver) { observer = newObserver; }

    GUIFrameworkWindow() = default;
    virtual ~GUIFrameworkWindow() = default;

    GUIFrameworkWindow(const GUIFrameworkWindow&) = delete;
    GUIFrameworkWindow& operator=(const GUIFrameworkWindow&) = delete;

    // Per frame, shown or not. The base clears the result code; a screen's
    // override calls it first and may then post a new result.
    virtual void Update();
    // Stores the opener id; the result code is left as it is.
    virtual void Show(int opener);
    // Sets the result-seen flag, so that a result the screen still holds is
    // cleared by the next acknowledgement.
    virtual void Hide();
    // Whether the screen is shown and still coming in (a fade or an animation
    // of its appearance not yet over). A screen without one answers false.
    virtual bool IsComingIn() { return false; }

    // Posts a result from outside the screen's update (for example inside
    // Show, by a screen that only passes through): the result-seen flag is
    // cleared so that the current acknowledgement keeps the result for the
    // next dispatch pass.
    void PostResultNow(int code) {
        resultCode = code;
        resultSeen = false;
    }

    int GetResultCode() const { return resultCode; }
    void SetResultCode(int code) { resultCode = code; }
    int GetOpenerId() const { return openerId; }
    bool IsResultSeen() const { return resultSeen; }
    void SetResultSeen(bool seen) { resultSeen = seen; }

    // One acknowledgement: a result already seen is cleared, and whatever
    // remains counts as seen from now on.
    void AcknowledgeResult() {
        if (resultSeen) {
            resultCode = 0;
        }
        resultSeen = true;
    }

protected:
    static inline GUIFrameworkWindowObserver* observer = nullptr;

    bool resultSeen = true;
    int openerId = 0;
    int resultCode = 0;
};

}  // namespace GameFramework
