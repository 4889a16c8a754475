#pragma once
// The DirectSound stand-in: a sound device, its primary buffer and 3D listener,
// and secondary sound buffers with their 3D interface, played through OpenAL.
// Buffers are byte rings that the caller fills through Lock and Unlock; a
// buffer may be rewritten while it plays, as streaming does.

#include "platform/ComBase.h"
#include "platform/Win32Types.h"

using LPDWORD = DWORD*;
using LPLONG = LONG*;
using D3DVALUE = float;

// ---------------------------------------------------------------- results

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000Au);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001Eu);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046u);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88780082u);
constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096u);
constexpr HRESULT DSERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x887800A0u);
constexpr HRESULT DSERR_UNINITIALIZED = static_cast<HRESULT>(0x887800AAu);
constexpr HRESULT DSERR_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT DSERR_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);

// ---------------------------------------------------------------- interface ids

inline constexpr GUID IID_IDirectSound{0x51A9E001, 0x7D3C, 0x4E21, {0x9B, 0, 0, 0, 0, 0, 0, 1}};
inline constexpr GUID IID_IDirectSoundBuffer{
    0x51A9E002, 0x7D3C, 0x4E21, {0x9B, 0, 0, 0, 0, 0, 0, 2}};
inline constexpr GUID IID_IDirectSound3DBuffer{
    0x51A9E003, 0x7D3C, 0x4E21, {0x9B, 0, 0, 0, 0, 0, 0, 3}};
inline constexpr GUID IID_IDirectSound3DListener{
    0x51A9E004, 0x7D3C, 0x4E21, {0x9B, 0, 0, 0, 0, 0, 0, 4}};
// The default 3D algorithm: the null GUID.
inline constexpr GUID DS3DALG_DEFAULT{};

// ---------------------------------------------------------------- formats and flags

struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
using LPWAVEFORMATEX = WAVEFORMATEX*;
using LPCWAVEFORMATEX = const WAVEFORMATEX*;

constexpr WORD WAVE_FORMAT_PCM = 1;

// A buffer description. dwSize is sizeof(DSBUFFERDESC) or 36, the size of the
// structure in 32-bit programs; both are accepted.
struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID guid3DAlgorithm;
};
using LPCDSBUFFERDESC = const DSBUFFERDESC*;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;

constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 100000;

constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

constexpr DWORD DS3D_IMMEDIATE = 0;
constexpr DWORD DS3D_DEFERRED = 1;

// ---------------------------------------------------------------- interfaces

struct IDirectSoundBuffer : IUnknown {
    // Reads the play cursor and the write cursor as byte offsets (either may be null).
    virtual HRESULT GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) = 0;
    // Reads the volume in hundredths of a decibel (0 full, -10000 silent).
    virtual HRESULT GetVolume(LPLONG volume) = 0;
    // Reads the DSBSTATUS_* bits: playing, looping, lost.
    virtual HRESULT GetStatus(LPDWORD status) = 0;
    // Gives write access to bytes from offset on, as one part or, when the range
    // passes the end of the buffer, two parts (the second from the start).
    virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2,
                         LPDWORD bytes2, DWORD flags) = 0;
    // Plays from the play cursor, once to the end or looping (DSBPLAY_LOOPING);
    // on a playing buffer only the looping choice changes.
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    // Moves the play cursor to a byte offset.
    virtual HRESULT SetCurrentPosition(DWORD position) = 0;
    // Sets the output format (primary buffer only).
    virtual HRESULT SetFormat(LPCWAVEFORMATEX format) = 0;
    // Sets the volume in hundredths of a decibel, DSBVOLUME_MIN to DSBVOLUME_MAX.
    virtual HRESULT SetVolume(LONG volume) = 0;
    // Sets the playback rate in samples per second (DSBFREQUENCY_ORIGINAL: the format's).
    virtual HRESULT SetFrequency(DWORD frequency) = 0;
    // Stops playing; the play cursor stays where it is.
    virtual HRESULT Stop() = 0;
    // Ends a Lock; the byte counts say how much of each part was written.
    virtual HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) = 0;
    // Makes a lost buffer usable again.
    virtual HRESULT Restore() = 0;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

struct IDirectSound3DBuffer : IUnknown {
    // Places the sound in space, now (DS3D_IMMEDIATE) or at the next commit (DS3D_DEFERRED).
    virtual HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
};
using LPDIRECTSOUND3DBUFFER = IDirectSound3DBuffer*;

struct IDirectSound3DListener : IUnknown {
    // Places the listener, now or at the next commit.
    virtual HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    // Turns the listener to face the front vector with the top vector up, now or at the next
    // commit.
    virtual HRESULT SetOrientation(D3DVALUE xFront, D3DVALUE yFront, D3DVALUE zFront, D3DVALUE xTop,
                                   D3DVALUE yTop, D3DVALUE zTop, DWORD apply) = 0;
    // Applies every deferred 3D setting of the device: the listener's and the buffers'.
    virtual HRESULT CommitDeferredSettings() = 0;
};
using LPDIRECTSOUND3DLISTENER = IDirectSound3DListener*;

struct IDirectSound : IUnknown {
    // Creates the primary buffer (DSBCAPS_PRIMARYBUFFER) or a secondary buffer.
    virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                                      LPUNKNOWN outer) = 0;
    // Creates a secondary buffer that shares the original's sample memory and plays
    // on its own.
    virtual HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                         LPDIRECTSOUNDBUFFER* duplicate) = 0;
    // Sets how the program shares the device (DSSCL_NORMAL or DSSCL_PRIORITY).
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
};
using LPDIRECTSOUND = IDirectSound*;

// Opens a sound device: the default one for a null (or null-GUID) device id.
// Fails with DSERR_NODRIVER when there is no device to open.
HRESULT DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* directSound, LPUNKNOWN outer);

namespace Platform {

// The platform's own, not a DirectSound call: suspends the device's mixing
// (pause true) or starts it again (false). While suspended nothing plays and
// nothing is used up: every buffer keeps its play cursor and state, and a
// buffer played meanwhile starts when the device resumes. Fails with
// DSERR_UNSUPPORTED where the device cannot be suspended (it then plays on),
// DSERR_INVALIDPARAM for a device this layer did not make.
HRESULT PauseSoundDevice(LPDIRECTSOUND directSound, bool pause);

}  // namespace Platform
