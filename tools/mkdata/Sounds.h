#pragma once
// The game's sound effects and music, synthesised: audio\menu\*.wav,
// audio\game\*.wav and audio\music\*.ogg.

namespace Tools {

class DataSet;

// The largest sample magnitude of an effect: about -3.3 dBFS.
inline constexpr float kEffectPeak = 0.68f;
// The largest sample magnitude of a music track, below the effects.
inline constexpr float kMusicPeak = 0.32f;

// Adds every effect the game registers, as 16-bit mono WAV.
void AddSounds(DataSet& dataSet);

// Adds the seven music loops as Ogg Vorbis.
void AddMusic(DataSet& dataSet);

}  // namespace Tools
