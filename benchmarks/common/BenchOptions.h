#pragma once
// A benchmark program's own options, taken out of the command line before
// Google Benchmark reads the rest of it.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Benchmarks {

// The number given after `name` ("--iterations 3"), removed from argv with
// it; `fallback` when the option is not there. A value that is not a number
// above 0 ends the program with status 2.
inline double TakeOption(int& argc, char** argv, const char* name, double fallback) {
    double value = fallback;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        char* end = nullptr;
        value = i + 1 < argc ? std::strtod(argv[i + 1], &end) : 0.0;
        if (end == nullptr || *end != '\0' || !(value > 0.0)) {
            std::fprintf(stderr, "%s wants a number above 0\n", name);
            std::exit(2);
        }
        ++i;
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

}  // namespace Benchmarks
