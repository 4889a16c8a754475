#pragma once
// A small additive synthesiser for the sample sounds and music: soft tones
// (a sine with a touch of its overtones) and filtered noise, mixed into a
// mono buffer. A looping buffer takes what runs past its end at its start, so
// the seam is continuous.

#include <cstdint>
#include <vector>

namespace Tools {

// The rate of every synthesised sound and track.
inline constexpr int kSynthRate = 22050;

// One note: times in seconds, pitch in semitones from A4 (440 Hz).
struct Note {
    double start = 0.0;
    double length = 0.1;
    double semitone = 0.0;
    double level = 0.5;
    double attack = 0.01;     // seconds of the soft rise
    double decay = 0.0;       // per second, exponential; 0 holds
    double brightness = 0.2;  // share of the second and third overtones
    double vibrato = 0.0;     // depth in semitones at 5 Hz
};

// A burst of low-passed noise; smoothing in (0, 1), higher is duller.
struct Noise {
    double start = 0.0;
    double length = 0.1;
    double level = 0.2;
    double smoothing = 0.9;
    double attack = 0.005;
    double decay = 10.0;
    double flutter = 0.0;  // amplitude modulation rate in Hz, 0 for none
    std::uint32_t seed = 1;
};

class SynthBuffer {
public:
    SynthBuffer(double seconds, bool looping);

    void Add(const Note& note);
    void Add(const Noise& noise);
    // Scales the buffer so its largest magnitude is the peak.
    void Normalise(float peak);
    const std::vector<float>& Samples() const { return samples; }

private:
    void Mix(std::int64_t index, float value);
    std::vector<float> samples;
    bool looping;
};

// Frequency in Hz of a pitch in semitones from A4.
double Frequency(double semitone);

// A small fixed-sequence generator, so the output is the same on every run.
class SynthRandom {
public:
    explicit SynthRandom(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    std::uint32_t Next();
    // A value in [0, 1).
    double Unit();
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint32_t>(count)); }

private:
    std::uint32_t state;
};

}  // namespace Tools
