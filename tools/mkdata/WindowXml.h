#pragma once
// A small builder of window-description elements: a tag, its attributes in
// the order set and its child elements, written as indented XML.

#include <string>
#include <utility>
#include <vector>

namespace Tools {

class Element {
public:
    explicit Element(std::string tag) : tag(std::move(tag)) {}

    // Sets an attribute (replacing one of the same name).
    Element& Set(const std::string& name, const std::string& value);
    // Sets an attribute of two numbers ("x y").
    Element& Set(const std::string& name, float x, float y);
    Element& Set(const std::string& name, int value);
    // Sets position and size.
    Element& Box(float x, float y, float w, float h);
    Element& Add(Element child);

    const std::string& Tag() const { return tag; }
    // The attribute's value, or "" when not set.
    std::string Get(const std::string& name) const;
    const std::vector<Element>& Children() const { return children; }
    std::string Text(const std::string& indent = "") const;

private:
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Element> children;
};

// Controls by kind, named, with their box.
Element WindowControl(const std::string& name, float x, float y, float w, float h);
Element ButtonControl(const std::string& name, float x, float y, float w, float h);
// A text control showing the text expression in the font, centred.
Element TextControl(const std::string& name, float x, float y, float w, float h,
                    const std::string& text, const std::string& font);
// A control that takes everything from a template.
Element FromTemplate(const std::string& tag, const std::string& name, const std::string& tmpl);

}  // namespace Tools
