/*
 * Builds window-description trees in memory and prints them as XML. The control helpers start an
 * Element with a tag, a name and a box; callers then chain Set, Box and Add on it. Text walks the
 * finished tree recursively to produce the file's contents.
 */
#include "tools/mkdata/WindowXml.h"

#include <cstdio>

namespace Tools {

// Searches linearly by name. Replacing a value keeps the attribute in its first place, so the
// output lists attributes in the order their names were first set.
Element& Element::Set(const std::string& name, const std::string& value) {
    for (auto& attribute : attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return *this;
        }
    }
    attributes.emplace_back(name, value);
    return *this;
}

Element& Element::Set(const std::string& name, float x, float y) {
    char text[64];
    // %g drops trailing zeros, so (220, 48) gives "220 48" and (0.5, 4) gives "0.5 4". A 64-byte
    // buffer holds any two floats written this way.
    std::snprintf(text, sizeof text, "%g %g", x, y);
    return Set(name, std::string(text));
}

Element& Element::Set(const std::string& name, int value) {
    return Set(name, std::to_string(value));
}

Element& Element::Box(float x, float y, float w, float h) {
    return Set("position", x, y).Set("size", w, h);
}

Element& Element::Add(Element child) {
    children.push_back(std::move(child));
    return *this;
}

std::string Element::Get(const std::string& name) const {
    for (const auto& attribute : attributes) {
        if (attribute.first == name) {
            return attribute.second;
        }
    }
    // An attribute that was never set and one set to an empty string look the same to callers.
    return "";
}

std::string Element::Text(const std::string& indent) const {
    std::string text = indent + "<" + tag;
    for (const auto& [name, value] : attributes) {
        text += " " + name + "=\"" + value + "\"";
    }
    // A childless element is written self-closing. Children are indented two spaces deeper than
    // their parent.
    if (children.empty()) {
        return text + "/>\n";
    }
    text += ">\n";
    for (const Element& child : children) {
        text += child.Text(indent + "  ");
    }
    return text + indent + "</" + tag + ">\n";
}

Element WindowControl(const std::string& name, float x, float y, float w, float h) {
    // Set returns an Element&, so std::move is what turns the return into a move out of the
    // temporary instead of a copy.
    return std::move(Element("window").Set("name", name).Box(x, y, w, h));
}

Element ButtonControl(const std::string& name, float x, float y, float w, float h) {
    return std::move(Element("button").Set("name", name).Box(x, y, w, h));
}

Element TextControl(const std::string& name, float x, float y, float w, float h,
                    const std::string& text, const std::string& font) {
    return std::move(Element("text_label")
                         .Set("name", name)
                         .Box(x, y, w, h)
                         .Set("font", font)
                         .Set("text", text)
                         .Set("alignment_h", "center")
                         .Set("alignment_v", "center"));
}

Element FromTemplate(const std::string& tag, const std::string& name, const std::string& tmpl) {
    return std::move(Element(tag).Set("name", name).Set("template", tmpl));
}

}  // namespace Tools
