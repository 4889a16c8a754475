// mksmokedata: writes the smoke program's sample data into a folder.
//
//   mksmokedata DATA_FOLDER

#include <cstdio>

#include "programs/engine_smoke/SmokeData.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksmokedata DATA_FOLDER\n");
        return 2;
    }
    if (!Smoke::WriteSmokeData(argv[1])) {
        std::fprintf(stderr, "mksmokedata: cannot write into \"%s\"\n", argv[1]);
        return 1;
    }
    return 0;
}
