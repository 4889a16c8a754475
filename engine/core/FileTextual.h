#pragma once
// Text read from or written to a FileBinary in one of four encodings, through a
// 1024-byte buffer: lines or words (optionally without "//" comments), a whole
// file as one wide text, and narrow strings written in the file's encoding.
// Characters are 16-bit units; surrogates are not paired.

#include <array>
#include <cstdint>
#include <string>

namespace QuenzaEngine {

class FileBinary;

// The encoding of a text file.
enum TextEncoding : int {
    TextEncodingAnsi = 0,            // the current multibyte code page
    TextEncodingUtf16BigEndian = 1,  // 16-bit units, high byte first
    TextEncodingUtf16LittleEndian = 2,
    TextEncodingUtf8 = 3,
};

class FileTextual {
public:
    // Takes ownership of an open file; mode 1 writes (the encoding's byte-order
    // mark first), 0 reads (the byte-order mark decides the encoding).
    FileTextual(FileBinary* file, int mode, TextEncoding encoding);
    // Opens the path itself (names without a drive lie below the program
    // folder) for writing when mode is 1, else for reading. Throws FileError
    // "Failed to open \"path\" file" when it cannot be opened.
    FileTextual(const std::string& path, int mode, TextEncoding encoding);
    // A writer flushes its buffer (a failed write is logged and the target
    // keeps its old contents). Deletes the file object.
    virtual ~FileTextual();

    FileTextual(const FileTextual&) = delete;
    FileTextual& operator=(const FileTextual&) = delete;

    // Reads the next line (or the next word when `word` is true) into a narrow
    // string; false only when the end had been reached before the call.
    bool ReadLine(std::string& line, bool stripComments, bool word);
    // Reads the next line or word into a wide string, as above.
    bool ReadLine(std::wstring& line, bool stripComments, bool word);
    // Reads the rest of the file as one wide text, its lines joined by CR LF.
    void ReadAll(std::wstring& text, bool stripComments);
    // Writes a narrow string in the file's encoding.
    void WriteString(const std::string& text);
    // Writes a carriage return and a line feed in the file's encoding.
    void WriteNewLine();
    // Writes the buffered bytes; throws FileError when the write fails.
    void Flush();
    // Writes the buffered bytes and puts the file in place of the one on disk
    // (FileBinary::Commit); throws FileError when either fails, the previous
    // file then staying as it was.
    void Commit();

    // Whether a read has found no more bytes.
    bool IsEndOfFile() const { return endOfFile; }
    // The encoding in use (on reading, the one the byte-order mark chose).
    TextEncoding GetEncoding() const { return encoding; }

private:
    static constexpr int kBufferSize = 1024;

    void Prepare();
    void DetectEncoding();
    void Rewind();
    std::uint8_t ReadByte();
    void WriteByte(std::uint8_t byte);
    std::uint16_t ReadChar();
    void WriteChar(std::uint16_t ch);
    bool ReadByteLine(std::string& line, bool stripComments, bool word);
    bool ReadCharLine(std::wstring& line, bool stripComments, bool word);
    template <class String, class NextUnit, class IsSpace>
    bool ReadPiece(String& line, bool stripComments, bool word, NextUnit next, IsSpace isSpace);
    std::string WideToNarrow(const std::wstring& text) const;

    int mode;
    TextEncoding encoding;
    FileBinary* file;
    bool endOfFile = false;
    std::array<std::uint8_t, kBufferSize> buffer{};
    int bufferIndex = -1;
    int bufferCount = 0;
    char replacement = '?';
    bool firstLine = true;
    bool pushedBack = false;
    std::uint16_t pushedBackUnit = 0;
    // Exceptions already in flight when the object was made: a destructor run
    // by a newer one must not throw.
};

}  // namespace QuenzaEngine
