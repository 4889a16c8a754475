#include "engine/graphics/ModelFileReader.h"

#include <bit>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"

namespace QuenzaEngine {

namespace {

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

ModelFileReader::ModelFileReader(FileBinary& file, const std::string& fileName)
    : file(file), fileName(fileName) {}

void ModelFileReader::ThrowFormatError() const {
    throw FileError("Incorrect \"" + fileName + "\" file format");
}

void ModelFileReader::Require(std::uint64_t count, std::uint64_t recordSize) const {
    // Divided rather than multiplied, so that no product of counts can wrap.
    if (recordSize != 0 && count > GetBytesLeft() / recordSize) {
        ThrowFormatError();
    }
}

std::uint64_t ModelFileReader::GetBytesLeft() const {
    return file.GetSize() - file.GetPosition();
}

std::uint8_t ModelFileReader::ReadUInt8() {
    std::uint8_t value = 0;
    file.Read(&value, 1);
    return value;
}

std::uint16_t ModelFileReader::ReadUInt16() {
    std::uint8_t bytes[2];
    file.Read(bytes, 2);
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t ModelFileReader::ReadUInt32() {
    return file.ReadUInt32();
}

float ModelFileReader::ReadFloat() {
    return std::bit_cast<float>(file.ReadUInt32());
}

Vector3 ModelFileReader::ReadVector3() {
    Vector3 v;
    v.x = ReadFloat();
    v.y = ReadFloat();
    v.z = ReadFloat();
    return v;
}

std::string ModelFileReader::ReadString() {
    std::string text;
    file.ReadString(text);
    return text;
}

void ModelFileReader::ReadFloats(std::vector<float>& out, std::uint64_t count) {
    Require(count, 4);
    std::vector<std::uint8_t> bytes(count * 4);
    file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    out.resize(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        out[i] = std::bit_cast<float>(LittleEndian32(bytes.data() + 4 * i));
    }
}

}  // namespace QuenzaEngine
