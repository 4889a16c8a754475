/*
 * Implements the IDirectSound device object and the DirectSoundCreate entry point over a shared
 * DSDeviceCore. DirectSoundCreate opens the core and wraps it. CreateSoundBuffer validates the
 * description and hands it to CreatePrimary or CreateSecondary, which give the same core to every
 * buffer they make, so the core lives until the device and all its buffers are released. Each
 * method with an output pointer clears it before its other checks, so a failing call leaves the
 * caller holding null. Each method returns any nonzero result InjectedFailure gives for its name
 * before doing its own work.
 */
#include "platform/dsound/DSDevice.h"

#include "platform/dsound/DSConversions.h"
#include "platform/dsound/DSDeviceCore.h"
#include "platform/dsound/DSPrimaryBuffer.h"
#include "platform/dsound/DSSecondaryBuffer.h"
#include "platform/dsound/DSTestHooks.h"

namespace Platform {

namespace {

using DSTestHooks::InjectedFailure;

// Any flag outside this set makes CreateSoundBuffer fail with DSERR_INVALIDPARAM, so an
// unsupported control is refused rather than ignored.
constexpr DWORD KnownFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_STATIC | DSBCAPS_CTRL3D |
                             DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLVOLUME;
// sizeof(DSBUFFERDESC) in 32-bit programs, where the format pointer is 4 bytes.
constexpr DWORD DescriptionSize32 = 36;

}  // namespace

DSDevice::DSDevice(std::shared_ptr<DSDeviceCore> core) : core_(std::move(core)) {}

DSDevice::~DSDevice() = default;

HRESULT DSDevice::QueryInterface(REFIID iid, LPVOID* object) {
    if (object == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *object = nullptr;
    // A nonzero hook result is returned as it stands, after *object has already been cleared.
    if (HRESULT failure = InjectedFailure("IDirectSound::QueryInterface")) {
        return failure;
    }
    // Only IID_IDirectSound is served, and each success adds a reference that the caller must
    // release.
    if (!(iid == IID_IDirectSound)) {
        return DSERR_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<IDirectSound*>(this);
    return DS_OK;
}

HRESULT DSDevice::CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                                    LPUNKNOWN outer) {
    if (description == nullptr || buffer == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *buffer = nullptr;
    if (outer != nullptr) {
        return DSERR_NOAGGREGATION;
    }
    if (HRESULT failure = InjectedFailure("IDirectSound::CreateSoundBuffer")) {
        return failure;
    }
    DWORD flags = description->dwFlags;
    bool sizeOk =
        description->dwSize == DescriptionSize32 || description->dwSize == sizeof(DSBUFFERDESC);
    // A 3D buffer must name DS3DALG_DEFAULT as its algorithm; without DSBCAPS_CTRL3D the algorithm
    // field is not looked at.
    bool algorithmOk =
        (flags & DSBCAPS_CTRL3D) == 0 || description->guid3DAlgorithm == DS3DALG_DEFAULT;
    if (!sizeOk || (flags & ~KnownFlags) != 0 || !algorithmOk) {
        return DSERR_INVALIDPARAM;
    }
    // The primary flag picks the path, and each creator then checks the fields that matter to its
    // kind of buffer.
    if ((flags & DSBCAPS_PRIMARYBUFFER) != 0) {
        return CreatePrimary(*description, buffer);
    }
    return CreateSecondary(*description, buffer);
}

HRESULT DSDevice::CreatePrimary(const DSBUFFERDESC& description, LPDIRECTSOUNDBUFFER* buffer) {
    // Static memory and frequency control belong to secondary buffers, and a primary buffer has no
    // size or format of its own, so any of these is a parameter error.
    bool secondaryOnly = (description.dwFlags & (DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY)) != 0;
    if (description.dwBufferBytes != 0 || description.lpwfxFormat != nullptr || secondaryOnly) {
        return DSERR_INVALIDPARAM;
    }
    // A device has one primary buffer: asking again hands out the same one.
    if (DSPrimaryBuffer* primary = core_->Primary()) {
        // The reused object gets a new reference, so each successful request must be released
        // separately.
        primary->AddRef();
        *buffer = primary;
        return DS_OK;
    }
    *buffer = new DSPrimaryBuffer(core_, description.dwFlags);
    return DS_OK;
}

HRESULT DSDevice::CreateSecondary(const DSBUFFERDESC& description, LPDIRECTSOUNDBUFFER* buffer) {
    const WAVEFORMATEX* format = description.lpwfxFormat;
    if (format == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    // CheckPcmFormat gives DSERR_BADFORMAT for formats buffers cannot hold, and that result is
    // passed back unchanged.
    if (HRESULT formatResult = CheckPcmFormat(*format); FAILED(formatResult)) {
        return formatResult;
    }
    DWORD size = description.dwBufferBytes;
    bool sizeOk = size >= DSBSIZE_MIN && size <= DSBSIZE_MAX;
    // OpenAL places only mono sources in space.
    bool spatialOk = (description.dwFlags & DSBCAPS_CTRL3D) == 0 || format->nChannels == 1;
    // For example, a stereo buffer with DSBCAPS_CTRL3D, or one with dwBufferBytes 0, fails here.
    if (!sizeOk || !spatialOk) {
        return DSERR_INVALIDPARAM;
    }
    DSSecondaryBuffer* made = nullptr;
    // When Create fails it leaves made null, so *buffer stays null too.
    HRESULT result = DSSecondaryBuffer::Create(core_, description.dwFlags, *format, size, &made);
    *buffer = made;
    return result;
}

HRESULT DSDevice::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                       LPDIRECTSOUNDBUFFER* duplicate) {
    if (original == nullptr || duplicate == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *duplicate = nullptr;
    if (HRESULT failure = InjectedFailure("IDirectSound::DuplicateSoundBuffer")) {
        return failure;
    }
    // The cast fails for a primary buffer or any object that is not a DSSecondaryBuffer, and only
    // a secondary buffer can be duplicated.
    auto* secondary = dynamic_cast<DSSecondaryBuffer*>(original);
    if (secondary == nullptr) {
        return DSERR_INVALIDCALL;
    }
    // A duplicate shares the original's core and sample memory, so the original must belong to
    // this device.
    if (secondary->Core() != core_.get()) {
        return DSERR_INVALIDPARAM;
    }
    DSSecondaryBuffer* made = nullptr;
    HRESULT result = DSSecondaryBuffer::Duplicate(*secondary, &made);
    *duplicate = made;
    return result;
}

// The window handle is ignored. Only the level is kept, on the core, where the primary buffer's
// SetFormat reads it.
HRESULT DSDevice::SetCooperativeLevel(HWND, DWORD level) {
    if (HRESULT failure = InjectedFailure("IDirectSound::SetCooperativeLevel")) {
        return failure;
    }
    if (level != DSSCL_NORMAL && level != DSSCL_PRIORITY) {
        return DSERR_INVALIDPARAM;
    }
    core_->SetCooperativeLevel(level);
    return DS_OK;
}

HRESULT DSDevice::Pause(bool pause) {
    if (HRESULT failure = InjectedFailure("PauseSoundDevice")) {
        return failure;
    }
    // A device that cannot be suspended reports DSERR_UNSUPPORTED. Asking for the state it is
    // already in succeeds without work.
    return core_->SetPaused(pause) ? DS_OK : DSERR_UNSUPPORTED;
}

HRESULT PauseSoundDevice(LPDIRECTSOUND directSound, bool pause) {
    // A null pointer, or any IDirectSound that is not a DSDevice, gives DSERR_INVALIDPARAM.
    auto* device = dynamic_cast<DSDevice*>(directSound);
    return device != nullptr ? device->Pause(pause) : DSERR_INVALIDPARAM;
}

}  // namespace Platform

// Opens a playback device, or a loopback device when the test hooks' LoopbackRate is above 0, and
// wraps it in a new device object.
HRESULT DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* directSound, LPUNKNOWN outer) {
    if (directSound == nullptr) {
        return DSERR_INVALIDPARAM;
    }
    *directSound = nullptr;
    if (outer != nullptr) {
        return DSERR_NOAGGREGATION;
    }
    if (HRESULT failure = Platform::DSTestHooks::InjectedFailure("DirectSoundCreate")) {
        return failure;
    }
    // Only the default device is offered.
    if (device != nullptr && !(*device == GUID_NULL)) {
        return DSERR_NODRIVER;
    }
    HRESULT result = DS_OK;
    // Open sets result on every path: DSERR_NODRIVER when no device opens, DSERR_GENERIC when no
    // context can be made, else DS_OK.
    auto core = Platform::DSDeviceCore::Open(Platform::DSTestHooks::LoopbackRate(), result);
    if (core) {
        *directSound = new Platform::DSDevice(std::move(core));
    }
    // On failure *directSound is still null and result carries Open's error.
    return result;
}
