/*
 * Evaluates the small path language over XMLNode trees by recursion: SelectXMLNodes splits off the
 * first path segment, reads its bracketed conditions with ParseXMLConditions, picks the matching
 * children and recurses on each with the rest of the path. The attribute and single-result forms
 * run the same selection and then keep the values present or the first result. Look-ups use the
 * quiet fail mode throughout, and attribute values are compared as narrow strings.
 */
#include "gametools/XMLQueries.h"

#include <algorithm>

#include "gametools/CharacterClasses.h"
#include "gametools/XMLNode.h"

namespace GameTools {

namespace {

bool IsGraphicByte(char ch) {
    return IsGraphicChar(static_cast<wchar_t>(static_cast<unsigned char>(ch)));
}

// Whether every condition names an attribute of the node with exactly that text.
bool Matches(const XMLNode* node, const std::vector<std::string>& names,
             const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        const XMLValue* value = node->GetAttribute(names[i], XMLFailQuiet);
        if (value == nullptr || value->GetString() != values[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Only the first segment is taken apart; each matching candidate receives the
// rest of the path. Absent characters count as lying beyond every position,
// which npos does.
void SelectXMLNodes(XMLNode* node, const std::string& path, std::vector<XMLNode*>& out) {
    if (node == nullptr) {
        return;
    }
    if (path.empty()) {
        out.push_back(node);
        return;
    }
    const std::size_t slash = path.find('/');
    const std::size_t open = path.find('[');
    const std::size_t close = path.find(']');
    // A '/' inside or at the brackets of the first segment, or a ']' with no '[' before it, makes
    // the path unreadable.
    if ((slash != std::string::npos && open <= slash && slash <= close) || open > close) {
        return;
    }
    std::vector<std::string> names;
    std::vector<std::string> values;
    // Example: in "faders/fader[name='x']" the '[' lies after the slash, so the first segment is
    // plain "faders"; for the rest, "fader[name='x']", open is 5 and close 14, giving the
    // conditions "name='x'" and the name "fader".
    if (open < slash) {
        const std::size_t end = close == std::string::npos ? path.size() : close;
        if (!ParseXMLConditions(path.substr(open + 1, end - open - 1), names, values)) {
            return;
        }
    }
    const std::string name = path.substr(0, std::min(open, slash));
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    // An empty segment, as from a leading or doubled "/", keeps the same node and goes on with the
    // rest.
    if (name.empty() && names.empty()) {
        SelectXMLNodes(node, rest, out);
        return;
    }
    std::vector<XMLNode*> candidates;
    // Conditions without a name test every child.
    if (name.empty()) {
        node->GetChildren(candidates);
    } else {
        node->GetChildren(name, candidates);
    }
    for (XMLNode* candidate : candidates) {
        if (Matches(candidate, names, values)) {
            SelectXMLNodes(candidate, rest, out);
        }
    }
}

void SelectXMLAttributes(XMLNode* node, const std::string& path, const std::string& attribute,
                         std::vector<XMLValue*>& out) {
    std::vector<XMLNode*> nodes;
    SelectXMLNodes(node, path, nodes);
    for (XMLNode* selected : nodes) {
        if (XMLValue* value = selected->GetAttribute(attribute, XMLFailQuiet)) {
            out.push_back(value);
        }
    }
}

XMLNode* SelectXMLNode(XMLNode* node, const std::string& path) {
    std::vector<XMLNode*> nodes;
    SelectXMLNodes(node, path, nodes);
    return nodes.empty() ? nullptr : nodes.front();
}

XMLValue* SelectXMLAttribute(XMLNode* node, const std::string& path, const std::string& attribute) {
    std::vector<XMLValue*> values;
    SelectXMLAttributes(node, path, attribute, values);
    return values.empty() ? nullptr : values.front();
}

bool ParseXMLConditions(const std::string& text, std::vector<std::string>& names,
                        std::vector<std::string>& values) {
    enum class State { Name, AfterEquals, Value };
    State state = State::Name;
    std::string name;
    std::string value;
    char quote = 0;
    for (const char ch : text) {
        // Blanks are kept only inside a quoted value; elsewhere they only separate.
        if (!IsGraphicByte(ch)) {
            if (state == State::Value) {
                value.push_back(ch);
            }
        } else if (state == State::Value) {
            if (ch == quote) {
                names.push_back(name);
                values.push_back(value);
                name.clear();
                value.clear();
                state = State::Name;
            } else {
                value.push_back(ch);
            }
        } else if (state == State::AfterEquals) {
            if (ch != '"' && ch != '\'') {
                return false;
            }
            quote = ch;
            state = State::Value;
        } else if (ch == '=') {
            if (name.empty()) {
                return false;
            }
            state = State::AfterEquals;
        } else if (ch == ',' || ch == ';') {
            if (!name.empty()) {
                return false;
            }
        } else {
            name.push_back(ch);
        }
    }
    // Example: "a='1'; b=\"2\"" appends a with 1 and b with 2 and succeeds; "a" alone, or "a='1"
    // with no closing quote, fails here.
    return state == State::Name && name.empty();
}

}  // namespace GameTools
