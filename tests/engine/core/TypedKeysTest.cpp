// The keys waiting to be handed on: one a frame in the order typed, a key and
// its character as one, nothing kept for a later reader, and a full queue.

#include "engine/core/TypedKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace QuenzaEngine {
namespace {

constexpr std::uint16_t kBackspace = 8;
constexpr std::uint16_t kShift = 16;

using Typed = std::pair<std::uint16_t, bool>;

// Every waiting key, one a frame, each taken by two readers.
std::vector<Typed> TakeAll(TypedKeys& keys) {
    std::vector<Typed> taken;
    while (keys.IsPending()) {
        const TypedKeys::Key first = keys.Current();
        keys.MarkTaken();
        EXPECT_EQ(keys.Current().code, first.code);  // the second reader sees the same key
        keys.MarkTaken();
        taken.emplace_back(first.code, first.isCharacter);
        keys.EndFrame();
    }
    return taken;
}

TEST(TypedKeysTest, KeysTypedBetweenTwoFramesComeOneAFrameInOrder) {
    TypedKeys keys;
    keys.KeyDown('A');
    keys.Character('a');
    keys.KeyDown(kBackspace);  // types a control character, not kept
    keys.EndKeyDown();
    keys.Character('+');  // a character with no key of its own
    keys.KeyDown(kShift);
    keys.KeyDown('B');
    keys.Character('B');
    keys.Character(0xE9);
    keys.Character(0xD83D);  // one character beyond the first plane
    keys.Character(0xDE00);
    keys.Character(0xDE00);  // a lone second unit
    EXPECT_EQ(TakeAll(keys), (std::vector<Typed>{{'a', true},
                                                 {kBackspace, false},
                                                 {'+', true},
                                                 {kShift, false},
                                                 {'B', true},
                                                 {0xE9, true},
                                                 {0xDE00, true},
                                                 {0xDE00, true}}));

    // A key handed on before its character arrives leaves the character a
    // key of its own.
    keys.KeyDown('C');
    keys.MarkTaken();
    keys.EndFrame();
    keys.Character('c');
    EXPECT_EQ(TakeAll(keys), (std::vector<Typed>{{'c', true}}));
}

TEST(TypedKeysTest, AKeyNoReaderTakesIsForgottenWithTheKeysBehindIt) {
    TypedKeys keys;
    keys.Character('a');
    keys.Character('b');
    keys.Character('c');
    keys.MarkTaken();
    keys.EndFrame();
    ASSERT_TRUE(keys.IsPending());
    keys.EndFrame();  // nobody took 'b'
    EXPECT_FALSE(keys.IsPending());

    keys.Character('c');
    keys.Character('d');
    keys.Clear();
    EXPECT_FALSE(keys.IsPending());
    keys.Character('e');
    EXPECT_EQ(TakeAll(keys), (std::vector<Typed>{{'e', true}}));
}

TEST(TypedKeysTest, AFullQueueDropsTheKeysTypedAfter) {
    TypedKeys keys;
    std::vector<Typed> expected;
    for (std::size_t i = 0; i + 1 < TypedKeys::kCapacity; ++i) {
        const auto code = static_cast<std::uint16_t>('a' + i % 26);
        keys.Character(code);
        expected.emplace_back(code, true);
    }
    keys.KeyDown(kBackspace);  // the last place
    expected.emplace_back(kBackspace, false);
    keys.KeyDown('X');  // dropped, and with it the character it types
    keys.Character('x');
    keys.Character('y');
    EXPECT_EQ(TakeAll(keys), expected);
}

}  // namespace
}  // namespace QuenzaEngine
