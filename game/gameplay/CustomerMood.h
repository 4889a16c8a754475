#pragma once
// A customer's patience and its picture: a face in the balloon with a ring
// that empties as time passes. The patience runs through three levels
// (happy, impatient, angry) with a pause between them; the mood value falls
// from 1 to 0 over the three levels and decides when the customer gives up,
// its grade and its tip.

#include <cstdint>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class AnimationControl;
class GUIWindow;
class Model;
class ShaderUser;
}  // namespace QuenzaEngine

namespace Mirabon {

class GameData;

class CustomerMood {
public:
    // The face (hidden by alpha 0) and its ring inside the customer's picture
    // window; mood is the profile's mood when the customer came.
    CustomerMood(GameData* gameData, QuenzaEngine::GUIWindow* parent, std::uint32_t place,
                 float mood);
    // Removes both windows.
    virtual ~CustomerMood();
    CustomerMood(const CustomerMood&) = delete;
    CustomerMood& operator=(const CustomerMood&) = delete;

    // The patience starts running (the balloon has opened).
    void Start();
    // The patience stands still from now on.
    void Stop();
    // The face fades out.
    void Hide();
    // Once per frame; with moodsRun false the patience stays full.
    void Update(bool moodsRun);
    // Seconds of patience over the three levels.
    float GetPatienceTime() const;

    float GetMoodValue() const { return moodValue; }
    std::uint32_t GetLevel() const { return level; }
    bool IsHiding() const { return hiding; }
    bool IsStopped() const { return stopped; }
    QuenzaEngine::GUIWindow* GetSmileWindow() const { return smileWindow; }
    QuenzaEngine::GUIWindow* GetRingWindow() const { return ringWindow; }

private:
    void RunPatience(float frameTime, float ringAlpha);
    void ShowLevelChange(float ringAlpha);

    GameData* gameData;
    std::uint32_t place;
    float mood;
    QuenzaEngine::Vector2 smilePosition;
    QuenzaEngine::Model* smileModel = nullptr;
    QuenzaEngine::GUIWindow* smileWindow = nullptr;
    QuenzaEngine::ShaderUser* smileShader = nullptr;
    QuenzaEngine::AnimationControl* smileFrames = nullptr;
    QuenzaEngine::GUIWindow* ringWindow = nullptr;
    QuenzaEngine::Model* ringModel = nullptr;
    QuenzaEngine::AnimationControl* ringColour = nullptr;
    QuenzaEngine::AnimationControl* ringFrames = nullptr;
    bool started = false;
    bool stopped = false;
    bool hiding = false;
    bool levelChanging = false;
    std::uint32_t level = 0;
    float progress = 1.0f;
    float moodValue = 1.0f;
    float time = 0.0f;
    // The ring's alpha, kept at full precision: the window's colour is
    // stored in bytes, in which a frame's small step could round to nothing.
    float ringAlpha = 0.0f;
};

}  // namespace Mirabon
