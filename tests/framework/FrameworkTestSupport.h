#pragma once
// Helpers shared by the framework tests and the game's: a game folder and a
// save folder in a temporary folder served by a file manager, a small game
// profile and profile manager, and builders of the saved files' bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/FileManager.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"

namespace GameFramework::Testing {

using QuenzaEngine::TestSupport::Bytes;
using QuenzaEngine::TestSupport::FreshLog;
using QuenzaEngine::TestSupport::LogText;
using QuenzaEngine::TestSupport::ReadNative;
using QuenzaEngine::TestSupport::WriteNative;

// The magic and version the game's profiles and profile list use.
inline constexpr char kProfileMagic[] = "MBPRF";
inline constexpr int kProfileVersion = 108;
inline constexpr char kListMagic[] = "RKPMF";
inline constexpr int kListVersion = 100;

// A profile with the base's fields only.
class TestProfile : public ProfileBase {
public:
    TestProfile(const std::string& fileName, const std::string& folder)
        : ProfileBase(fileName, folder, kProfileMagic, kProfileVersion) {
        Load(fileName);
    }
    TestProfile(const std::wstring& name, const std::string& folder)
        : ProfileBase(name, folder, kProfileMagic, kProfileVersion) {
        Create(name);
    }
};

class TestProfileManager : public ProfileManagerBase {
public:
    explicit TestProfileManager(const std::string& folder, AudioManager* audio = nullptr)
        : ProfileManagerBase(audio, folder, kListMagic, kListVersion) {
        Load();
    }
    ProfileBase* LoadProfile(const std::string& fileName) override {
        return new TestProfile(fileName, GetFolder());
    }
    ProfileBase* NewProfile(const std::wstring& name) override {
        return new TestProfile(name, GetFolder());
    }
};

// A game folder ("game") served by a file manager and a save folder ("save").
class FrameworkFiles {
public:
    FrameworkFiles() {
        FreshLog();
        std::filesystem::create_directories(temp.Native("game/data"));
        std::filesystem::create_directories(temp.Native("save"));
        files.Emplace(temp.Path("game"), false, "data", 0);
    }
    FrameworkFiles(const FrameworkFiles&) = delete;
    FrameworkFiles& operator=(const FrameworkFiles&) = delete;

    // The save folder in the program's form.
    std::string SaveFolder() const { return temp.Path("save"); }
    // The native path of a name below the save folder.
    std::filesystem::path Saved(const std::string& name) const {
        return temp.Native("save/" + name);
    }
    // The native path of a name below the game folder.
    std::filesystem::path Game(const std::string& name) const {
        return temp.Native("game/" + name);
    }

private:
    QuenzaEngine::TestSupport::TempFolder temp;
    QuenzaEngine::TestSupport::ScopedService<QuenzaEngine::FileManager> files;
};

// The 13-byte versioned header for a body of the given size.
// Made at its final size: see "GCC 12's false warnings" in README.md.
inline Bytes Header(const std::string& magic, int version, std::size_t bodySize) {
    Bytes bytes(4 + magic.size() + 4);
    const auto put32 = [&bytes](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    put32(0, static_cast<std::uint32_t>(13 + bodySize));
    std::copy(magic.begin(), magic.end(), bytes.begin() + 4);
    put32(4 + magic.size(), static_cast<std::uint32_t>(version));
    return bytes;
}

// A body built field by field.
class BodyBytes {
public:
    BodyBytes& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    BodyBytes& F32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    BodyBytes& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // A narrow counted string: count byte (characters + 1), the characters, a zero byte.
    BodyBytes& String(const std::string& text) {
        bytes.push_back(static_cast<std::uint8_t>(text.size() + 1));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return *this;
    }
    BodyBytes& WString(const std::wstring& text) {
        bytes.push_back(static_cast<std::uint8_t>(text.size() + 1));
        for (wchar_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        return *this;
    }
    // The body behind its header.
    Bytes File(const std::string& magic, int version) const {
        Bytes file = Header(magic, version, bytes.size());
        file.insert(file.end(), bytes.begin(), bytes.end());
        return file;
    }

    Bytes bytes;
};

// The base body of a profile as a new profile of the name has it.
inline BodyBytes NewProfileBody(const std::wstring& name) {
    BodyBytes body;
    body.WString(name).U32(0).U32(3).U32(0).U32(0).U32(0).U32(0).U32(0).U8(0).U32(0).U32(0).U8(0);
    body.F32(1.0f).F32(1.0f);
    return body;
}

}  // namespace GameFramework::Testing
