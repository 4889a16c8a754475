/*
 * Decodes Ogg Vorbis to signed 16-bit PCM through vorbisfile's callback interface, with the
 * reader's file object as the data source. The constructor opens the stream and turns a rejected
 * file into FileError; ReadStreamFormat then takes the channels, rate and byte size from the
 * stream. ReadSource, SeekSource and TellSource keep their own sourcePosition, and only a read
 * moves the file to it. Read trims each request to whole frames and wraps ov_read as a Decoder for
 * DecodeInto, which loops until the request is filled, the stream ends or errors pile up.
 */
#include "engine/sound/SoundFileReaderOGG.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"

namespace QuenzaEngine {

namespace {

// Arguments passed to ov_read: little-endian output, 2-byte words, signed samples.
constexpr int kLittleEndian = 0;
constexpr int kWordBytes = 2;
constexpr int kSigned = 1;

}  // namespace

SoundFileReaderOGG::SoundFileReaderOGG(const std::string& fileName)
    : SoundFileReader(fileName, true) {
    bitsPerSample = 16;
    try {
        Open();
        // Open leaves stream null when vorbisfile rejects the data.
        if (!stream) {
            throw FileError(LoadErrorText("incorrect format"));
        }
        ReadStreamFormat();
    } catch (const FileError&) {
        Close();
        throw;
    }
}

SoundFileReaderOGG::~SoundFileReaderOGG() {
    Close();
}

void SoundFileReaderOGG::ReadStreamFormat() {
    const vorbis_info* info = ov_info(stream.get(), -1);
    const ogg_int64_t samples = ov_pcm_total(stream.get(), -1);
    if (info == nullptr || samples < 0) {
        throw FileError(LoadErrorText("incorrect format"));
    }
    channels = info->channels;
    sampleRate = static_cast<int>(info->rate);
    // samples counts frames per channel: 44100 of them in stereo give 44100 × 2 × 2 = 176400
    // bytes.
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(samples) * static_cast<std::uint64_t>(channels) * 2u;
    if (bytes > UINT32_MAX) {
        // Longer than the 32-bit sizes of the sound buffers can count.
        throw FileError(LoadErrorText("incorrect format"));
    }
    dataSize = static_cast<std::uint32_t>(bytes);
}

void SoundFileReaderOGG::Open() {
    if (stream) {
        Rewind();
        return;
    }
    // A fresh stream reads from the file's start, whatever a previous stream left behind.
    sourcePosition = 0;
    file->Seek(0, 0);
    stream = std::make_unique<OggVorbis_File>();
    // Each callback gets this reader back as its datasource pointer.
    const ov_callbacks callbacks{ReadSource, SeekSource, CloseSource, TellSource};
    if (ov_open_callbacks(this, stream.get(), nullptr, 0, callbacks) < 0) {
        // A failed open has cleared the stream already.
        stream.reset();
    }
}

void SoundFileReaderOGG::Close() {
    if (stream) {
        // ov_clear calls CloseSource, which leaves the file open.
        ov_clear(stream.get());
        stream.reset();
    }
}

void SoundFileReaderOGG::Rewind() {
    if (stream) {
        ov_pcm_seek(stream.get(), 0);
    }
}

void SoundFileReaderOGG::Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead,
                              bool& atEnd) {
    if (count == 0 || !stream) {
        bytesRead = 0;
        atEnd = true;
        return;
    }
    // The decoder hands out whole frames only: a request for part of one would
    // fail for ever.
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(channels) * 2u;
    if (frameBytes > 0) {
        // With two channels a frame is 4 bytes, so 10 becomes 8. A count below one frame becomes
        // 0, which reads nothing and leaves atEnd false.
        count -= count % frameBytes;
    }
    OggVorbis_File* vf = stream.get();
    const Decoder decode = [vf](char* out, int bytes) {
        int section = 0;
        return ov_read(vf, out, bytes, kLittleEndian, kWordBytes, kSigned, &section);
    };
    bytesRead = DecodeInto(decode, static_cast<char*>(destination), count, atEnd);
}

std::uint32_t SoundFileReaderOGG::DecodeInto(const Decoder& decode, char* destination,
                                             std::uint32_t count, bool& atEnd) {
    std::uint32_t written = 0;
    int errorsInARow = 0;
    atEnd = false;
    while (written < count) {
        // ov_read takes an int length, hence the cap.
        const int ask = static_cast<int>(std::min<std::uint32_t>(count - written, INT_MAX));
        const long result = decode(destination + written, ask);
        if (result == 0) {
            atEnd = true;
            break;
        }
        if (result < 0) {
            // A hole or a damaged link: skipped, unless the stream yields nothing else.
            if (++errorsInARow >= MaxDecodeErrors) {
                atEnd = true;
                break;
            }
            continue;
        }
        // Only an unbroken run of MaxDecodeErrors failures ends the stream; any good read starts
        // the count over.
        errorsInARow = 0;
        // Never counts more than was asked for.
        written += static_cast<std::uint32_t>(std::min<long>(result, ask));
    }
    return written;
}

std::size_t SoundFileReaderOGG::ReadSource(void* destination, std::size_t size, std::size_t count,
                                           void* reader) {
    auto* self = static_cast<SoundFileReaderOGG*>(reader);
    FileBinary& file = *self->file;
    const std::uint32_t fileSize = file.GetSize();
    // vorbisfile tells the end of the data from a read error by errno.
    errno = 0;
    // A result of 0 with errno at 0 tells vorbisfile the data is over.
    if (size == 0 || count == 0 || self->sourcePosition >= fileSize) {
        return 0;
    }
    if (self->sourcePosition > INT_MAX) {
        // Beyond the offsets the file object can seek to.
        errno = EIO;
        return 0;
    }
    // Clipped to what is left: at 990 of 1000 bytes, a request for 4096 gets 10.
    const std::uint64_t wanted =
        std::min<std::uint64_t>(std::uint64_t{size} * count, fileSize - self->sourcePosition);
    // SeekSource changes only sourcePosition, so the file is moved here, and only when it is
    // elsewhere.
    if (file.GetPosition() != self->sourcePosition) {
        file.Seek(0, static_cast<int>(self->sourcePosition));
    }
    std::uint32_t got = 0;
    file.Read(destination, static_cast<std::uint32_t>(wanted), &got);
    self->sourcePosition += got;
    // Nothing read before the end counts as an error, not as the end.
    if (got == 0) {
        errno = EIO;
    }
    return got;
}

// Positions are absolute from every origin; a position before the start or
// past the end of the data fails.
int SoundFileReaderOGG::SeekSource(void* reader, std::int64_t offset, int origin) {
    auto* self = static_cast<SoundFileReaderOGG*>(reader);
    const std::int64_t fileSize = self->file->GetSize();
    std::int64_t target = 0;
    switch (origin) {
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = std::int64_t{self->sourcePosition} + offset;
            break;
        case SEEK_END:
            // SEEK_END with offset -10 on a 1000-byte file gives 990; offset 1 gives 1001, which
            // fails below.
            target = fileSize + offset;
            break;
        default:
            return -1;
    }
    if (target < 0 || target > fileSize) {
        return -1;
    }
    self->sourcePosition = static_cast<std::uint32_t>(target);
    return 0;
}

int SoundFileReaderOGG::CloseSource(void*) {
    // The file belongs to the reader.
    return 0;
}

long SoundFileReaderOGG::TellSource(void* reader) {
    return static_cast<long>(static_cast<SoundFileReaderOGG*>(reader)->sourcePosition);
}

}  // namespace QuenzaEngine
