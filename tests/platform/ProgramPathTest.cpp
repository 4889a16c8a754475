/*
 * Tests GetModuleFileNameA on Linux. With a null module it writes the running program's path, as
 * /proc/self/exe names it, with slashes turned into backslashes. A path that does not fit is cut
 * to size - 1 characters plus a terminating null, and the buffer size is returned. An unknown
 * module or a zero-size buffer returns 0 and leaves the buffer unchanged.
 */
#include "platform/ProgramPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string ExpectedPath() {
    std::string path = std::filesystem::read_symlink("/proc/self/exe").string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

TEST(ProgramPathTest, GivesTheProgramFileWithBackslashes) {
    const std::string expected = ExpectedPath();
    // The 'x' fill shows whether the terminating null was written.
    std::vector<char> buffer(expected.size() + 16, 'x');
    const DWORD length =
        GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(std::string(buffer.data()), expected);
    EXPECT_EQ(expected.front(), '\\');
}

TEST(ProgramPathTest, CutsAPathThatDoesNotFitAndReturnsTheBufferSize) {
    const std::string expected = ExpectedPath();
    for (std::size_t size : {std::size_t{1}, std::size_t{5}, expected.size()}) {
        std::vector<char> buffer(size + 1, 'x');
        // A buffer of size 5 receives the first 4 characters and a null and returns 5; size 1
        // receives "".
        EXPECT_EQ(GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(size)), size);
        EXPECT_EQ(std::string(buffer.data()), expected.substr(0, size - 1)) << size;
        EXPECT_EQ(buffer[size], 'x') << "wrote past the buffer";
    }
    // One more byte than the path is enough, so the path's length is returned rather than the
    // buffer size.
    std::vector<char> exact(expected.size() + 1);
    EXPECT_EQ(GetModuleFileNameA(nullptr, exact.data(), static_cast<DWORD>(exact.size())),
              expected.size());
    EXPECT_EQ(std::string(exact.data()), expected);
}

TEST(ProgramPathTest, OnlyTheProgramModuleIsKnown) {
    char buffer[16] = "unchanged";
    // Any module handle other than null is unknown.
    EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(buffer), buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
    EXPECT_EQ(std::string(buffer), "unchanged");
}

}  // namespace
