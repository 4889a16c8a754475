// Damaged XML files and path queries: the first line of the input is a path
// (with conditions) asked of the document that the rest of the input holds.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
#include "gametools/XMLQueries.h"

using namespace GameTools;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto split = FuzzSupport::SplitFirstLine(data, size);
    const std::string& path = split.first;
    const FuzzSupport::Bytes& document = split.second;
    FuzzSupport::FromDiskAndPack("document.xml", document.data(), document.size(), [&] {
        XMLParser parser;
        XMLNode root;
        parser.ParseFile(&root, "data\\document.xml");
        std::vector<XMLNode*> nodes;
        SelectXMLNodes(&root, path, nodes);
        std::vector<XMLValue*> values;
        SelectXMLAttributes(&root, path, "name", values);
        SelectXMLNode(&root, path);
        SelectXMLAttribute(&root, path, "id");
        std::vector<std::string> names;
        std::vector<std::string> wanted;
        ParseXMLConditions(path, names, wanted);
    });
    return 0;
}
