/*
 * Owns the OpenAL device and context behind a DirectSound device, and keeps process-wide lists of
 * every open core, of the loopback cores among them, and of the core whose context was last made
 * current. Open chooses a playback or loopback device and builds a context. The private
 * constructor registers the new core and the destructor unregisters it. Voices register with
 * AddVoice and are fed by UpdateVoices, called by buffers or by Render between mixing slices.
 * Listener settings may be held as pending until CommitDeferred applies them. MakeCurrent switches
 * the current context only when needed, and is called before listener, voice-update and loss work.
 */
#include "platform/dsound/DSDeviceCore.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dsound/DSConversions.h"
#include "platform/dsound/DSPrimaryBuffer.h"
#include "platform/dsound/DSVoice.h"
#include "platform/dsound/DirectSound.h"

namespace Platform {

namespace {

// Frames mixed between two upkeep passes while rendering: far less than any
// voice keeps queued, so a queue never runs dry inside one RenderSamples call.
constexpr int RenderSliceFrames = 64;

// Every constructed core, in construction order; LoseAllBuffers walks this list.
std::vector<DSDeviceCore*>& OpenCores() {
    static std::vector<DSDeviceCore*> cores;
    return cores;
}

// The cores that have a render function, newest last, which NewestLoopback reads.
std::vector<DSDeviceCore*>& LoopbackCores() {
    static std::vector<DSDeviceCore*> cores;
    return cores;
}

// The core whose context MakeCurrent last installed, or null once that core has been destroyed.
DSDeviceCore*& CurrentCore() {
    static DSDeviceCore* current = nullptr;
    return current;
}

// ALSA's error handler type (alsa/error.h), which takes printf arguments.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

// Discards every ALSA message without reading its arguments.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound libraries print to the terminal while they look for a device:
// OpenAL Soft its own errors, and ALSA (loaded by OpenAL Soft's ALSA
// backend) every card and name it cannot find. Both are quietened through
// their own settings, unless the user has asked OpenAL Soft for a log level.
void QuietSoundLibraries() {
    // Only the first call does anything, so the environment variable and the handler are set once
    // per process.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // A log level the user has set is respected, and ALSA's messages are then left alone as well.
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) {
        return;
    }
    // The final 0 keeps any existing value rather than overwriting it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The library stays loaded, so OpenAL Soft's own loading finds this copy
    // with the handler set.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        using SetHandler = int (*)(AlsaErrorHandler);
        // If the library or the symbol is missing, the messages simply stay on, and opening the
        // device goes on either way.
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(SilentAlsaError);
        }
    }
}

template <class Function>
Function LoadALCFunction(const char* name) {
    // A null device looks up functions that need no device, which is how the loopback and pause
    // extension entry points are found here.
    return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

}  // namespace

std::shared_ptr<DSDeviceCore> DSDeviceCore::Open(int loopbackRate, HRESULT& result) {
    ALCDevicePtr device;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<ALCint> attributes;
    // The loopback path needs both extension functions. If either is missing, device stays null
    // and the call ends with DSERR_NODRIVER.
    if (loopbackRate > 0) {
        auto openLoopback =
            LoadALCFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
        render = LoadALCFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
        if (openLoopback != nullptr && render != nullptr) {
            device.reset(openLoopback(nullptr));
        }
        // A loopback device renders stereo floats at the requested rate, which matches the
        // interleaved float output that Render writes.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   loopbackRate};
    } else {
        QuietSoundLibraries();
        // Null asks OpenAL for its default playback device.
        device.reset(alcOpenDevice(nullptr));
        if (!device) {
            std::fprintf(stderr, "No sound device could be opened: running without sound.\n");
        }
    }
    // Terminates the attribute list. A playback device gets only this terminator, so its context
    // takes default attributes.
    attributes.push_back(0);
    if (!device) {
        result = DSERR_NODRIVER;
        return nullptr;
    }
    ALCContextPtr context(alcCreateContext(device.get(), attributes.data()));
    if (!context) {
        result = DSERR_GENERIC;
        return nullptr;
    }
    result = DS_OK;
    // The constructor is private, so make_shared cannot reach it and the object is made with new.
    return std::shared_ptr<DSDeviceCore>(
        new DSDeviceCore(std::move(device), std::move(context), render));
}

