/*
 * Wraps a FileBinary for model loading. Typed reads pass straight through to the file, while
 * Require compares a count of records with the bytes left, so a damaged file is reported with a
 * FileError naming fileName before a large allocation or read. ReadFloats combines both: it checks
 * the count, reads the block in one call and decodes it float by float.
 */
#include "engine/graphics/ModelFileReader.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Paths.h"

namespace QuenzaEngine {

ModelFileReader::ModelFileReader(FileBinary& file, const std::string& fileName)
    : file(file), fileName(fileName) {}

void ModelFileReader::ThrowFormatError() const {
    throw FileError("Incorrect " + QuotePath(fileName) + " file format");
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
    return file.ReadUInt8();
}

std::uint16_t ModelFileReader::ReadUInt16() {
    return file.ReadUInt16();
}

std::uint32_t ModelFileReader::ReadUInt32() {
    return file.ReadUInt32();
}

float ModelFileReader::ReadFloat() {
    return file.ReadFloat();
}

// The components are read as three consecutive floats in the order x, y, z.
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
    // After Require, count x 4 fits within the bytes left, so this multiplication cannot wrap.
    std::vector<std::uint8_t> bytes(count * 4);
    file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    out.resize(count);
    ByteReader floats(bytes);
    for (float& value : out) {
        value = floats.ReadFloat();
    }
}

}  // namespace QuenzaEngine
