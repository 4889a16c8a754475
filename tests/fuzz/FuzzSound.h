#pragma once
// A sound file read as a sound buffer reads it: opened, decoded to the end in
// chunks, rewound and read again in part, and closed.

#include <vector>

#include "FuzzSupport.h"
#include "engine/sound/SoundFileReader.h"

namespace FuzzSupport {

template <class Reader>
void ReadSound(const std::string& name, const std::uint8_t* data, std::size_t size) {
    FromDiskAndPack(name, data, size, [&] {
        Reader reader(name);
        reader.Open();
        std::vector<std::uint8_t> chunk(16384);
        // Enough rounds for any decoded length a small input may declare.
        for (int pass = 0; pass < 2; ++pass) {
            for (int round = 0; round < 256; ++round) {
                std::uint32_t got = 0;
                bool atEnd = false;
                reader.Read(chunk.data(), static_cast<std::uint32_t>(chunk.size()), got, atEnd);
                if (atEnd || got == 0) {
                    break;
                }
            }
            reader.Rewind();
        }
        reader.Close();
    });
}

}  // namespace FuzzSupport
