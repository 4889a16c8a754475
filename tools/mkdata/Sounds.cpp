/*
 * Defines every sound effect as a group, a name, a length, a loop flag and a function that adds
 * notes and noise to a SynthBuffer. Three builders cover the common shapes: plucked notes, a
 * machine whirr and an evenly spaced looping run. AddSounds renders the menu list and then the
 * game list. Each effect is normalised to kEffectPeak, encoded as 16-bit mono WAV and packed as
 * audio\<group>\<name>.wav.
 */
#include "tools/mkdata/Sounds.h"

#include <functional>
#include <string>
#include <vector>

#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/SoundFiles.h"
#include "tools/mkdata/Synth.h"

namespace Tools {
namespace {

// seconds sets the buffer's length and looping is passed to the buffer. draw adds every part of
// the sound.
struct Effect {
    const char* group;
    const char* name;
    double seconds;
    bool looping;
    std::function<void(SynthBuffer&)> draw;
};

// Soft plucked notes one after another: (semitone, start) pairs.
std::function<void(SynthBuffer&)> Notes(std::vector<std::pair<double, double>> notes, double length,
                                        double decay, double brightness = 0.25) {
    // The notes are captured by value, so the returned function stays usable after Notes returns.
    // Every note shares the same length, decay and brightness.
    return [=](SynthBuffer& buffer) {
        for (const auto& [semitone, start] : notes) {
            buffer.Add(Note{start, length, semitone, 0.5, 0.006, decay, brightness, 0.0});
        }
    };
}

// A short puff of noise with a low tone under it: machines and whooshes.
std::function<void(SynthBuffer&)> Whirr(double seconds, double semitone, double smoothing,
                                        double flutter, std::uint32_t seed) {
    // The noise and the note each last the whole effect. Their rates are divided by the length, so
    // a 0.5 s whirr gets 3 and 2 where a 1 s whirr gets 1.5 and 1. Each machine's fixed seed gives
    // its noise the same samples on every run.
    return [=](SynthBuffer& buffer) {
        buffer.Add(Noise{0.0, seconds, 0.5, smoothing, 0.05, 1.5 / seconds, flutter, seed});
        buffer.Add(Note{0.0, seconds, semitone, 0.25, 0.05, 1.0 / seconds, 0.4, 0.3});
    };
}

// A looping run of notes, evenly spaced over the loop.
std::function<void(SynthBuffer&)> LoopRun(std::vector<double> semitones, double seconds) {
    return [=](SynthBuffer& buffer) {
        // Each note starts one step after the previous one and lasts 1.5 steps, overlapping the
        // next by half. For charge_money the step is 0.4 / 4 = 0.1 s: notes start at 0, 0.1, 0.2
        // and 0.3 s and each lasts 0.15 s.
        const double step = seconds / static_cast<double>(semitones.size());
        for (std::size_t i = 0; i < semitones.size(); ++i) {
            buffer.Add(Note{step * static_cast<double>(i), step * 1.5, semitones[i], 0.5, 0.004,
                            12.0, 0.3, 0.0});
        }
    };
}

// Semitones count from 0, which the volume slider's own comment puts at 440 Hz, so 12 is an octave
// up.
std::vector<Effect> MenuEffects() {
    return {
        {"menu", "button_select_0", 0.12, false, Notes({{7, 0.0}}, 0.12, 30.0)},
        {"menu", "button_select_1", 0.12, false, Notes({{10, 0.0}}, 0.12, 30.0)},
        {"menu", "button_click", 0.15, false, Notes({{3, 0.0}, {15, 0.0}}, 0.15, 35.0, 0.1)},
        {"menu", "edit_box_print", 0.06, false,
         [](SynthBuffer& b) {
             b.Add(Noise{0.0, 0.06, 0.4, 0.7, 0.002, 60.0, 0.0, 7});
         }},
        {"menu", "corvel_logo", 2.4, false,
         Notes({{-12, 0.0}, {-5, 0.25}, {0, 0.5}, {4, 0.75}, {7, 1.0}}, 1.4, 2.0)},
        {"menu", "volume_slider", 0.5, true,
         [](SynthBuffer& b) {
             // Longer than the loop by its rise, so the fade at its end crosses the rise
             // at its start; 440 Hz fills the loop with whole cycles.
             b.Add(Note{0.0, 0.52, 0.0, 0.5, 0.02, 0.0, 0.1, 0.0});
         }},
        {"menu", "window_appear", 0.35, false, Whirr(0.35, -17, 0.93, 0.0, 11)},
        {"menu", "house_complete", 1.6, false,
         Notes({{0, 0.0}, {4, 0.15}, {7, 0.3}, {12, 0.45}, {16, 0.6}}, 1.0, 3.0)},
        {"menu", "house_no_money", 0.5, false, Notes({{-5, 0.0}, {-9, 0.18}}, 0.3, 8.0, 0.4)},
        {"menu", "house_upgrade", 0.9, false, Notes({{2, 0.0}, {7, 0.12}, {11, 0.24}}, 0.6, 5.0)},
        {"menu", "charge_money", 0.4, true, LoopRun({12, 16, 19, 16}, 0.4)},
        {"menu", "charge_cafe_class", 0.6, true, LoopRun({0, 4, 7, 12, 7, 4}, 0.6)},
        {"menu", "charge_qualification", 0.6, true, LoopRun({2, 5, 9, 14, 9, 5}, 0.6)},
        {"menu", "get_new_cafe_class", 1.2, false,
         Notes({{0, 0.0}, {7, 0.1}, {12, 0.2}, {19, 0.3}}, 0.9, 3.5)},
        {"menu", "get_new_qualification", 1.2, false,
         Notes({{2, 0.0}, {9, 0.1}, {14, 0.2}, {21, 0.3}}, 0.9, 3.5)},
        {"menu", "change_mood_good", 0.6, false, Notes({{4, 0.0}, {11, 0.12}}, 0.45, 6.0)},
        {"menu", "change_mood_bad", 0.6, false, Notes({{-1, 0.0}, {-6, 0.14}}, 0.45, 6.0, 0.4)},
        {"menu", "balloon", 0.3, false, Notes({{12, 0.0}, {19, 0.05}}, 0.25, 14.0, 0.1)},
        {"menu", "tutorial", 0.7, false, Notes({{7, 0.0}, {12, 0.1}, {9, 0.2}}, 0.45, 6.0)},
    };
}

std::vector<Effect> GameEffects() {
    return {
        {"game", "level_complete", 1.8, false,
         Notes({{0, 0.0}, {4, 0.12}, {7, 0.24}, {12, 0.36}, {7, 0.6}, {12, 0.72}}, 1.0, 2.5)},
        {"game", "customer_appear", 0.45, false, Notes({{7, 0.0}, {12, 0.1}}, 0.35, 9.0, 0.1)},
        {"game", "customer_disappear_good", 0.6, false,
         Notes({{12, 0.0}, {16, 0.08}, {19, 0.16}}, 0.4, 8.0)},
        {"game", "customer_disappear_bad", 0.6, false,
         Notes({{-2, 0.0}, {-7, 0.15}}, 0.4, 7.0, 0.45)},
        {"game", "cursor_good", 0.15, false, Notes({{14, 0.0}}, 0.15, 25.0)},
        {"game", "cursor_deliver", 0.3, false, Notes({{9, 0.0}, {16, 0.06}}, 0.22, 16.0)},
        {"game", "cursor_bad", 0.25, false, Notes({{-10, 0.0}}, 0.25, 12.0, 0.5)},
        {"game", "machine_dustbin", 0.5, false, Whirr(0.5, -28, 0.8, 0.0, 21)},
        {"game", "machine_cola", 0.8, false, Whirr(0.8, -12, 0.6, 9.0, 22)},
        {"game", "machine_coffee", 1.0, false, Whirr(1.0, -24, 0.85, 14.0, 23)},
        {"game", "machine_cream", 0.8, false, Whirr(0.8, -19, 0.9, 6.0, 24)},
        {"game", "machine_ice_cream", 0.9, false, Whirr(0.9, -16, 0.88, 4.0, 25)},
        {"game", "machine_candyfloss", 1.0, false, Whirr(1.0, -9, 0.75, 11.0, 26)},
        {"game", "machine_pop_corn", 0.9, false,
         [](SynthBuffer& b) {
             // Seven pops of noise, each starting at 0.1 · i plus a small offset of 0.03 · (i %
             // 3). Pop 4, for example, starts at 0.43 s. The last pop, i = 6, starts at 0.6 s and
             // ends at 0.68 s, inside the 0.9 s buffer. Seeds run from 30 to 36.
             for (int i = 0; i < 7; ++i) {
                 b.Add(Noise{0.1 * i + 0.03 * (i % 3), 0.08, 0.5, 0.5, 0.001, 50.0, 0.0,
                             static_cast<std::uint32_t>(30 + i)});
             }
         }},
        {"game", "time_complete", 1.4, false,
         Notes({{12, 0.0}, {12, 0.3}, {12, 0.6}, {7, 0.9}}, 0.45, 6.0, 0.15)},
    };
}

void AddEffect(DataSet& dataSet, const Effect& effect) {
    // Rendering happens in order: add the parts, normalise the peak to kEffectPeak, then encode.
    // An effect built from many overlapping notes therefore reaches the same peak as a single
    // note.
    SynthBuffer buffer(effect.seconds, effect.looping);
    effect.draw(buffer);
    buffer.Normalise(kEffectPeak);
    // The file path is built from the group and the name; "wav" and "SoundWAV" are passed along
    // with the encoded bytes.
    dataSet.AddPacked(std::string("audio\\") + effect.group + "\\" + effect.name + ".wav", "wav",
                      "SoundWAV", EncodeWavMono16(buffer.Samples(), kSynthRate));
}

}  // namespace

void AddSounds(DataSet& dataSet) {
    // All menu effects are packed first, then all game effects, each list in its declared order.
    for (const auto& list : {MenuEffects(), GameEffects()}) {
        for (const Effect& effect : list) {
            AddEffect(dataSet, effect);
        }
    }
}

}  // namespace Tools
