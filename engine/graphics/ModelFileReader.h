#pragma once
// Little-endian reading of a model file with its counts checked against the
// bytes the file has left, so that damaged data raises the file's format
// error instead of a huge allocation.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

class FileBinary;

class ModelFileReader {
public:
    // Reads from the file's position; errors name the file by fileName.
    ModelFileReader(FileBinary& file, const std::string& fileName);

    // Throws FileError "Incorrect \"name\" file format".
    [[noreturn]] void ThrowFormatError() const;
    // Throws the format error unless count records of recordSize bytes fit in the bytes left.
    void Require(std::uint64_t count, std::uint64_t recordSize) const;
    // The bytes between the position and the end of the file.
    std::uint64_t GetBytesLeft() const;

    // One byte.
    std::uint8_t ReadUInt8();
    // A little-endian 16-bit unsigned number.
    std::uint16_t ReadUInt16();
    // A little-endian 32-bit unsigned number.
    std::uint32_t ReadUInt32();
    // A little-endian IEEE single-precision number.
    float ReadFloat();
    // Three floats: x, y, z.
    Vector3 ReadVector3();
    // A binary narrow string.
    std::string ReadString();
    // count floats read in one block.
    void ReadFloats(std::vector<float>& out, std::uint64_t count);

    // The file being read.
    FileBinary& GetFile() { return file; }

private:
    FileBinary& file;
    std::string fileName;
};

}  // namespace QuenzaEngine
