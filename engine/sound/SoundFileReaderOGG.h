#pragma once
// Reads Ogg Vorbis files, decoded to signed 16-bit little-endian PCM through
// vorbisfile, with the file object (on disk or in a pack) as the data source.

#include <functional>

#include "engine/sound/SoundFileReader.h"

struct OggVorbis_File;

namespace QuenzaEngine {

class SoundFileReaderOGG : public SoundFileReader {
public:
    // One call of the decoder: fills up to the given bytes and returns the count,
    // 0 at the end of the stream or a negative error code.
    using Decoder = std::function<long(char* destination, int bytes)>;

    // Decoder errors in a row after which a stream is taken as ended.
    static constexpr int MaxDecodeErrors = 64;

    // Opens the file and the decoder stream; throws FileError
    // "Failed to load \"path\" sound file - incorrect format" for a file that
    // is not Ogg Vorbis or whose length cannot be had.
    explicit SoundFileReaderOGG(const std::string& fileName);
    // Closes the stream.
    ~SoundFileReaderOGG() override;

    // Opens the decoder stream from the start of the file, or rewinds an open one.
    void Open() override;
    // Closes the decoder stream.
    void Close() override;
    // Seeks the open stream back to its first sample.
    void Rewind() override;
    // Decodes the next bytes into destination, whole frames only.
    void Read(void* destination, std::uint32_t count, std::uint32_t& bytesRead,
              bool& atEnd) override;

    // Calls the decoder until count bytes are written or the stream ends; an error
    // result adds nothing and decoding goes on, unless MaxDecodeErrors come in a
    // row. Returns the bytes written; atEnd tells whether the stream ended.
    static std::uint32_t DecodeInto(const Decoder& decode, char* destination, std::uint32_t count,
                                    bool& atEnd);

    // The decoder's data source, the reader's file: reads size x count bytes
    // from the source position and returns the count read.
    static std::size_t ReadSource(void* destination, std::size_t size, std::size_t count,
                                  void* reader);
    // Moves the source position to an absolute place (SEEK_SET, SEEK_CUR or
    // SEEK_END with the C library's meaning, the end itself included); 0, or -1
    // for another origin or a place before the start or past the end.
    static int SeekSource(void* reader, std::int64_t offset, int origin);
    // Does nothing: the file belongs to the reader.
    static int CloseSource(void* reader);
    // The source position.
    static long TellSource(void* reader);

private:
    void ReadStreamFormat();

    std::unique_ptr<OggVorbis_File> stream;
    // Where the decoder's next read starts; may equal the file's size, which the
    // file object's own position cannot.
    std::uint32_t sourcePosition = 0;
};

}  // namespace QuenzaEngine
