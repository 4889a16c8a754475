#pragma once
// Reads the XML data files into trees of XMLNode: elements, attributes with
// quoted values, element text and comments; declarations ("<?...>") are
// skipped. Character and entity references stay in the text as written.
// Syntax errors are thrown as FileError "XML format error at line N: code K".

#include <string>

namespace QuenzaEngine {
class FileTextual;
}

namespace GameTools {

class XMLNode;

class XMLParser {
public:
    XMLParser() = default;
    virtual ~XMLParser() = default;

    // Parses the whole text of the open file. A non-null *root is the
    // document: the top-level elements become its children and text outside
    // them its value. A null *root receives the single top-level element,
    // which the caller then owns; after a syntax error it is null again.
    void Parse(XMLNode** root, QuenzaEngine::FileTextual& file);
    // Parses into the given document as above; with a null root the text is
    // only checked and the elements read are deleted.
    void Parse(XMLNode* root, QuenzaEngine::FileTextual& file);
    // Opens the file (relative to the game folder; from disk or a pack) and
    // parses it into *root as Parse does.
    void ParseFile(XMLNode** root, const std::string& fileName);
    // Opens the file and parses it into the given document as Parse does.
    void ParseFile(XMLNode* root, const std::string& fileName);
};

}  // namespace GameTools
