/*
 * Converts between text and the raw bytes of a FileBinary through one 1024-byte buffer, used for
 * reading or for writing as the mode decides once. A reader takes the encoding from the file's
 * byte-order mark, turns bytes into 16-bit characters in ReadByte and ReadChar, and cuts them into
 * lines or words in ReadPiece, which pushes back the unit that ended each piece so the next call
 * can skip it. A writer puts the byte-order mark into the buffer at construction and encodes
 * characters into it until Flush or Commit hands it to the file. bufferIndex, endOfFile and the
 * pushed-back unit are shared by every read method.
 */
#include "engine/core/FileTextual.h"

#include <exception>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Strings.h"
#include "platform/CodePage.h"

namespace QuenzaEngine {

namespace {

// Written through WriteChar, so it becomes FE FF in big-endian and FF FE in little-endian files,
// the two pairs DetectEncoding looks for.
constexpr std::uint16_t kByteOrderMark = 0xFEFF;
// What ReadChar returns for a UTF-8 lead byte it cannot decode.
constexpr std::uint16_t kReplacementCharacter = 0xFFFD;

// Counts the 1 bits from the top down to the first 0: 0x7F gives 0, 0xE2 gives 3, and the count <
// 8 test stops 0xFF at 8 instead of shifting past the byte.
int LeadingOnes(std::uint8_t byte) {
    int count = 0;
    while (count < 8 && (byte & (0x80 >> count)) != 0) {
        ++count;
    }
    return count;
}

template <class String>
bool IsCommentStart(const String& text) {
    // True only while a piece is exactly two slashes, that is, for a word that begins with "//".
    return text.size() == 2 && text[0] == '/' && text[1] == '/';
}

// Removes the text from the first "//" on.
template <class String>
void StripComment(String& text) {
    // Writing i + 1 < size rather than i < size - 1 keeps an empty string from wrapping the
    // unsigned bound.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '/' && text[i + 1] == '/') {
            text.erase(i);
            return;
        }
    }
}

}  // namespace

FileTextual::FileTextual(FileBinary* file, int mode, TextEncoding encoding)
    : mode(mode), encoding(encoding), file(file) {
    Prepare();
}

FileTextual::FileTextual(const std::string& path, int mode, TextEncoding encoding)
    : mode(mode), encoding(encoding), file(new FileBinary(path, mode == 1 ? 1 : 0, 0)) {
    Prepare();
}

// A failed flush leaves the target file as it was (the file object replaces
// it only after every write succeeded). Owners that must know call Flush first.
FileTextual::~FileTextual() {
    // The unique_ptr deletes the file object on every way out, including a reader's early return
    // and a caught flush error.
    const std::unique_ptr<FileBinary> owned(file);
    if (mode != 1) {
        return;
    }
    try {
        Flush();
    } catch (const Error& error) {
        Log::Error(error.GetText());
    }
}

void FileTextual::Prepare() {
    replacement = '?';
    // -1 means an empty buffer, both for a reader (nothing fetched yet) and for a writer (nothing
    // written yet).
    bufferIndex = -1;
    bufferCount = 0;
    firstLine = true;
    endOfFile = false;
    pushedBack = false;
    if (mode != 1) {
        // A reader ignores the encoding it was given: DetectEncoding replaces it.
        DetectEncoding();
        return;
    }
    if (encoding == TextEncodingUtf16BigEndian || encoding == TextEncodingUtf16LittleEndian) {
        WriteChar(kByteOrderMark);
    } else if (encoding == TextEncodingUtf8) {
        WriteByte(0xEF);
        WriteByte(0xBB);
        WriteByte(0xBF);
    }
}

// A matched mark is consumed, so the first read begins after it. Without a mark, including an EF
// BB pair not followed by BF, the file is read as ANSI from byte 0.
void FileTextual::DetectEncoding() {
    const std::uint8_t first = ReadByte();
    const std::uint8_t second = ReadByte();
    if (first == 0xFF && second == 0xFE) {
        encoding = TextEncodingUtf16LittleEndian;
    } else if (first == 0xFE && second == 0xFF) {
        encoding = TextEncodingUtf16BigEndian;
    } else if (first == 0xEF && second == 0xBB && ReadByte() == 0xBF) {
        encoding = TextEncodingUtf8;
    } else {
        encoding = TextEncodingAnsi;
        // Rewind also clears endOfFile, which the probing reads set on a file shorter than its
        // mark.
        Rewind();
    }
}

void FileTextual::Rewind() {
    file->Seek(0, 0);
    pushedBack = false;
    bufferIndex = -1;
    firstLine = true;
    endOfFile = false;
}

