/*
 * Brings up DirectSound for the sound services. The constructor creates a device, takes priority
 * cooperation, creates a primary buffer with volume control (and 3D control when asked), sets its
 * mix format and fetches the 3D listener. A missing listener only turns 3D off; any other failure
 * logs, releases what was made and throws. Listener moves are deferred and take effect when
 * Refresh commits them. Sounds and buffers are made as their DirectSound types, and two helpers
 * turn result codes into log text and volumes into attenuation.
 */
#include "engine/sound/SoundSystem_DS7.h"

#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/sound/SoundBuffer_DS7.h"
#include "engine/sound/Sound_DS7.h"

namespace QuenzaEngine {

namespace {

constexpr DWORD kDescriptionSize = 36;
constexpr int kSilence = -10000;

// A result code with the text logged for it.
struct ResultText {
    HRESULT code;
    const char* text;
};

constexpr ResultText kResultTexts[] = {
    {DSERR_ACCESSDENIED, "The request failed because access was denied."},
    {DSERR_ALLOCATED,
     "The request failed because resources, such as a priority level, were already in use by "
     "another caller."},
    {DSERR_ALREADYINITIALIZED, "The object is already initialized."},
    {DSERR_BADFORMAT, "The specified wave format is not supported."},
    {DSERR_BUFFERLOST, "The buffer memory has been lost and must be restored."},
    {DSERR_CONTROLUNAVAIL,
     "The buffer control (volume, pan, and so on) requested by the caller is not available."},
    {DSERR_GENERIC, "An undetermined error occurred inside the DirectSound subsystem."},
    {DSERR_INVALIDCALL, "This function is not valid for the current state of this object."},
    {DSERR_INVALIDPARAM, "An invalid parameter was passed to the returning function."},
    {DSERR_NOAGGREGATION, "The object does not support aggregation."},
    {DSERR_NODRIVER, "No sound driver is available for use."},
    {DSERR_NOINTERFACE, "The requested COM interface is not available."},
    {DSERR_OTHERAPPHASPRIO,
     "Another application has a higher priority level, preventing this call from succeeding."},
    {DSERR_OUTOFMEMORY,
     "The DirectSound subsystem could not allocate sufficient memory to complete the caller's "
     "request."},
    {DSERR_PRIOLEVELNEEDED,
     "The caller does not have the priority level required for the function to succeed."},
    {DSERR_UNINITIALIZED,
     "The IDirectSound::Initialize method has not been called or has not been called "
     "successfully before other methods were called."},
    {DSERR_UNSUPPORTED, "The function called is not supported at this time."},
};

// Linear lookup; a code not in the table is logged as its number.
std::string ResultToText(HRESULT result) {
    for (const ResultText& entry : kResultTexts) {
        if (entry.code == result) {
            return entry.text;
        }
    }
    return "Unknown error (Code: " + IntToString(static_cast<int>(result)) + ")";
}

// The mix the primary buffer is set to: 16-bit stereo at 22050 samples per second.
WAVEFORMATEX PrimaryFormat() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 22050;
    format.wBitsPerSample = 16;
    // 4 bytes per frame for two channels of 2 bytes, and 22050 × 4 = 88200 bytes per second.
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 88200;
    return format;
}

}  // namespace

SoundSystem_DS7::SoundSystem_DS7(bool use3D, HWND window) : SoundSystem(use3D) {
    Log::Message("\nInitialization of DirectSound Subsystem:");

    Log::Message("...Creating a device...");
    if (FAILED(DirectSoundCreate(nullptr, &device, nullptr)) || device == nullptr) {
        // Left null so that Release does not touch it.
        device = nullptr;
        Fail("Failed to create a device");
    }

    Log::Message("...Set cooperative level...");
    // Priority level is needed before the primary buffer's format can be set.
    if (FAILED(device->SetCooperativeLevel(window, DSSCL_PRIORITY))) {
        Fail("Failed to set cooperative level");
    }

    Log::Message("...Create primary buffer...");
    DSBUFFERDESC description{};
    description.dwSize = kDescriptionSize;
    description.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME;
    // 3D control is asked for only when 3D was requested.
    if (Is3DEnabled()) {
        description.dwFlags |= DSBCAPS_CTRL3D;
        description.guid3DAlgorithm = DS3DALG_DEFAULT;
    }
    if (FAILED(device->CreateSoundBuffer(&description, &primary, nullptr)) || primary == nullptr) {
        primary = nullptr;
        Fail("Failed to create primary buffer");
    }

    Log::Message("...Set primary buffer format...");
    const WAVEFORMATEX format = PrimaryFormat();
    if (FAILED(primary->SetFormat(&format))) {
        Fail("Failed to set primary buffer format");
    }

    if (Is3DEnabled()) {
        Log::Message("...Get the 3D listener from the primary buffer...");
        void* object = nullptr;
        if (FAILED(primary->QueryInterface(IID_IDirectSound3DListener, &object)) ||
            object == nullptr) {
            // The listener is optional: the system goes on without 3D.
            Log::Error("Failed to get the 3D listener from the primary buffer");
            Disable3D();
        } else {
            listener = static_cast<IDirectSound3DListener*>(object);
        }
    }

    Log::Message("");
    // Runs after the listener is fetched, so the default listener reaches the device.
    ResetListener();
}

