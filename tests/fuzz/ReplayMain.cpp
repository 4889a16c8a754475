// The entry of a harness outside libFuzzer: feeds it every file named on the
// command line (folders are walked, in name order), so that the seeds and the
// damaged files found before are read again by every test run. An allocation
// beyond a few hundred megabytes ends the run, as it would end a fuzzing run.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

constexpr std::size_t kAllocationLimit = std::size_t{256} << 20;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

// AddressSanitizer keeps its own allocator and is given the same limit by
// the test's environment (max_allocation_size_mb).
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    if (size > kAllocationLimit) {
        std::fprintf(stderr, "allocation of %zu bytes is beyond the limit\n", size);
        std::abort();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#endif

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named = argv[i];
        if (std::filesystem::is_directory(named)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(named)) {
                if (entry.is_regular_file()) {
                    inputs.push_back(entry.path());
                }
            }
        } else if (std::filesystem::is_regular_file(named)) {
            inputs.push_back(named);
        } else {
            std::cerr << "no such file or folder: " << named << "\n";
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::cerr << "nothing to replay\n";
        return 2;
    }
    for (const auto& input : inputs) {
        const std::vector<std::uint8_t> bytes = ReadBytes(input);
        std::cout << "replaying " << input.string() << " (" << bytes.size() << " bytes)"
                  << std::endl;
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::cout << inputs.size() << " inputs replayed" << std::endl;
    return 0;
}