std::uint8_t FileTextual::ReadByte() {
    // A unit pushed back by ReadPiece comes first; a byte reader keeps only its low 8 bits.
    if (pushedBack) {
        pushedBack = false;
        return static_cast<std::uint8_t>(pushedBackUnit);
    }
    // A new block is fetched before the first read and after the last slot, 1023, has been
    // returned. A shorter block ends the data when the index reaches bufferCount.
    if (bufferIndex == -1 || bufferIndex == kBufferSize - 1) {
        std::uint32_t count = 0;
        file->Read(buffer.data(), kBufferSize, &count);
        bufferCount = static_cast<int>(count);
        if (count == 0) {
            endOfFile = true;
            return 0;
        }
        bufferIndex = 0;
    } else if (++bufferIndex >= bufferCount) {
        bufferIndex = bufferCount;
        endOfFile = true;
        return 0;
    }
    return buffer[static_cast<std::size_t>(bufferIndex)];
}

void FileTextual::WriteByte(std::uint8_t byte) {
    // bufferIndex is the last slot written, so the buffer is full when it reaches 1023.
    if (bufferIndex + 1 >= kBufferSize) {
        Flush();
    }
    buffer[static_cast<std::size_t>(++bufferIndex)] = byte;
}

// The buffer counts as written before the write, so a failed write is not
// repeated by a later flush.
void FileTextual::Flush() {
    const auto count = static_cast<std::uint32_t>(bufferIndex + 1);
    bufferIndex = -1;
    file->Write(buffer.data(), count);
}

void FileTextual::Commit() {
    Flush();
    // Flush comes first so the buffered bytes are part of what the file puts in place.
    file->Commit();
}