SoundSystem_DS7::~SoundSystem_DS7() {
    Release();
}

void SoundSystem_DS7::Fail(const char* reason) {
    Log::Error(reason);
    // A throwing constructor skips the destructor, so everything made so far is released here. The
    // thrown Error carries no text; only the log has the reason.
    Release();
    throw Error("");
}

// Releases in the reverse order of creation and nulls each pointer, so a second call releases
// nothing.
void SoundSystem_DS7::Release() {
    Log::Message("DirectSound system destroying:");
    if (listener != nullptr) {
        Log::Message("...Releasing 3D listener...");
        listener->Release();
        listener = nullptr;
    }
    if (primary != nullptr) {
        Log::Message("...Releasing primary buffer...");
        primary->Release();
        primary = nullptr;
    }
    if (device != nullptr) {
        Log::Message("...Releasing device...");
        device->Release();
        device = nullptr;
    }
}

void SoundSystem_DS7::Refresh() {
    DWORD status = 0;
    // If the call fails, status stays 0 and nothing is restored.
    CheckResult("SoundSystem_DS7::Refresh", primary->GetStatus(&status));
    if (status == DSBSTATUS_BUFFERLOST) {
        primary->Restore();
    }
    if (listener != nullptr) {
        // Applies the listener changes set with DS3D_DEFERRED since the last refresh.
        CheckResult("SoundSystem_DS7::Refresh", listener->CommitDeferredSettings());
    }
}

bool SoundSystem_DS7::PauseDevice(bool pause) {
    // True when the platform call succeeds.
    return SUCCEEDED(Platform::PauseSoundDevice(device, pause));
}

Sound* SoundSystem_DS7::CreateSound(const std::string& fileName, bool preload) {
    // The buffer manager is null until a SoundManager registers one.
    return new Sound_DS7(GetBufferManager(), fileName, preload);
}

Sound* SoundSystem_DS7::CloneSound(const Sound& source) {
    return new Sound_DS7(GetBufferManager(), source);
}

SoundBuffer* SoundSystem_DS7::CreateSoundBuffer(const std::string& fileName, std::uint8_t* scratch,
                                                bool preload) {
    return new SoundBuffer_DS7(*this, fileName, scratch, preload);
}

SoundBuffer* SoundSystem_DS7::DuplicateSoundBuffer(SoundBuffer* source, std::uint8_t* scratch) {
    // source must be a SoundBuffer_DS7.
    return new SoundBuffer_DS7(*this, static_cast<SoundBuffer_DS7&>(*source), scratch);
}

void SoundSystem_DS7::SetListenerPosition(const Vector3& position) {
    SoundSystem::SetListenerPosition(position);
    if (listener != nullptr) {
        // Deferred: takes effect at the next Refresh.
        listener->SetPosition(position.x, position.y, position.z, DS3D_DEFERRED);
    }
}

void SoundSystem_DS7::SetListenerOrientation(const Vector3& front, const Vector3& top) {
    SoundSystem::SetListenerOrientation(front, top);
    if (listener != nullptr) {
        listener->SetOrientation(front.x, front.y, front.z, top.x, top.y, top.z, DS3D_DEFERRED);
    }
}

void SoundSystem_DS7::CheckResult(const char* call, HRESULT result) {
    if (result == DS_OK) {
        return;
    }
    // Failures are logged, not thrown; the caller goes on.
    Log::Error(std::string("DirectSound Subsystem (") + call + "): " + ResultToText(result));
}

int SoundSystem_DS7::VolumeToAttenuation(float volume) {
    // Volumes below 0.0001, zero and negatives included, give the silence floor.
    if (volume < 0.0001f) {
        return kSilence;
    }
    const float nepers = static_cast<float>(std::log(1.0 / static_cast<double>(volume)));
    // -1000 × ln(1 / volume): 1 gives 0; 0.5 gives ln 2 ≈ 0.693 and so -693; 0.0001 gives about
    // -9210.
    const int attenuation = static_cast<int>(-1000.0f * nepers);
    return attenuation < kSilence ? kSilence : attenuation;
}

}  // namespace QuenzaEngine
