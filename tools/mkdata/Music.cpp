/*
 * Synthesises the game's music tracks and adds each one to the data set as a packed mono Ogg
 * Vorbis file. Each Track row fixes the tempo, key, scale, chord loop, melody and pad settings and
 * whether drums play. Render lays kBars bars into a SynthBuffer, drawing on a random source seeded
 * from the track's seed, then normalises the buffer to the music peak. Each bar holds a held
 * triad, bass notes, randomly placed melody notes and, optionally, drum hits.
 */
#include <string>
#include <vector>

#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/SoundFiles.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/Synth.h"

namespace Tools {
namespace {

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr float kVorbisQuality = 0.0f;

// What sets one track apart: its pace, key, scale, chords and voices.
struct Track {
    const char* name;
    double tempo;             // beats a minute
    double root;              // semitones from A4
    std::vector<int> scale;   // the scale's steps above the root
    std::vector<int> chords;  // a scale degree per bar, repeated over the track
    double melodyDensity;     // chance of a note on each eighth
    double melodyDecay;
    double padLevel;
    bool drums;
    std::uint32_t seed;
};

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};

std::vector<Track> Tracks() {
    return {
        {"menu_main", 96, -9, kMajor, {0, 5, 3, 4}, 0.45, 4.0, 0.18, false, 101},
        {"menu_intro", 76, -7, kMajor, {0, 3, 5, 4}, 0.3, 2.5, 0.22, false, 102},
        {"menu_final", 72, -4, kMajor, {0, 4, 5, 3, 0, 3, 4, 0}, 0.35, 2.0, 0.24, false, 103},
        {"menu_building", 108, -10, kMajor, {0, 3, 4, 0}, 0.55, 6.0, 0.14, true, 104},
        {"menu_upgrade", 100, -5, kDorian, {0, 3, 0, 4}, 0.45, 5.0, 0.16, false, 105},
        {"game0", 120, -8, kMajor, {0, 5, 1, 4}, 0.6, 7.0, 0.12, true, 106},
        {"game1", 116, -12, kMinor, {0, 5, 6, 4}, 0.55, 7.0, 0.12, true, 107},
    };
}

// The pitch of a scale degree, counted from the root, any octave.
double Degree(const Track& track, int degree) {
    const int size = static_cast<int>(track.scale.size());
    // This is floor division, so negative degrees fall into lower octaves. With seven steps, -1
    // gives octave -1 and index 6, one step below the root an octave down; -7 gives octave -1 and
    // index 0.
    const int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    return track.root + 12.0 * octave +
           track.scale[static_cast<std::size_t>(degree - octave * size)];
}

void AddBar(SynthBuffer& buffer, const Track& track, int bar, SynthRandom& random) {
    const double beat = 60.0 / track.tempo;
    const double start = bar * kBeatsPerBar * beat;
    // The chord list repeats over the bars. A four-entry list over eight bars plays bars 4 to 7 on
    // entries 0 to 3 again.
    const int chord = track.chords[static_cast<std::size_t>(bar) % track.chords.size()];
    for (int third = 0; third < 3; ++third) {
        // Degrees chord, chord+2 and chord+4 stack into the triad that is held for the whole bar.
        buffer.Add(Note{start, kBeatsPerBar * beat, Degree(track, chord + 2 * third),
                        track.padLevel, 0.4, 0.3, 0.15, 0.05});
    }
    for (int b = 0; b < kBeatsPerBar; b += 2) {
        // Bass notes fall on beats 0 and 2, seven degrees (one octave) below the chord's degree,
        // and each lasts two beats.
        buffer.Add(
            Note{start + b * beat, 2 * beat, Degree(track, chord - 7), 0.45, 0.01, 2.5, 0.3, 0.0});
    }
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
        if (random.Unit() < track.melodyDensity) {
            // Melody notes lie an octave above the chord on degree 0, 2 or 4 of it. They are
            // raised one more step whenever Below(4) gives 0.
            const int degree = chord + 7 + 2 * random.Below(3) + (random.Below(4) == 0 ? 1 : 0);
            buffer.Add(Note{start + eighth * beat / 2, beat * 1.5, Degree(track, degree), 0.32,
                            0.01, track.melodyDecay, 0.25, 0.08});
        }
    }
    if (track.drums) {
        for (int b = 0; b < kBeatsPerBar; ++b) {
            // Drums hit every beat and are louder on beats 0 and 2. Each hit's seed is the track
            // seed plus the beat index, so a given beat position gets the same seed in every bar.
            buffer.Add(Noise{start + b * beat, 0.12, b % 2 == 0 ? 0.35 : 0.2, 0.6, 0.002, 40.0, 0.0,
                             track.seed + static_cast<std::uint32_t>(b)});
        }
    }
}

std::vector<float> Render(const Track& track) {
    // The length in seconds follows from the tempo. At 96 beats a minute, 8 bars of 4 beats last
    // 32 * 60 / 96 = 20 s.
    const double seconds = kBars * kBeatsPerBar * 60.0 / track.tempo;
    SynthBuffer buffer(seconds, true);
    SynthRandom random(track.seed);
    for (int bar = 0; bar < kBars; ++bar) {
        AddBar(buffer, track, bar, random);
    }
    buffer.Normalise(kMusicPeak);
    return buffer.Samples();
}

}  // namespace

void AddMusic(DataSet& dataSet) {
    for (const Track& track : Tracks()) {
        dataSet.AddPacked(std::string("audio\\music\\") + track.name + ".ogg", "ogg", "SoundOGG",
                          EncodeVorbisMono(Render(track), kSynthRate, kVorbisQuality));
    }
}

}  // namespace Tools
