#pragma once
// A DirectSound device on a loopback OpenAL device, with helpers that make,
// fill and render buffers of 16-bit samples.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dsound/DirectSound.h"
#include "platform/dsound/DirectSoundTest.h"

namespace DirectSoundTesting {

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using Owned = std::unique_ptr<Interface, Releaser>;

constexpr int Rate = 22050;
constexpr DWORD Controls = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY;

inline WAVEFORMATEX PcmFormat(WORD channels, WORD bits = 16, DWORD rate = Rate) {
    WORD align = static_cast<WORD>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

// A stereo frame whose right sample mirrors the left one.
inline std::vector<std::int16_t> StereoFrames(const std::vector<int>& left) {
    std::vector<std::int16_t> samples;
    for (int value : left) {
        samples.push_back(static_cast<std::int16_t>(value));
        samples.push_back(static_cast<std::int16_t>(-value));
    }
    return samples;
}

// Left samples of rendered output in 16-bit units.
inline std::vector<int> LeftChannel(const std::vector<float>& rendered) {
    std::vector<int> left;
    for (std::size_t i = 0; i < rendered.size(); i += 2) {
        left.push_back(static_cast<int>(std::lround(rendered[i] * 32768.0f)));
    }
    return left;
}

class LoopbackSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::DirectSoundTest::Reset();
        Platform::DirectSoundTest::UseLoopbackDevice(Rate);
        IDirectSound* device = nullptr;
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
        device_.reset(device);
        ASSERT_EQ(device_->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }

    void TearDown() override { Platform::DirectSoundTest::Reset(); }

    // A secondary buffer of the given frames in the given format.
    Owned<IDirectSoundBuffer> MakeBuffer(DWORD frames, DWORD flags, WORD channels = 2) {
        WAVEFORMATEX format = PcmFormat(channels);
        DSBUFFERDESC description{
            sizeof(DSBUFFERDESC), flags, frames * format.nBlockAlign, 0, &format, DS3DALG_DEFAULT};
        IDirectSoundBuffer* buffer = nullptr;
        EXPECT_EQ(device_->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
        return Owned<IDirectSoundBuffer>(buffer);
    }

    // Writes 16-bit samples at a byte offset through Lock and Unlock.
    static void Write(IDirectSoundBuffer* buffer, DWORD offset,
                      const std::vector<std::int16_t>& samples) {
        DWORD bytes = static_cast<DWORD>(samples.size() * 2);
        LPVOID part1 = nullptr;
        LPVOID part2 = nullptr;
        DWORD bytes1 = 0;
        DWORD bytes2 = 0;
        ASSERT_EQ(buffer->Lock(offset, bytes, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
        std::memcpy(part1, samples.data(), bytes1);
        if (bytes2 > 0) {
            std::memcpy(part2, reinterpret_cast<const BYTE*>(samples.data()) + bytes1, bytes2);
        }
        ASSERT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
    }

    static DWORD Status(IDirectSoundBuffer* buffer) {
        DWORD status = 0xFFFFFFFF;
        EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
        return status;
    }

    static DWORD PlayCursor(IDirectSoundBuffer* buffer) {
        DWORD play = 0xFFFFFFFF;
        EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
        return play;
    }

    // Renders frames and returns the left channel in 16-bit units.
    static std::vector<int> RenderLeft(int frames) {
        return LeftChannel(Platform::DirectSoundTest::RenderSamples(frames));
    }

    Owned<IDirectSound> device_;
};

}  // namespace DirectSoundTesting
