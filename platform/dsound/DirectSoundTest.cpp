/*
 * Keeps process-wide test settings, a loopback sample rate and a table of injected failure
 * results, behind one function-local static, and exposes them two ways: DSTestHooks reads them for
 * the sound code, and DirectSoundTest lets tests write them. Both paths share the same
 * TestSettings object, so a setting applies to every later call until Reset, UseDefaultDevice or
 * another FailCall replaces it.
 */
#include "platform/dsound/DirectSoundTest.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

#include "platform/dsound/DSDeviceCore.h"
#include "platform/dsound/DSTestHooks.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

namespace {

struct TestSettings {
    int loopbackRate = 0;
    // The transparent comparator lets InjectedFailure look names up by string_view without
    // building a std::string for each call.
    std::map<std::string, HRESULT, std::less<>> failures;
};

TestSettings& Settings() {
    static TestSettings settings;
    return settings;
}

}  // namespace

HRESULT DSTestHooks::InjectedFailure(const char* call) {
    const auto& failures = Settings().failures;
    // With no failures set, each call returns DS_OK without a lookup.
    if (failures.empty()) {
        return DS_OK;
    }
    auto found = failures.find(std::string_view(call));
    return found == failures.end() ? DS_OK : found->second;
}

int DSTestHooks::LoopbackRate() {
    return Settings().loopbackRate;
}

// Zero means the default device, so only positive rates can select loopback.
void DirectSoundTest::UseLoopbackDevice(int sampleRate) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("a loopback sound device needs a sample rate above 0");
    }
    Settings().loopbackRate = sampleRate;
}

void DirectSoundTest::UseDefaultDevice() {
    Settings().loopbackRate = 0;
}

std::vector<float> DirectSoundTest::RenderSamples(int frames) {
    DSDeviceCore* core = DSDeviceCore::NewestLoopback();
    if (core == nullptr) {
        throw std::logic_error("no loopback sound device is open");
    }
    // Two floats per frame for interleaved stereo; a negative frame count is clamped to 0, giving
    // an empty vector and a render of no frames.
    std::vector<float> samples(2 * static_cast<std::size_t>(std::max(frames, 0)));
    core->Render(samples.data(), std::max(frames, 0));
    return samples;
}

void DirectSoundTest::FailCall(const std::string& call, HRESULT result) {
    Settings().failures[call] = result;
}

void DirectSoundTest::LoseBuffers() {
    DSDeviceCore::LoseAllBuffers();
}

void DirectSoundTest::Reset() {
    // Replacing the whole object clears every failure and sets the rate to 0.
    Settings() = TestSettings{};
}

}  // namespace Platform
