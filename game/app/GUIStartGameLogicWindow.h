/*
 * Declares the café screen between working days, built on both the framework's start-of-game-logic
 * window and the game's menu window. Show receives the opener's number, and the private opening
 * steps take that number too. Update runs each frame and Hide closes the screen. The window owns
 * its portraits, balloons and particle effects through unique_ptr, while its controls, buttons,
 * bars, bursts and animation controls are held as plain pointers. Four CountAnimation records hold
 * the café class, money, qualification and mood counts, and the public getters expose them
 * together with the story, arrow and hint state.
 */
#pragma once
// The café's screen between working days: the coming day's number, the money,
// the café class, the owner's qualification, the girl's mood and the house
// building's state, the owner and the girl in portraits and speech balloons,
// and the buttons to the day, the main menu, the house and the upgrade shop.
// Counts that changed since the last opening are animated; the story scenes
// and the girl's wishes are decided each time it opens (StoryDecision).
//
// Some openers only pass through: the screen posts its result without coming
// into view, and the application object opens the next screen.

#include <array>
#include <memory>
#include <string>

#include "framework/GUIScreenBases.h"
#include "game/windows/GUIMenuWindow.h"

namespace GameFramework {
class ProfileManagerBase;
}

namespace GUITools {
class GUIButtonControl;
}

namespace QuenzaEngine {
class AnimationControl;
class GUIButton;
class GUIWindow;
class Model;
class ParticleSystem;
}  // namespace QuenzaEngine