std::uint16_t FileTextual::ReadChar() {
    if (pushedBack) {
        pushedBack = false;
        return pushedBackUnit;
    }
    // Reached only for UTF-16 and UTF-8, since ANSI files are read byte by byte in ReadByteLine.
    if (encoding != TextEncodingUtf8) {
        const std::uint8_t first = ReadByte();
        const std::uint8_t second = ReadByte();
        return encoding == TextEncodingUtf16BigEndian
                   ? static_cast<std::uint16_t>(first << 8 | second)
                   : static_cast<std::uint16_t>(second << 8 | first);
    }
    // Example: C3 A9 has two leading ones, so (0x03 << 6) | 0x29 gives U+00E9. A lead byte with
    // one leading one or four or more becomes U+FFFD, and only that byte is consumed.
    const std::uint8_t lead = ReadByte();
    switch (LeadingOnes(lead)) {
        case 0:
            return lead;
        case 2: {
            const std::uint8_t b1 = ReadByte();
            return static_cast<std::uint16_t>((lead & 0x1F) << 6 | (b1 & 0x3F));
        }
        case 3: {
            const std::uint8_t b1 = ReadByte();
            const std::uint8_t b2 = ReadByte();
            return static_cast<std::uint16_t>((lead & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
        }
        default:
            return kReplacementCharacter;
    }
}

void FileTextual::WriteChar(std::uint16_t ch) {
    if (encoding == TextEncodingUtf16BigEndian) {
        WriteByte(static_cast<std::uint8_t>(ch >> 8));
        WriteByte(static_cast<std::uint8_t>(ch & 0xFF));
    } else if (encoding == TextEncodingUtf16LittleEndian) {
        WriteByte(static_cast<std::uint8_t>(ch & 0xFF));
        WriteByte(static_cast<std::uint8_t>(ch >> 8));
    } else if (ch < 0x80) {
        WriteByte(static_cast<std::uint8_t>(ch));
    } else if (ch < 0x800) {
        WriteByte(static_cast<std::uint8_t>(0xC0 | ch >> 6));
        WriteByte(static_cast<std::uint8_t>(0x80 | (ch & 0x3F)));
    } else {
        WriteByte(static_cast<std::uint8_t>(0xE0 | ch >> 12));
        WriteByte(static_cast<std::uint8_t>(0x80 | ((ch >> 6) & 0x3F)));
        WriteByte(static_cast<std::uint8_t>(0x80 | (ch & 0x3F)));
    }
}

// One rule for bytes and characters: skip the previous line's end (or one
// white-space unit before a word), then take units up to the next line end,
// the end of the data or, in word mode, white space. The unit that ended the
// piece is pushed back for the next call.
template <class String, class NextUnit, class IsSpace>
bool FileTextual::ReadPiece(String& line, bool stripComments, bool word, NextUnit next,
                            IsSpace isSpace) {
    if (endOfFile) {
        return false;
    }
    auto unit = next();
    // The first piece has no terminator before it to skip. Later calls read the pushed-back unit
    // here and skip it, taking CR LF as one line end.
    if (firstLine) {
        firstLine = false;
    } else if (word && isSpace(unit)) {
        unit = next();
    } else if (unit == '\r') {
        unit = next();
        if (unit == '\n') {
            unit = next();
        }
    } else if (unit == '\n') {
        unit = next();
    }
    line.clear();
    // The zero that ReadByte returns at the end sets endOfFile and is never added. Input ending in
    // a line end therefore gives one last empty piece.
    while (unit != '\r' && unit != '\n' && !endOfFile && !(word && isSpace(unit))) {
        line.push_back(unit);
        // A word that starts with "//" turns into a read to the end of the line, so StripComment
        // then empties the whole comment. "a//b" stays a word and is cut to "a".
        if (stripComments && word && IsCommentStart(line)) {
            word = false;
        }
        unit = next();
    }
    pushedBack = true;
    pushedBackUnit = static_cast<std::uint16_t>(unit);
    if (stripComments) {
        StripComment(line);
    }
    return true;
}

bool FileTextual::ReadByteLine(std::string& line, bool stripComments, bool word) {
    return ReadPiece(
        line, stripComments, word, [this] { return static_cast<unsigned char>(ReadByte()); },
        [](unsigned char u) { return Platform::IsSpaceNarrow(static_cast<char>(u)); });
}

bool FileTextual::ReadCharLine(std::wstring& line, bool stripComments, bool word) {
    return ReadPiece(
        line, stripComments, word, [this] { return static_cast<wchar_t>(ReadChar()); },
        [](wchar_t u) { return Platform::IsSpaceWide(u); });
}

std::string FileTextual::WideToNarrow(const std::wstring& text) const {
    std::string narrow;
    narrow.reserve(text.size());
    char bytes[8];
    for (const wchar_t ch : text) {
        const int count = Platform::CharToMultiByte(bytes, ch);
        // A character the code page cannot hold becomes the replacement byte '?' from Prepare.
        if (count < 0) {
            narrow.push_back(replacement);
        } else {
            narrow.append(bytes, static_cast<std::size_t>(count));
        }
    }
    return narrow;
}

bool FileTextual::ReadLine(std::string& line, bool stripComments, bool word) {
    if (encoding == TextEncodingAnsi) {
        return ReadByteLine(line, stripComments, word);
    }
    std::wstring wide;
    const bool read = ReadCharLine(wide, stripComments, word);
    // A wide file read into a narrow string goes through the code page, with '?' for characters it
    // lacks.
    line = WideToNarrow(wide);
    return read;
}

bool FileTextual::ReadLine(std::wstring& line, bool stripComments, bool word) {
    if (encoding != TextEncodingAnsi) {
        return ReadCharLine(line, stripComments, word);
    }
    std::string narrow;
    const bool read = ReadByteLine(narrow, stripComments, word);
    ConvertNarrowToWide(narrow, line);
    return read;
}

void FileTextual::ReadAll(std::wstring& text, bool stripComments) {
    text.clear();
    const bool wideUnits =
        encoding == TextEncodingUtf16BigEndian || encoding == TextEncodingUtf16LittleEndian;
    // Only an estimate for reserve: for UTF-8 the bytes are at least as many as the units.
    const std::size_t units = wideUnits ? file->GetSize() / 2 : file->GetSize();
    text.reserve(units + 2);
    std::wstring line;
    bool first = true;
    // Every line end, whether CR, LF or CR LF, comes out as CR LF. "abc\r\n" gives "abc", then a
    // final empty line, so the text ends in CR LF as the file did.
    while (!endOfFile && ReadLine(line, stripComments, false)) {
        if (!first) {
            text += L"\r\n";
        }
        text += line;
        first = false;
    }
}

void FileTextual::WriteString(const std::string& text) {
    if (encoding == TextEncodingAnsi) {
        for (const char byte : text) {
            WriteByte(static_cast<std::uint8_t>(byte));
        }
        return;
    }
    // Each converted character is cut to 16 bits before it is encoded.
    for (const wchar_t ch : NarrowToWide(text)) {
        WriteChar(static_cast<std::uint16_t>(ch));
    }
}

void FileTextual::WriteNewLine() {
    if (encoding == TextEncodingAnsi) {
        WriteByte(0x0D);
        WriteByte(0x0A);
        return;
    }
    WriteChar(0x000D);
    WriteChar(0x000A);
}

}  // namespace QuenzaEngine
