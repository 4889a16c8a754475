#pragma once
// Finds nodes and attribute values in an XMLNode tree by a short path of
// "/"-separated node names, each optionally followed by conditions on
// attributes in brackets: "faders/fader[name='x']", "[name=\"t\"]". A path
// that cannot be read, or that matches nothing, selects nothing; nothing is
// ever reported.

#include <string>
#include <vector>

namespace GameTools {

class XMLNode;
class XMLValue;

// Appends every node the path selects from the node, in depth-first document
// order (an empty path selects the node itself).
void SelectXMLNodes(XMLNode* node, const std::string& path, std::vector<XMLNode*>& out);

// Appends the value of the attribute of every selected node that has it.
void SelectXMLAttributes(XMLNode* node, const std::string& path, const std::string& attribute,
                         std::vector<XMLValue*>& out);

// The first node the path selects, or null.
XMLNode* SelectXMLNode(XMLNode* node, const std::string& path);

// The attribute's value on the first selected node that has it, or null.
XMLValue* SelectXMLAttribute(XMLNode* node, const std::string& path, const std::string& attribute);

// Reads conditions of the form name='value' (or "value"), separated by ",",
// ";" or blanks, appending each name and value; false when the text cannot
// be read (conditions read before the fault stay appended).
bool ParseXMLConditions(const std::string& text, std::vector<std::string>& names,
                        std::vector<std::string>& values);

}  // namespace GameTools