DSDeviceCore::DSDeviceCore(ALCDevicePtr device, ALCContextPtr context,
                           LPALCRENDERSAMPLESSOFT render)
    : device_(std::move(device)), context_(std::move(context)), render_(render) {
    // The core stays listed for LoseAllBuffers until the destructor removes it. A core with a
    // render function is also listed as a loopback core.
    OpenCores().push_back(this);
    if (render_ != nullptr) {
        LoopbackCores().push_back(this);
    }
    // The distance model is context state, so this context must be current before the model is
    // set.
    MakeCurrent();
    // DirectSound's default rolloff: full volume within one unit, then inverse distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

DSDeviceCore::~DSDeviceCore() {
    std::erase(OpenCores(), this);
    std::erase(LoopbackCores(), this);
    // Clearing the pointer keeps a later MakeCurrent from comparing against a destroyed core.
    if (CurrentCore() == this) {
        CurrentCore() = nullptr;
    }
}

DSDeviceCore* DSDeviceCore::NewestLoopback() {
    auto& cores = LoopbackCores();
    // Cores are appended as they open, so the back entry is the newest one still alive.
    return cores.empty() ? nullptr : cores.back();
}

void DSDeviceCore::LoseAllBuffers() {
    for (DSDeviceCore* core : OpenCores()) {
        core->Lose();
    }
}

void DSDeviceCore::MakeCurrent() {
    // Checking the live current context as well catches a context switched by other code. When
    // both match, no OpenAL call is made.
    if (CurrentCore() != this || alcGetCurrentContext() != context_.get()) {
        alcMakeContextCurrent(context_.get());
        CurrentCore() = this;
    }
}

void DSDeviceCore::Render(float* out, int frames) {
    // A paused core writes 2 floats of silence per frame, treats a negative count as 0, and
    // neither runs the mixer nor feeds voices.
    if (paused_) {
        std::fill_n(out, 2 * static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
        return;
    }
    MakeCurrent();
    // Mixing in slices with an upkeep pass after each keeps queues fed as a running device would.
    // For example, 150 frames mix as 64, 64 and 22, advancing out by 128, 128 and 44 floats.
    while (frames > 0) {
        int slice = std::min(frames, RenderSliceFrames);
        render_(device_.get(), out, slice);
        out += 2 * slice;
        frames -= slice;
        UpdateVoices();
    }
}

bool DSDeviceCore::SetPaused(bool pause) {
    // Asking for the current state succeeds at once, so the device is never paused or resumed
    // twice.
    if (pause == paused_) {
        return true;
    }
    // A loopback core needs no device call, because Render simply mixes nothing while paused_ is
    // set.
    if (render_ == nullptr) {
        ALCdevice* device = device_.get();
        if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device") != ALC_TRUE) {
            return false;
        }
        auto change = pause ? LoadALCFunction<LPALCDEVICEPAUSESOFT>("alcDevicePauseSOFT")
                            : LoadALCFunction<LPALCDEVICERESUMESOFT>("alcDeviceResumeSOFT");
        if (change == nullptr) {
            return false;
        }
        // Clears any earlier error so that the check after the call sees only this one.
        alcGetError(device);
        change(device);
        if (alcGetError(device) != ALC_NO_ERROR) {
            return false;
        }
    }
    // Reached only when the change took effect, so paused_ matches the device.
    paused_ = pause;
    return true;
}

void DSDeviceCore::AddVoice(DSVoice* voice) {
    // Voices are held by raw pointer, so each voice must be removed with RemoveVoice before it
    // goes away.
    voices_.push_back(voice);
}

void DSDeviceCore::RemoveVoice(DSVoice* voice) {
    // Removes every entry for the voice. Removing a voice that is not listed does nothing.
    std::erase(voices_, voice);
}

void DSDeviceCore::UpdateVoices() {
    MakeCurrent();
    // Runs between Render slices and whenever a buffer's GetStatus asks for upkeep.
    for (DSVoice* voice : voices_) {
        voice->Update();
    }
}

void DSDeviceCore::Lose() {
    // Every voice and the primary buffer are marked lost; Restore on each buffer clears the mark
    // again.
    MakeCurrent();
    for (DSVoice* voice : voices_) {
        voice->Lose();
    }
    if (primary_ != nullptr) {
        primary_->Lose();
    }
}

void DSDeviceCore::SetListenerPosition(const std::array<float, 3>& position, bool deferred) {
    // A deferred position replaces any earlier pending one and waits for CommitDeferred.
    if (deferred) {
        pendingPosition_ = position;
        return;
    }
    // An immediate setting drops the pending one, so a later commit cannot bring back an older
    // position.
    pendingPosition_.reset();
    ApplyListenerPosition(position);
}

void DSDeviceCore::SetListenerOrientation(const std::array<float, 6>& frontAndTop, bool deferred) {
    if (deferred) {
        pendingOrientation_ = frontAndTop;
        return;
    }
    pendingOrientation_.reset();
    ApplyListenerOrientation(frontAndTop);
}

void DSDeviceCore::CommitDeferred() {
    // Listener position, then orientation, then each voice's deferred position are applied, and
    // each pending value is applied at most once.
    if (pendingPosition_) {
        ApplyListenerPosition(*pendingPosition_);
        pendingPosition_.reset();
    }
    if (pendingOrientation_) {
        ApplyListenerOrientation(*pendingOrientation_);
        pendingOrientation_.reset();
    }
    for (DSVoice* voice : voices_) {
        voice->CommitDeferredPosition();
    }
}

void DSDeviceCore::ApplyListenerPosition(const std::array<float, 3>& position) {
    MakeCurrent();
    // DirectSound's left-handed coordinates become OpenAL's right-handed ones by negating z, so
    // (1, 2, 3) becomes (1, 2, -3).
    std::array<float, 3> p = ToOpenALAxes(position);
    alListener3f(AL_POSITION, p[0], p[1], p[2]);
}

void DSDeviceCore::ApplyListenerOrientation(const std::array<float, 6>& frontAndTop) {
    MakeCurrent();
    // Front and top are converted separately. DirectSound's default front (0, 0, 1) becomes (0, 0,
    // -1), OpenAL's default facing, and top (0, 1, 0) is unchanged.
    std::array<float, 3> front = ToOpenALAxes({frontAndTop[0], frontAndTop[1], frontAndTop[2]});
    std::array<float, 3> top = ToOpenALAxes({frontAndTop[3], frontAndTop[4], frontAndTop[5]});
    const ALfloat orientation[6] = {front[0], front[1], front[2], top[0], top[1], top[2]};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace Platform
