#pragma once
// The logic of one running level: its timer, its score, the stage and level it
// runs, the value it carries from the profile and back, and its state, whose
// changes the application object turns into the end of the level.

namespace QuenzaEngine {
class Timer;
}

namespace GameFramework {

class AudioManager;
class ScoreKeeper;
struct StageRecord;
struct LevelRecord;

class GameLogicBase {
public:
    enum State { Running = 0, Paused = 1, Won = 2, Lost = 3 };

    // Logs the level being loaded, creates the paused level timer at 0 and a
    // score of 0; the state is running.
    GameLogicBase(AudioManager* audioManager, StageRecord* stage, LevelRecord* level,
                  int carriedValue);
    // Deletes the score keeper and removes the level timer.
    virtual ~GameLogicBase();

    GameLogicBase(const GameLogicBase&) = delete;
    GameLogicBase& operator=(const GameLogicBase&) = delete;

    // Per frame; in cheat mode hands the function keys to OnCheatKey.
    virtual void Update();
    // Changes the state; a change pauses the timer (resumes it for running)
    // and marks the state changed.
    virtual void SetState(int newState);
    // The game's action for a function key (1 to 12) in cheat mode; none here.
    virtual void OnCheatKey(bool shift, int number);

    // Seconds on the level timer.
    float GetTime() const;
    // Pauses or resumes the level timer alone.
    void PauseTimer(bool paused);
    // Whether the level timer stands still.
    bool IsTimerPaused() const;
    // The level's score.
    int GetScore() const;
    void SetScore(int score);
    // Paused or running again; nothing once the level is won or lost.
    void SetPaused(bool paused);
    // Calls OnCheatKey for every function key that went down this frame.
    void HandleCheatKeys();

    int GetState() const { return state; }
    bool IsStateChanged() const { return stateChanged; }
    void SetStateChanged(bool changed) { stateChanged = changed; }
    int GetCarriedValue() const { return carriedValue; }
    void SetCarriedValue(int value) { carriedValue = value; }
    StageRecord* GetStage() const { return stage; }
    LevelRecord* GetLevel() const { return level; }
    QuenzaEngine::Timer* GetLevelTimer() const { return levelTimer; }

protected:
    AudioManager* audioManager;
    QuenzaEngine::Timer* levelTimer = nullptr;
    ScoreKeeper* scoreKeeper = nullptr;
    StageRecord* stage;
    LevelRecord* level;
    int carriedValue;
    int state = Running;
    bool stateChanged = false;
};

}  // namespace GameFramework
