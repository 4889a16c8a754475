#pragma once
// One pack file: many data files bundled with an index of their names,
// offsets and sizes, either a "*.pak" file of its own or a pack appended to
// another file.

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuenzaEngine {

class FileBinary;

// Where one file's bytes lie in its pack.
struct PackFileEntry {
    std::uint32_t offset = 0;  // from the pack's start
    std::uint32_t size = 0;
};

class PackFile {
public:
    // Opens the file that holds the pack (in memory when no larger than
    // inMemoryLimit) and reads the header and index of the pack starting at
    // startOffset. expectedLength is 0 for a "*.pak" file, else the length an
    // appended pack's trailer gives. A pack that cannot be used is logged on
    // one line and an Error with an empty text is thrown.
    PackFile(const std::string& path, std::uint32_t startOffset, std::uint32_t expectedLength,
             std::uint32_t inMemoryLimit);
    // Closes the pack.
    virtual ~PackFile();

    PackFile(const PackFile&) = delete;
    PackFile& operator=(const PackFile&) = delete;

    // Whether the pack holds the name (case ignored).
    bool ContainsFile(const std::string& name) const;
    // The size of the named file; false when the pack does not hold it.
    bool GetFileSize(const std::string& name, std::uint32_t& size) const;
    // Where the named file's bytes are: a pointer into the pack's memory, or
    // the pack's open file and an offset in it; ownsMemory is always false.
    // False when the pack does not hold the name.
    bool GetFileLocation(const std::string& name, std::uint8_t*& memory, bool& ownsMemory,
                         std::FILE*& handle, std::uint32_t& offset) const;
    // Whether the text (case ignored) occurs anywhere in one of the pack's folder names.
    bool ContainsFolder(const std::string& text) const;
    // Appends the names below the folder (sub-folders included) that contain
    // the mask's text without its wildcards after the folder.
    void FindFiles(const std::string& folder, const std::string& mask,
                   std::vector<std::string>& out) const;
    // Closes the file and forgets the index.
    void Close();

private:
    void ReadIndex(std::uint32_t expectedLength);
    void CheckEntries(std::uint32_t packLength) const;
    const PackFileEntry* Find(const std::string& name) const;

    std::uint32_t startOffset;
    std::unique_ptr<FileBinary> file;
    std::map<std::string, PackFileEntry> entries;
    std::vector<std::string> names;
    std::vector<std::string> folders;
};

// Reads the trailer of a file that may carry an appended pack: its last bytes
// are the pack's length L (uint32) and "APC". True with the pack's start and
// length when there is such a trailer and L fits the file; false otherwise.
bool FindAppendedPack(const std::string& path, std::uint32_t& startOffset, std::uint32_t& length);

}  // namespace QuenzaEngine
