// Damaged high-score tables: the bytes as "high_scores.hsf" of the save
// folder, loaded; a score is added (which ranks, trims and saves) and the
// table must load again with the same entries.

#include <cstdio>
#include <cstdlib>

#include "FuzzFramework.h"
#include "engine/core/MessageManager.h"
#include "framework/HighScoresTable.h"

using GameFramework::HighScoresTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = FuzzSupport::SaveFolder();
    FuzzSupport::WriteGameFile("save/high_scores.hsf", data, size);
    {
        HighScoresTable table(5, folder);
        table.AddScore(L"Fuzz", 2, 700);
        const HighScoresTable again(5, folder);
        for (const int key : {0, 1, 2}) {
            const int count = table.GetEntryCount(key);
            bool same = again.GetEntryCount(key) == count;
            for (int n = 0; same && n < count; ++n) {
                same = again.GetEntry(key, n)->score == table.GetEntry(key, n)->score;
            }
            if (!same) {
                std::fprintf(stderr, "the saved table does not read back as it was\n");
                std::abort();
            }
        }
    }
    QuenzaEngine::MessageManager::GetInstance()->ClearLogRecords();
    return 0;
}
