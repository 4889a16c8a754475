/*
 * Renders notes and noise bursts sample by sample into a float buffer at kSynthRate. Each sound is
 * shaped by one shared envelope: a smoothstep rise, an optional exponential decay and a short
 * smoothstep fade at its end. Each Add turns the sound's start and length into sample indices and
 * passes every sample through Mix. Mix wraps indices round a looping buffer and drops those
 * outside a one-shot one. Several Add calls sum into the same samples. Normalise scales by the
 * largest magnitude present when it runs, so anything added after it is not scaled. SynthRandom's
 * xorshift sequence, seeded per burst, drives the noise.
 */
#include "tools/mkdata/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tools {
namespace {

constexpr double kRelease = 0.02;  // seconds of the fade at a sound's end

// The soft rise, the decay and the fade at the end, for t seconds in.
double Envelope(double t, double length, double attack, double decay) {
    // Linear rise from 0 to 1 over the attack, or full level at once for a zero attack. The next
    // line smooths it, so t = attack / 4 gives 0.25 and then 0.15625.
    double level = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    level = level * level * (3.0 - 2.0 * level);
    if (decay > 0.0) {
        level *= std::exp(-decay * t);
    }
    // The fade lasts 20 ms, or half the sound when the sound is shorter than 40 ms; a 30 ms sound
    // fades over its last 15 ms.
    const double release = std::min(kRelease, length * 0.5);
    if (t > length - release) {
        // x runs from 1 at the fade's start to 0 at the sound's end. It is clamped at 0 so a t
        // past the end gives silence, not a negative factor.
        const double x = std::max(0.0, (length - t) / release);
        level *= x * x * (3.0 - 2.0 * x);
    }
    return level;
}

}  // namespace

double Frequency(double semitone) {
    // Twelve semitones double the frequency: semitone 12 gives 880 Hz, and -9 gives about 261.6
    // Hz.
    return 440.0 * std::pow(2.0, semitone / 12.0);
}

std::uint32_t SynthRandom::Next() {
    // Xorshift with shifts 13, 17 and 5; each call advances the state and returns it.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double SynthRandom::Unit() {
    // The top 24 bits divided by 2^24, so the result is a multiple of 2^-24 from 0 up to just
    // under 1.
    return (Next() >> 8) / 16777216.0;
}

// The length rounds to the nearest sample, so 1.5 s gives 33075 samples, all starting at zero.
SynthBuffer::SynthBuffer(double seconds, bool looping)
    : samples(static_cast<std::size_t>(std::lround(seconds * kSynthRate)), 0.0f),
      looping(looping) {}

void SynthBuffer::Mix(std::int64_t index, float value) {
    const auto size = static_cast<std::int64_t>(samples.size());
    if (looping) {
        // The double modulo also maps negative indices: for size 100, index -3 gives 97 and 205
        // gives 5.
        index = ((index % size) + size) % size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples[static_cast<std::size_t>(index)] += value;
}

void SynthBuffer::Add(const Note& note) {
    // The start rounds to the nearest sample but the count truncates; a length of 0.1 s gives 2205
    // samples.
    const auto first = static_cast<std::int64_t>(std::lround(note.start * kSynthRate));
    const auto count = static_cast<std::int64_t>(note.length * kSynthRate);
    const double base = Frequency(note.semitone);
    // Phase advance per sample in radians; 440 Hz advances about 0.1254.
    const double step = 2.0 * std::numbers::pi * base / kSynthRate;
    // Scales the wave down as brightness adds overtones; brightness 0.2 divides by 1.18, about
    // 0.847.
    const double mix = 1.0 / (1.0 + 0.9 * note.brightness);
    // The phase accumulates rather than being computed from t, so a vibrato changes the frequency
    // without a jump in the wave.
    double phase = 0.0;
    double bend = 0.0;
    for (std::int64_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSynthRate;
        // The vibrato moves slowly enough to be followed every 64 samples; for a
        // bend of a fraction of a semitone, 2^(bend / 12) is 1 + bend ln 2 / 12.
        if (note.vibrato > 0.0 && n % 64 == 0) {
            bend = note.vibrato * std::sin(2.0 * std::numbers::pi * 5.0 * t);
        }
        phase += step * (1.0 + bend * std::numbers::ln2 / 12.0);
        // The overtones from the fundamental: sin 2x = 2 sin x cos x,
        // sin 3x = sin x (3 - 4 sin^2 x).
        const double s = std::sin(phase);
        const double c = std::cos(phase);
        // Since 1.2 s c is 0.6 sin 2x and 0.3 s (3 - 4 s²) is 0.3 sin 3x, brightness weights the
        // second overtone by 0.6 and the third by 0.3.
        const double wave = s + note.brightness * (1.2 * s * c + 0.3 * s * (3.0 - 4.0 * s * s));
        const double level = note.level * Envelope(t, note.length, note.attack, note.decay);
        Mix(first + n, static_cast<float>(level * wave * mix));
    }
}

void SynthBuffer::Add(const Noise& noise) {
    const auto first = static_cast<std::int64_t>(std::lround(noise.start * kSynthRate));
    const auto count = static_cast<std::int64_t>(noise.length * kSynthRate);
    // Each burst has its own generator made from its seed, so the same Noise always gives the same
    // samples.
    SynthRandom random(noise.seed);
    double low = 0.0;
    double lower = 0.0;
    for (std::int64_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kSynthRate;
        // Two one-pole low-pass stages in series; with smoothing 0.9 each stage takes a tenth of
        // its new input, which lowers the amplitude, and the result is multiplied by 8 when mixed.
        low = noise.smoothing * low + (1.0 - noise.smoothing) * (random.Unit() * 2.0 - 1.0);
        lower = noise.smoothing * lower + (1.0 - noise.smoothing) * low;
        double level = noise.level * Envelope(t, noise.length, noise.attack, noise.decay);
        if (noise.flutter > 0.0) {
            // Flutter swings the level between 0.2 and 1.0 of the envelope at the given rate.
            level *= 0.6 + 0.4 * std::sin(2.0 * std::numbers::pi * noise.flutter * t);
        }
        Mix(first + n, static_cast<float>(level * lower * 8.0));
    }
}

void SynthBuffer::Normalise(float peak) {
    // Largest magnitude over the whole buffer. An all-zero buffer is left as it is, which avoids a
    // division by zero.
    float largest = 0.0f;
    for (float sample : samples) {
        largest = std::max(largest, std::fabs(sample));
    }
    if (largest > 0.0f) {
        for (float& sample : samples) {
            // A largest magnitude of 1.36 with a peak of 0.68 halves every sample.
            sample *= peak / largest;
        }
    }
}

}  // namespace Tools
