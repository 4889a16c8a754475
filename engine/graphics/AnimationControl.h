#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace QuenzaEngine {

// A frame player: advances a position through a range of frames at a speed in frames per
// second and yields the two frames to blend and the weight of the second.
//
// Wrap mode 0: a looping range of n frames cycles in n - 1 steps, its last frame reached
// only as the blend target at the end of the cycle (animations whose last key repeats the
// first). Wrap mode 1: the cycle has n steps, the last one blending the range's last frame
// into its first.
class AnimationControl {
public:
    // Id of the range over every frame, current after construction.
    static constexpr std::int32_t kAllFrames = -1;

    // A stopped control on the range over all frames; a frame count of 0 counts as 1.
    AnimationControl(std::int32_t wrapMode, std::uint32_t frameCount);
    // A control with the other's wrap mode, frame count, ranges and state.
    AnimationControl(const AnimationControl& other);
    AnimationControl& operator=(const AnimationControl&) = delete;
    virtual ~AnimationControl() = default;

    // Copies the other's ranges and state when its wrap mode and frame count equal these;
    // otherwise changes nothing.
    void Assign(const AnimationControl& other);
    // Copies the other's settings, position, loop counter, delay, outputs and current range.
    void CopyState(const AnimationControl& other);
    // Adds a range of frames under the id (last below first plays backwards); an id
    // already present keeps its range.
    void AddAnimation(std::int32_t id, std::uint32_t firstFrame, std::uint32_t lastFrame);
    // Makes the range with the id current and rewinds it.
    void SetAnimation(std::int32_t id);
    // Starts playing from the loop count 0 after a random delay from the delay range.
    void Play();
    // Stops playing and rewinds.
    void Stop();
    // Starts after a random part of the delay range, or at once from a random position.
    void RandomizeStart();
    // Advances by the frame time of the timer manager and recomputes the output frames;
    // called once per frame by the owner.
    void Update();

    // 0 or 1, as given to the constructor.
    std::int32_t GetWrapMode() const { return wrapMode; }
    // Frames available; output frames at or beyond it become 0.
    std::uint32_t GetFrameCount() const { return frameCount; }
    // Frames into the current range.
    float GetPosition() const { return position; }
    // Moves to a number of frames into the current range; the next update
    // picks the frames to show from there (the GUI shows a widget state so).
    void SetPosition(float framePosition) { position = framePosition; }
    // Completed loops since Play.
    std::uint32_t GetLoopCounter() const { return loopCounter; }
    // Seconds left of the current delay; may be negative.
    float GetDelayTimer() const { return delayTimer; }
    // Whether the control is playing.
    bool IsPlaying() const { return playing; }
    // Id of the current range.
    std::int32_t GetCurrentAnimation() const { return currentAnimation; }
    // The first frame to blend.
    std::uint32_t GetFrameA() const { return frameA; }
    // The second frame to blend.
    std::uint32_t GetFrameB() const { return frameB; }
    // Weight of frame B.
    float GetBlend() const { return blend; }

    // Frames per second; values of 0.0001 or less, and values that are not finite, stop
    // the position.
    float speed = 0.0f;
    // Whether the range repeats.
    bool repeat = false;
    // Passes of a repeating range before it stops; 0 for no limit.
    std::uint32_t repeatLimit = 0;
    // Range in seconds of the random delay between repeats.
    float delayMinimum = 0.0f;
    float delayMaximum = 0.0f;
    // False forces the blend to 0.
    bool interpolate = true;

private:
    using Range = std::pair<std::uint32_t, std::uint32_t>;

    // The current range; an id never added gets the range (0, 0).
    Range CurrentRange();
    // Moves the position back into the cycle of `steps` steps, counting the loops.
    void Wrap(std::uint64_t steps);
    // Holds the position at the range's end and decides whether playing goes on.
    void HoldAtEnd(std::uint64_t steps);
    void ComputeFrames(const Range& range, std::uint64_t n, bool wrapsToStart);

    std::int32_t wrapMode;
    std::uint32_t frameCount;
    float position = 0.0f;
    std::uint32_t loopCounter = 0;
    float delayTimer = 0.0f;
    bool playing = false;
    std::map<std::int32_t, Range> animations;
    std::int32_t currentAnimation = kAllFrames;
    std::uint32_t frameA = 0;
    std::uint32_t frameB = 0;
    float blend = 0.0f;
};

}  // namespace QuenzaEngine
