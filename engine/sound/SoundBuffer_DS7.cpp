/*
 * Holds a sound buffer in a DirectSound buffer. A preloaded buffer gets its DirectSound buffer at
 * load; others get it at their first Play and give it up at Stop. A static file is written as one
 * chunk of its whole size, while a stream's DirectSound buffer is the looping ring whose
 * left-behind chunks UnqueueProcessedBuffers lists from the play cursor's moves.
 */
#include "engine/sound/SoundBuffer_DS7.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/sound/SoundFileReader.h"
#include "engine/sound/SoundSystem_DS7.h"

namespace QuenzaEngine {

namespace {

constexpr DWORD kDescriptionSize = 36;
constexpr const char* kOverflowText = "Sound System: DirectSound buffers overflow";

std::int64_t Distance(std::int64_t a, std::int64_t b) {
    return a > b ? a - b : b - a;
}

}  // namespace

SoundBuffer_DS7::SoundBuffer_DS7(SoundSystem_DS7& system, const std::string& fileName,
                                 std::uint8_t* scratch, bool preload)
    : SoundBuffer(fileName, scratch, preload), system(system), device(system.GetDevice()) {
    // Loading here rather than in the base constructor lets Load reach this class's CreateBuffer.
    Load(nullptr);
}

SoundBuffer_DS7::SoundBuffer_DS7(SoundSystem_DS7& system, SoundBuffer_DS7& source,
                                 std::uint8_t* scratch)
    : SoundBuffer(source.GetFileName(), scratch, source.IsPreloaded()),
      system(system),
      device(system.GetDevice()) {
    Load(&source);
}

SoundBuffer_DS7::~SoundBuffer_DS7() {
    Release();
}

void SoundBuffer_DS7::Release() {
    SoundBuffer::Release();
    ReleaseBuffer();
}

void SoundBuffer_DS7::CreateBuffer(SoundBuffer* source) {
    // Without preload, which covers every stream, the DirectSound buffer waits for Play.
    if (!IsPreloaded()) {
        return;
    }
    if (source == nullptr) {
        CreateDirectSoundBuffer();
    } else {
        DuplicateDirectSoundBuffer(static_cast<SoundBuffer_DS7&>(*source));
    }
}

void SoundBuffer_DS7::CreateDirectSoundBuffer() {
    // A restored buffer is replaced by a new one.
    ReleaseBuffer();
    // Bytes per frame: 2 channels of 16 bits give 4, so 44100 Hz gives nAvgBytesPerSec 176400.
    const WORD blockAlign = static_cast<WORD>(GetChannels() * GetBitsPerSample() / 8);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(GetChannels());
    format.nSamplesPerSec = static_cast<DWORD>(GetSampleRate());
    format.wBitsPerSample = static_cast<WORD>(GetBitsPerSample());
    format.nBlockAlign = blockAlign;
    format.nAvgBytesPerSec = format.nSamplesPerSec * blockAlign;

    // DirectSound 3D control needs a mono format, so stereo buffers stay plain even when 3D is on.
    const bool spatial = system.Is3DEnabled() && GetChannels() == 1;
    DSBUFFERDESC description{};
    description.dwSize = kDescriptionSize;
    description.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLVOLUME;
    if (spatial) {
        description.dwFlags |= DSBCAPS_CTRL3D;
        description.guid3DAlgorithm = DS3DALG_DEFAULT;
    }
    // A stream's buffer is the StreamSize ring; a static one is exactly the data size.
    if (IsStreamed()) {
        description.dwBufferBytes = StreamSize;
    } else {
        description.dwFlags |= DSBCAPS_STATIC;
        description.dwBufferBytes = GetDataSize();
    }
    description.lpwfxFormat = &format;
    // On failure the buffer stays null, so later calls do nothing and Play tries to create it
    // again.
    if (FAILED(device->CreateSoundBuffer(&description, &buffer, nullptr)) || buffer == nullptr) {
        buffer = nullptr;
        Log::Error(kOverflowText);
        return;
    }
    // The 3D interface is attached before ApplySettings so the cached position reaches it.
    if (spatial) {
        Attach3DBuffer();
    }
    ApplySettings();
    // Streams are filled when Play starts them through SetStreamState.
    if (!IsStreamed()) {
        FillStaticBuffer();
    }
}

void SoundBuffer_DS7::DuplicateDirectSoundBuffer(SoundBuffer_DS7& source) {
    if (source.buffer == nullptr) {
        // The source could not get DirectSound memory: there is nothing to share.
        CreateDirectSoundBuffer();
        return;
    }
    IDirectSoundBuffer* copy = nullptr;
    // A duplicate shares the source's written samples, so it is not filled; on failure it stays
    // without a buffer.
    if (FAILED(device->DuplicateSoundBuffer(source.buffer, &copy)) || copy == nullptr) {
        Log::Error(kOverflowText);
        return;
    }
    buffer = copy;
    if (system.Is3DEnabled() && GetChannels() == 1) {
        Attach3DBuffer();
    }
    ApplySettings();
}

void SoundBuffer_DS7::Attach3DBuffer() {
    void* object = nullptr;
    if (FAILED(buffer->QueryInterface(IID_IDirectSound3DBuffer, &object)) || object == nullptr) {
        Log::Error("Sound System: Failed to get the 3D buffer from the secondary buffer");
        return;
    }
    buffer3D = static_cast<IDirectSound3DBuffer*>(object);
}

// Settings made before the DirectSound buffer existed apply to it now.
void SoundBuffer_DS7::ApplySettings() {
    SetVolume(volume);
    SetTempo(tempo);
    SetPosition(position);
}

void SoundBuffer_DS7::FillStaticBuffer() {
    SoundFileReader* reader = GetReader();
    if (reader == nullptr) {
        return;
    }
    reader->Open();
    // FillChunk is false when the reader gives fewer bytes than dataSize.
    if (!FillChunk(0, GetDataSize())) {
        Log::Error(QuotePath(GetFileName()) + " sound file - incorrect format");
    }
    reader->Close();
}

void SoundBuffer_DS7::ReleaseBuffer() {
    if (buffer3D != nullptr) {
        buffer3D->Release();
        buffer3D = nullptr;
    }
    if (buffer != nullptr) {
        buffer->Release();
        buffer = nullptr;
    }
}

bool SoundBuffer_DS7::WriteChunk(unsigned index, std::uint32_t count) {
    // With no DirectSound buffer there is nothing to write, and the fill counts as done.
    if (buffer == nullptr) {
        return true;
    }
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    // Lock may return the span in two parts when it runs past the buffer's end; each part is
    // filled from the scratch area in turn.
    if (FAILED(buffer->Lock(index * ChunkSize, count, &part1, &bytes1, &part2, &bytes2, 0))) {
        return false;
    }
    const std::uint8_t* scratch = GetScratch();
    const DWORD first = std::min<DWORD>(bytes1, count);
    std::memcpy(part1, scratch, first);
    DWORD second = 0;
    if (part2 != nullptr) {
        second = std::min<DWORD>(bytes2, count - first);
        std::memcpy(part2, scratch + first, second);
    }
    return SUCCEEDED(buffer->Unlock(part1, first, part2, second));
}

void SoundBuffer_DS7::QueueBuffer(unsigned) {
    // The ring is written in place: a written chunk plays when the cursor reaches it.
}

// The chunks to refill follow the buffer's play cursor, which moves with the
// samples the device has actually played, two chunks behind it.
void SoundBuffer_DS7::UnqueueProcessedBuffers(std::vector<unsigned>& chunks) {
    chunks.clear();
    // A stream that has played out or is not running has nothing to refill.
    if (buffer == nullptr || streamEnded || !IsPlaying()) {
        return;
    }
    DWORD cursor = 0;
    const HRESULT result = buffer->GetCurrentPosition(&cursor, nullptr);
    SoundSystem_DS7::CheckResult("SoundBuffer_DS7::UnqueueProcessedBuffers", result);
    if (FAILED(result)) {
        return;
    }
    cursor %= StreamSize;
    // The window trails the played count by up to RefillLag. Example: 100000 bytes played and the
    // cursor 10000 further give lag 49152 and a window from 50848 to 60848.
    const std::uint64_t lag = std::min<std::uint64_t>(bytesPlayed, RefillLag);
    const std::uint64_t windowStart = bytesPlayed - lag;
    bytesPlayed += AdvanceFromCursor(cursor);
    const std::uint64_t windowEnd = bytesPlayed - lag;
    ListPlayedChunks(windowStart, windowEnd, chunks);
    lastPlayPosition = cursor;
    // Example: 600000 data bytes end once more than 624576 bytes have played.
    if (!GetLoop() && bytesPlayed > std::uint64_t{GetDataSize()} + ChunkSize) {
        EndPlayedOutStream();
    }
}

std::uint32_t SoundBuffer_DS7::AdvanceFromCursor(DWORD cursor) {
    // The cursor wrapped round the ring: 580000 to 10000 is an advance of 10000 + 589824 - 580000
    // = 19824 bytes.
    if (cursor < lastPlayPosition) {
        return cursor + StreamSize - lastPlayPosition;
    }
    return cursor - lastPlayPosition;
}

// Lists, over two laps of the ring, every chunk that the window of played
// bytes overlaps and whose end the window's end has passed.
void SoundBuffer_DS7::ListPlayedChunks(std::uint64_t windowStart, std::uint64_t windowEnd,
                                       std::vector<unsigned>& chunks) const {
    std::int64_t start = static_cast<std::int64_t>(windowStart);
    std::int64_t end = static_cast<std::int64_t>(windowEnd);
    // Moves a window beyond the second lap back by whole laps so its end lies in the second lap,
    // which the 48 spans cover; chunk indices are unchanged.
    if (end >= 2 * std::int64_t{StreamSize}) {
        const std::int64_t laps = end / StreamSize - 1;
        start -= laps * StreamSize;
        end -= laps * StreamSize;
    }
    const std::int64_t halfWidth = (end - start) / 2;
    const std::int64_t windowCentre = start + halfWidth;
    // Example: a window from 50848 to 75000 has centre 62924 and half-width 12076; chunk 2 (49152
    // to 73728) ends before 75000 and overlaps, so it is listed.
    for (unsigned i = 0; i < 2 * ChunkCount; ++i) {
        const std::int64_t spanStart = std::int64_t{i} * ChunkSize;
        const std::int64_t spanEnd = spanStart + ChunkSize;
        const bool endPassed = end < spanStart || end > spanEnd;
        const bool overlaps =
            Distance(spanStart + ChunkSize / 2, windowCentre) <= ChunkSize / 2 + halfWidth;
        const unsigned index = i % ChunkCount;
        if (endPassed && overlaps &&
            std::find(chunks.begin(), chunks.end(), index) == chunks.end()) {
            chunks.push_back(index);
        }
    }
}

void SoundBuffer_DS7::EndPlayedOutStream() {
    // Only stops the device; streamEnded makes UnqueueProcessedBuffers return nothing until Play
    // clears it.
    SoundSystem_DS7::CheckResult("SoundBuffer_DS7::UnqueueProcessedBuffers", buffer->Stop());
    streamEnded = true;
}

void SoundBuffer_DS7::Play(bool loop) {
    if (buffer == nullptr) {
        CreateDirectSoundBuffer();
    }
    if (buffer == nullptr) {
        return;
    }
    // Starting the stream before the device plays fills the ring when it starts from stopped.
    if (IsStreamed()) {
        SetStreamState(StreamPlaying);
    }
    // The device loops a stream round its ring; a static buffer loops only when asked.
    const DWORD flags = IsStreamed() || loop ? DSBPLAY_LOOPING : 0;
    SoundSystem_DS7::CheckResult("SoundBuffer_DS7::Play", buffer->Play(0, 0, flags));
    streamEnded = false;
}

void SoundBuffer_DS7::Stop() {
    if (buffer == nullptr) {
        return;
    }
    SoundSystem_DS7::CheckResult("SoundBuffer_DS7::Stop", buffer->Stop());
    SoundSystem_DS7::CheckResult("SoundBuffer_DS7::Stop", buffer->SetCurrentPosition(0));
    lastPlayPosition = 0;
    bytesPlayed = 0;
    // A buffer that is not preloaded frees its DirectSound memory and gets new memory at its next
    // Play.
    if (!IsPreloaded()) {
        ReleaseBuffer();
    }
}

void SoundBuffer_DS7::Pause() {
    if (buffer == nullptr) {
        return;
    }
    SoundSystem_DS7::CheckResult("SoundBuffer_DS7::Pause", buffer->Stop());
}

DWORD SoundBuffer_DS7::Status(const char* call) {
    DWORD status = 0;
    SoundSystem_DS7::CheckResult(call, buffer->GetStatus(&status));
    return status;
}

bool SoundBuffer_DS7::IsPlaying() {
    return buffer != nullptr && (Status("SoundBuffer_DS7::IsPlaying") & DSBSTATUS_PLAYING) != 0;
}

bool SoundBuffer_DS7::IsLost() {
    return buffer != nullptr && (Status("SoundBuffer_DS7::IsLost") & DSBSTATUS_BUFFERLOST) != 0;
}

bool SoundBuffer_DS7::Restore() {
    if (buffer == nullptr || FAILED(buffer->Restore())) {
        return false;
    }
    // Load makes and fills a new DirectSound buffer for a preloaded static file, reusing the
    // reader when it is still open.
    if (!IsStreamed()) {
        Load(nullptr);
    }
    return true;
}

void SoundBuffer_DS7::SetVolume(float value) {
    volume = value;
    if (buffer != nullptr) {
        SoundSystem_DS7::CheckResult(
            "SoundBuffer_DS7::SetVolume",
            buffer->SetVolume(SoundSystem_DS7::VolumeToAttenuation(value)));
    }
}

void SoundBuffer_DS7::SetTempo(float value) {
    tempo = value;
    if (buffer == nullptr) {
        return;
    }
    // Example: 22050 Hz at tempo 1.5 gives 33075 Hz.
    const float frequency = static_cast<float>(GetSampleRate()) * value;
    DWORD truncated = 0;
    // Frequencies from 4294967040 up become the DWORD maximum, and zero, negative or NaN ones
    // become 0.
    if (frequency >= 4294967040.0f) {
        truncated = 0xFFFFFFFFu;
    } else if (frequency > 0.0f) {
        truncated = static_cast<DWORD>(frequency);
    }
    SoundSystem_DS7::CheckResult("SoundBuffer_DS7::SetTempo", buffer->SetFrequency(truncated));
}

void SoundBuffer_DS7::SetPosition(const Vector3& value) {
    position = value;
    // DS3D_DEFERRED holds the change until the deferred settings are committed.
    if (buffer3D != nullptr) {
        SoundSystem_DS7::CheckResult(
            "SoundBuffer_DS7::SetPosition",
            buffer3D->SetPosition(value.x, value.y, value.z, DS3D_DEFERRED));
    }
}

}  // namespace QuenzaEngine