namespace Mirabon {

class GameData;
class GUICharacterWindow;
class GUIParticlesEffect;
class GUITextBalloonWindow;
class LevelManager;
class Profile;

// The two bases are joined here, and Show, Hide and Update override what they declare; Show takes
// the opener's number rather than no argument.
class GUIStartGameLogicWindow : public GameFramework::GUIStartGameLogicWindowBase,
                                public GUIMenuWindow {
public:
    // Sizes the four per-slot arrays below (cafeBars, cafeFull, cafeBarAnimations, cafeHints), so
    // café slots run 0 to 4; GetCafeBarAnimation and GetCafeHint index them without a check.
    static constexpr int kCafeSlots = 5;
    // Sizes stars and fullStars, so star indices run 0 to 6.
    static constexpr int kStars = 7;

    GUIStartGameLogicWindow(GameFramework::AudioManager* audio, LevelManager* levelManager,
                            GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                            GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                            QuenzaEngine::GUIWindow* parent);
    // Declared here and defined out of line because several unique_ptr members point at types only
    // forward-declared in this header, and their deleters need the complete types where the
    // destructor is defined.
    ~GUIStartGameLogicWindow() override;

    void Show(int opener) override;
    void Hide() override;
    void Update() override;

    // The state the tests and the golden frame look at.
    struct CountAnimation {
        // Every field starts at zero or false, so a default record is neither running nor paused;
        // the counts are doubles, wide enough for the money among the four.
        bool first = false;
        bool running = false;
        double start = 0.0;
        double target = 0.0;
        double shown = 0.0;
        float timer = 0.0f;
        bool paused = false;
        float pauseTimer = 0.0f;
    };
    // These references stay valid for the window's whole life, since the four records are plain
    // members.
    const CountAnimation& GetCafeAnimation() const { return cafe; }
    const CountAnimation& GetMoneyAnimation() const { return money; }
    const CountAnimation& GetQualificationAnimation() const { return qualification; }
    const CountAnimation& GetMoodAnimation() const { return mood; }
    bool IsSceneRunning() const { return sceneRunning; }
    const std::string& GetSceneName() const { return sceneName; }
    int GetSceneStep() const { return sceneStep; }
    int GetArrowShown() const { return arrowShown; }
    int GetArrowWanted() const { return arrowWanted; }
    float GetArrowAngle() const { return arrowAngle; }
    bool WantsBuild() const { return wantsBuild; }
    bool WantsUpgrade() const { return wantsUpgrade; }
    bool IsPlayHeldBack() const { return playHeldBack; }
    // Neither 'in use' pointer owns anything, and both stay nullptr until set, so callers must
    // check them before use.
    GUITextBalloonWindow* GetOwnerBalloonInUse() const { return ownerBalloonInUse; }
    GUITextBalloonWindow* GetGirlBalloonInUse() const { return girlBalloonInUse; }
    // big picks the second of the two owner balloons: GetOwnerBalloon(true) is ownerBalloons[1]
    // and GetOwnerBalloon(false) is ownerBalloons[0]. Like the other reference getters it
    // dereferences a unique_ptr, so the balloon must already exist.
    GUITextBalloonWindow& GetOwnerBalloon(bool big) const { return *ownerBalloons[big ? 1 : 0]; }
    // index must be 0 or 1, the two girl balloons, because std::array's operator[] does not check
    // it.
    GUITextBalloonWindow& GetGirlBalloon(int index) const { return *girlBalloons[index]; }
    GUICharacterWindow& GetOwnerPortrait() const { return *ownerPortrait; }
    GUICharacterWindow& GetGirlPortrait() const { return *girlPortrait; }
    GUIParticlesEffect& GetPlayHint() const { return *playHint; }
    GUIParticlesEffect& GetUpgradeHint() const { return *upgradeHint; }
    GUIParticlesEffect& GetBuildHint() const { return *buildHint; }
    // slot must lie in 0..kCafeSlots-1, unchecked, and that slot's effect must already exist.
    GUIParticlesEffect& GetCafeHint(int slot) const { return *cafeHints[slot]; }
    // The burst pointers may be nullptr; unlike the reference getters above, they are returned as
    // they are.
    QuenzaEngine::ParticleSystem* GetCafeBurst() const { return cafeBurst; }
    QuenzaEngine::ParticleSystem* GetQualificationBurst() const { return qualificationBurst; }
    GUITools::GUIWindowControl* GetArrow() const { return arrow; }
    QuenzaEngine::AnimationControl* GetCafeBarAnimation(int slot) const {
        return cafeBarAnimations[slot];
    }
    QuenzaEngine::AnimationControl* GetQualificationBarAnimation() const {
        return qualificationBarAnimation;
    }
    QuenzaEngine::AnimationControl* GetMoodBarAnimation() const { return moodBarAnimation; }

private:
    // Construction.
    void FindControls();
    void PrepareCafeSlots();
    void PrepareStars();
    void PrepareEffects();
    void PrepareArrow();
    QuenzaEngine::ParticleSystem* CloneBurst(const std::string& name) const;

    // Opening.
    Profile* CurrentProfile() const;
    // Takes the profile writable and answers with a bool, unlike PrepareOpening and
    // SetUpAnimations, which only read the profile.
    bool PassThrough(int opener, Profile& profile);
    void PrepareOpening(int opener, const Profile& profile);
    void SetUpAnimations(int opener, const Profile& profile);

    // The displays.
    void UpdateCafeClass(bool immediate);
    void UpdateMoney();
    void UpdateQualification(bool immediate);
    bool UpdateQualificationTop(int level, bool immediate);
    void UpdateMood();
    void UpdateArrow();
    void PlaceArrow();
    void AnimateCafeClass(float dt);
    void AnimateMoney(float dt);
    void AnimateQualification(float dt);
    void AnimateMood(float dt);
    void RestartBurst(QuenzaEngine::ParticleSystem* burst, const std::string& model,
                      const QuenzaEngine::Vector2& at) const;

    // The story.
    void Decide(Profile& profile);
    void StartScene(const std::string& name);
    void SayHeld(GUITextBalloonWindow& balloon, const std::string& key, float delay);
    void SayLastTask(const Profile& profile);
    bool RunSceneStep();
    void EndScene();
    void UpdateHints();
    void EnableButtons(bool play, bool back, bool build, bool upgrade);

    // Null-safe: a control missing from the description was logged when looked up.
    void Enable(GUITools::GUIControl* control, bool enable);
    bool IsEnabled(const GUITools::GUIControl* control) const;
    void ShowByAction(GUITools::GUIControl* control, bool show);

    // Per frame.
    bool UpdateBalloons();
    bool PassThroughResult();
    void PollButtons(Profile& profile);
    void CloseAfterResult();
    void UpdateEffects();
    void HandleCheatKeys(Profile& profile);

    LevelManager* levelManager;
    GameFramework::ProfileManagerBase* profileManager;
    GameData* gameData;
    GUITools::GUIToolManager* toolManager;
    // Every control pointer starts as nullptr, and the Enable, IsEnabled and ShowByAction helpers
    // accept null, so a control that was not found can simply stay empty.
    GUITools::GUIButtonControl* backControl = nullptr;
    GUITools::GUIButtonControl* playControl = nullptr;
    GUITools::GUIButtonControl* buildControl = nullptr;
    GUITools::GUIButtonControl* upgradeControl = nullptr;
    // These engine buttons sit beside the button controls above, one of each kind for back, play,
    // build and upgrade.
    QuenzaEngine::GUIButton* backButton = nullptr;
    QuenzaEngine::GUIButton* playButton = nullptr;
    QuenzaEngine::GUIButton* buildButton = nullptr;
    QuenzaEngine::GUIButton* upgradeButton = nullptr;
    GUITools::GUITextControl* buildTitle = nullptr;
    GUITools::GUITextControl* moneyText = nullptr;
    GUITools::GUIWindowControl* moodBar = nullptr;
    GUITools::GUITextControl* moodText = nullptr;
    GUITools::GUITextControl* buildingStatus = nullptr;
    // The {} value-initialises every element to nullptr, so unset stars read as null rather than
    // as garbage.
    std::array<GUITools::GUIWindowControl*, kStars> stars{};
    std::array<GUITools::GUIWindowControl*, kStars> fullStars{};
    GUITools::GUIWindowControl* qualificationGroup = nullptr;
    GUITools::GUIWindowControl* qualificationBar = nullptr;
    GUITools::GUITextControl* qualificationText = nullptr;
    GUITools::GUITextControl* qualificationMaxText = nullptr;
    std::unique_ptr<GUIParticlesEffect> qualificationHint;
    QuenzaEngine::ParticleSystem* qualificationBurst = nullptr;
    std::array<GUITools::GUIWindowControl*, kCafeSlots> cafeBars{};
    std::array<GUITools::GUIWindowControl*, kCafeSlots> cafeFull{};
    std::array<QuenzaEngine::AnimationControl*, kCafeSlots> cafeBarAnimations{};
    // Unlike the pointer arrays, unique_ptr elements start empty without any initialiser.
    std::array<std::unique_ptr<GUIParticlesEffect>, kCafeSlots> cafeHints;
    QuenzaEngine::ParticleSystem* cafeBurst = nullptr;
    QuenzaEngine::AnimationControl* moodBarAnimation = nullptr;
    QuenzaEngine::AnimationControl* qualificationBarAnimation = nullptr;
    std::unique_ptr<GUIParticlesEffect> moodUpEffect;
    std::unique_ptr<GUIParticlesEffect> moodDownEffect;
    // These are the records that the four animation getters return by reference.
    CountAnimation cafe;
    CountAnimation money;
    CountAnimation qualification;
    CountAnimation mood;
    int newCafeClass = -1;
    int newLevel = -1;
    bool qualificationMaxReached = false;
    QuenzaEngine::GUIWindow* overlay = nullptr;
    std::unique_ptr<GUICharacterWindow> ownerPortrait;
    std::unique_ptr<GUICharacterWindow> girlPortrait;
    // The window owns two owner balloons, indexed 0 for small and 1 for big by GetOwnerBalloon.
    std::array<std::unique_ptr<GUITextBalloonWindow>, 2> ownerBalloons;
    GUITextBalloonWindow* ownerBalloonInUse = nullptr;
    // The window also owns two girl balloons; girlBalloonInUse below only refers to a balloon and
    // owns none.
    std::array<std::unique_ptr<GUITextBalloonWindow>, 2> girlBalloons;
    GUITextBalloonWindow* girlBalloonInUse = nullptr;
    std::unique_ptr<GUIParticlesEffect> playHint;
    std::unique_ptr<GUIParticlesEffect> upgradeHint;
    std::unique_ptr<GUIParticlesEffect> buildHint;
    GUITools::GUIWindowControl* arrow = nullptr;
    QuenzaEngine::GUIWindow* arrowWidget = nullptr;
    QuenzaEngine::Model* arrowModel = nullptr;
    float arrowAngle = 0.0f;
    int arrowShown = 0;
    int arrowWanted = 0;
    bool sceneRunning = false;
    std::string sceneName;
    int sceneStep = 0;
    bool moodSoundPending = false;
    bool buildingScene = false;
    bool wantsBuild = false;
    bool wantsUpgrade = false;
    bool playHeldBack = false;
    // What build and upgrade remember for the next opening's counts.
    double rememberedMachines = 0.0;
    float rememberedMood = 0.0f;
};

}  // namespace Mirabon
