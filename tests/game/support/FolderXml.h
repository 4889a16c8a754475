#pragma once
// Pieces of the XML files that the test folders write: a text of a texts
// file, and the window-description lines a test may leave out.

#include <string>
#include <vector>

#include "tests/game/support/CafeFolder.h"

namespace Mirabon::Testing {

// Balloons are dark, so that the fonts' white text reads on them.
inline constexpr Rgb kBalloonColour{50, 60, 100};

// The text of the key as one line of a texts file: "a/b" becomes
// <a><b><en text="..."/></b></a>.
std::string TextElement(const std::string& key, const std::string& text);

// The description line, indented and ended, or nothing when the control's
// full name is one of those left out.
std::string DescriptionLine(const std::vector<std::string>& leftOut, const std::string& fullName,
                            const std::string& text, int indent);
// Whether the full name is one of those left out.
bool IsLeftOut(const std::vector<std::string>& leftOut, const std::string& fullName);

}  // namespace Mirabon::Testing
