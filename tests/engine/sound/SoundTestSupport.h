#pragma once
// Helpers shared by the sound tests: sound files written in the test (WAV
// bytes by hand, Ogg Vorbis through the encoder) into a game folder served by
// a file manager, and sound services on a loopback device whose output the
// tests render frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundSystem_DS7.h"
#include "platform/dsound/DirectSoundTest.h"
#include "tools/common/OggWriter.h"
#include "tools/common/PackWriter.h"

namespace QuenzaEngine::SoundTesting {

using TestSupport::Bytes;

// ---------------------------------------------------------------- WAV bytes

inline void PutLE16(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutLE32(Bytes& bytes, std::uint32_t value) {
    PutLE16(bytes, value & 0xFFFF);
    PutLE16(bytes, value >> 16);
}

inline void Append(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// A chunk: identifier, size (the body's unless declared), body, and the pad
// byte after an odd body when padded.
inline Bytes Chunk(const std::string& id, const Bytes& body, bool padded = true,
                   std::optional<std::uint32_t> declaredSize = std::nullopt) {
    Bytes chunk(id.begin(), id.end());
    PutLE32(chunk, declaredSize.value_or(static_cast<std::uint32_t>(body.size())));
    Append(chunk, body);
    if (padded && body.size() % 2 != 0) {
        chunk.push_back(0);
    }
    return chunk;
}

// A format record, followed by extra bytes for an extended record.
inline Bytes FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                        std::uint16_t bits, std::size_t extra = 0) {
    Bytes body;
    const std::uint32_t align = channels * bits / 8;
    PutLE16(body, tag);
    PutLE16(body, channels);
    PutLE32(body, rate);
    PutLE32(body, rate * align);
    PutLE16(body, align);
    PutLE16(body, bits);
    body.resize(body.size() + extra, 0);
    return body;
}

// "RIFF", the length of the rest, "WAVE", then the chunks.
inline Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes rest = {'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks) {
        Append(rest, chunk);
    }
    Bytes file = {'R', 'I', 'F', 'F'};
    PutLE32(file, static_cast<std::uint32_t>(rest.size()));
    Append(file, rest);
    return file;
}

inline Bytes PcmWav(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate,
                    const Bytes& data) {
    return Riff({Chunk("fmt ", FormatBody(1, channels, rate, bits)), Chunk("data", data)});
}

// 16-bit little-endian samples.
inline Bytes Samples16(const std::vector<int>& values) {
    Bytes bytes;
    for (int value : values) {
        PutLE16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return bytes;
}

// Bytes whose values differ from their neighbours, for checking what was read.
inline Bytes Pattern(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    return bytes;
}

// ---------------------------------------------------------------- Ogg Vorbis bytes

// A sine of the given frequency and amplitude in every channel, interleaved.
inline std::vector<float> Tone(int frames, int channels, int rate, double frequency,
                               double amplitude) {
    std::vector<float> samples;
    for (int n = 0; n < frames; ++n) {
        const double phase = 2.0 * std::numbers::pi * frequency * n / rate;
        for (int c = 0; c < channels; ++c) {
            samples.push_back(static_cast<float>(amplitude * std::sin(phase)));
        }
    }
    return samples;
}

// Encodes interleaved float samples as an Ogg Vorbis file.
inline Bytes EncodeOgg(int channels, int rate, const std::vector<float>& interleaved) {
    const std::vector<std::uint8_t> file = Tools::EncodeOggVorbis(channels, rate, interleaved);
    return Bytes(file.begin(), file.end());
}

// ---------------------------------------------------------------- files

// A game folder with a data folder served by a file manager; sound files are
// written below "data\audio".
class SoundFiles {
public:
    SoundFiles() { TestSupport::FreshLog(); }
    SoundFiles(const SoundFiles&) = delete;
    SoundFiles& operator=(const SoundFiles&) = delete;

    // Writes a file below data\audio and returns its name relative to the data folder.
    std::string Write(const std::string& name, const Bytes& bytes) {
        TestSupport::WriteNative(temp.Native("game/data/audio/" + name), bytes);
        return "audio\\" + name;
    }

    // Writes a pack into the data folder.
    void WritePack(const std::string& name, const std::vector<Tools::PackSource>& sources) {
        std::filesystem::create_directories(temp.Native("game/data"));
        FileBinary out(temp.Path("game\\data\\" + name), 1);
        Tools::WritePack(out, sources);
    }

    // (Re)creates the file manager, which finds the packs written so far.
    void Open(std::uint32_t packMemoryLimit = 16u << 20) {
        files.Reset();
        files.Emplace(temp.Path("game"), true, "data", packMemoryLimit);
    }

    // The native path of a name below the data folder.
    std::filesystem::path Native(const std::string& name) const {
        return temp.Native("game/data/" + name);
    }

private:
    TestSupport::TempFolder temp;
    TestSupport::ScopedService<FileManager> files;
};

// ---------------------------------------------------------------- sound services

// One rendered stereo frame in 16-bit units.
struct StereoFrame {
    int left;
    int right;
    bool operator==(const StereoFrame&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StereoFrame& frame) {
    return out << "(" << frame.left << ", " << frame.right << ")";
}

inline int ToUnits(float sample) {
    return static_cast<int>(std::lround(sample * 32768.0f));
}

// Sound files, and a sound system and sound manager on a loopback device that
// mixes at Rate; frames of the game are simulated by Refresh and Update
// between slices of rendered output.
class SoundServicesTest : public ::testing::Test {
protected:
    static constexpr int Rate = 44100;
    // Output frames per game frame: 30 frames a second.
    static constexpr int FrameFrames = Rate / 30;

    void SetUp() override {
        Platform::DirectSoundTest::Reset();
        Platform::DirectSoundTest::UseLoopbackDevice(Rate);
        files.Open();
    }

    void TearDown() override {
        manager.Reset();
        system.Reset();
        Platform::DirectSoundTest::Reset();
    }

    // Starts the sound system and the sound manager and registers both.
    void StartSound(bool use3D = false) {
        system.Emplace(use3D);
        manager.Emplace();
    }

    // The end of one game frame: the device's upkeep and the sound manager's update.
    void EndFrame() {
        system->Refresh();
        manager->Update(true);
    }

    // Renders frames of output, ending a game frame after every slice.
    std::vector<StereoFrame> Render(int frames, int slice = FrameFrames) {
        std::vector<StereoFrame> out;
        while (frames > 0) {
            const int now = std::min(frames, slice);
            const std::vector<float> samples = Platform::DirectSoundTest::RenderSamples(now);
            for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
                out.push_back({ToUnits(samples[i]), ToUnits(samples[i + 1])});
            }
            frames -= now;
            EndFrame();
        }
        return out;
    }

    // Renders frames without any game frame in between.
    static std::vector<StereoFrame> RenderLate(int frames) {
        std::vector<StereoFrame> out;
        const std::vector<float> samples = Platform::DirectSoundTest::RenderSamples(frames);
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            out.push_back({ToUnits(samples[i]), ToUnits(samples[i + 1])});
        }
        return out;
    }

    SoundFiles files;
    TestSupport::ScopedService<SoundSystem_DS7, SoundSystem> system;
    TestSupport::ScopedService<SoundManager> manager;
};

// A stereo 16-bit WAV at the services' rate whose frame n is StreamFrame(n).
inline StereoFrame StreamFrame(std::uint32_t n) {
    // Left runs through 16384 values, right counts its laps: every frame differs.
    return {static_cast<int>(n % 16384) * 2 - 16384, static_cast<int>(n / 16384) * 64 + 1};
}

inline Bytes StreamData(std::uint32_t frames) {
    std::vector<int> values;
    for (std::uint32_t n = 0; n < frames; ++n) {
        const StereoFrame frame = StreamFrame(n);
        values.push_back(frame.left);
        values.push_back(frame.right);
    }
    return Samples16(values);
}

}  // namespace QuenzaEngine::SoundTesting
