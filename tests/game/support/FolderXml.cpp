/*
 * Small XML text builders for the test folders. TextElement nests the parts of a slash-separated
 * key around one English text; DescriptionLine indents and ends a line unless IsLeftOut finds the
 * control's full name in the left-out list.
 */
#include "tests/game/support/FolderXml.h"

#include <algorithm>

namespace Mirabon::Testing {

std::string TextElement(const std::string& key, const std::string& text) {
    std::string open;
    std::string close;
    std::size_t start = 0;
    while (true) {
        // With no slash left, find gives npos and substr takes the rest, so "build/girl_build"
        // yields <build><girl_build> and </girl_build></build>.
        const std::size_t slash = key.find('/', start);
        const std::string part = key.substr(start, slash - start);
        open += "<" + part + ">";
        // Each closing tag is put in front of the earlier ones, so the tags close in reverse
        // order.
        close = "</" + part + ">" + close;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return "  " + open + "<en text=\"" + text + "\"/>" + close + "\n";
}

bool IsLeftOut(const std::vector<std::string>& leftOut, const std::string& fullName) {
    // The match is exact on the whole full name.
    return std::find(leftOut.begin(), leftOut.end(), fullName) != leftOut.end();
}

std::string DescriptionLine(const std::vector<std::string>& leftOut, const std::string& fullName,
                            const std::string& text, int indent) {
    if (IsLeftOut(leftOut, fullName)) {
        return std::string();
    }
    return std::string(static_cast<std::size_t>(indent), ' ') + text + "\n";
}

}  // namespace Mirabon::Testing
