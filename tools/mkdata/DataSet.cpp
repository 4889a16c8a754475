/*
 * Holds the data set's files in memory. Every adder goes through Add, which checks the path and
 * refuses duplicates. The packed adders choose the pack from the path's first folder.
 */
#include "tools/mkdata/DataSet.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Tools {

namespace {

// "ui\a.png" passes, while "UI\a.png", "ui/a.png", "a\..\b", "\a" and "a\" throw. Passing isupper
// an unsigned char keeps bytes above 127 valid.
void CheckPath(const std::string& path) {
    const bool lowerCase = std::none_of(path.begin(), path.end(),
                                        [](unsigned char c) { return std::isupper(c) != 0; });
    if (path.empty() || !lowerCase || path.find('/') != std::string::npos ||
        path.find("..") != std::string::npos || path.front() == '\\' || path.back() == '\\') {
        throw std::runtime_error("bad data path \"" + path + "\"");
    }
}

}  // namespace

// Only these exact, case-sensitive prefixes count; "ui" without a backslash goes to Pack1.
DataPlace PackOf(const std::string& path) {
    if (path.starts_with("ui\\")) {
        return DataPlace::Pack0;
    }
    if (path.starts_with("audio\\")) {
        return DataPlace::Pack2;
    }
    return DataPlace::Pack1;
}

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void DataSet::AddPacked(const std::string& path, const std::string& kind, const std::string& reader,
                        std::vector<std::uint8_t> bytes) {
    Add(DataFile{path, kind, reader, PackOf(path), std::move(bytes)});
}

void DataSet::AddPacked(const std::string& path, const std::string& kind, const std::string& reader,
                        std::string_view text) {
    AddPacked(path, kind, reader, BytesOf(text));
}

void DataSet::AddLoose(DataPlace place, const std::string& path, const std::string& kind,
                       const std::string& reader, std::string_view text) {
    Add(DataFile{path, kind, reader, place, BytesOf(text)});
}

void DataSet::Add(DataFile file) {
    CheckPath(file.path);
    // A failed check or a duplicate throws before anything is stored, so files and paths keep the
    // same entries.
    if (!paths.insert(file.path).second) {
        throw std::runtime_error("the data path \"" + file.path + "\" is written twice");
    }
    files.push_back(std::move(file));
}

bool DataSet::Has(const std::string& path) const {
    return paths.count(path) != 0;
}

}  // namespace Tools
