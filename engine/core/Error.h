#pragma once

#include <string>

namespace QuenzaEngine {

// A failure with a text; thrown by value, caught by reference.
class Error {
public:
    // Keeps a copy of the text.
    explicit Error(const std::string& text) : text(text) {}
    virtual ~Error() = default;
    Error(const Error&) = default;
    Error& operator=(const Error&) = default;

    // The text that describes the failure.
    const std::string& GetText() const { return text; }

private:
    std::string text;
};

// A file that cannot be opened, read or written, or whose contents are wrong.
class FileError : public Error {
public:
    explicit FileError(const std::string& text) : Error(text) {}
    ~FileError() override = default;
    FileError(const FileError&) = default;
    FileError& operator=(const FileError&) = default;
};

// Thrown only after a fatal error has been logged; ends the run.
class FatalError : public Error {
public:
    explicit FatalError(const std::string& text) : Error(text) {}
    ~FatalError() override = default;
    FatalError(const FatalError&) = default;
    FatalError& operator=(const FatalError&) = default;
};

}  // namespace QuenzaEngine
