#pragma once
// One element of a parsed XML document: its name, its text, its attributes in
// document order and its child elements. A node owns its attributes and its
// children; deleting any node leaves the rest of its tree consistent.

#include <string>
#include <unordered_map>
#include <vector>

#include "gametools/XMLValue.h"

namespace GameTools {

// A name and its value, owned by the node that holds it.
struct XMLAttribute {
    // An attribute with the wide value.
    XMLAttribute(const std::string& name, const std::wstring& value);

    std::string name;
    XMLValue value;
};

// What a look-up reports when the child or attribute it asks for is missing.
enum XMLFailMode : int {
    XMLFailQuiet = 0,    // nothing
    XMLFailWarning = 1,  // a warning in the log
    XMLFailError = 2,    // an error in the log
    XMLFailFatal = 3,    // a fatal error: logged, then FatalError is thrown
};

class XMLNode {
public:
    // A nameless node without a parent (the root that readers hand the parser).
    XMLNode();
    // A node with the name, added as the last child of the parent when one is given.
    XMLNode(const std::string& name, XMLNode* parent);
    // As above, with the narrow text as its value.
    XMLNode(const std::string& name, const std::string& value, XMLNode* parent);
    // Leaves the parent's lists, then deletes the attributes and the children.
    virtual ~XMLNode();

    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;

    // Moves the node (from its parent, if any) to the end of this node's children.
    XMLNode* AddChild(XMLNode* node);
    // Adds a nameless child with an empty value and returns it.
    XMLNode* AddNewChild();
    // Takes the child out of this node's lists; deletes it while it still
    // names this node as its parent. Nothing for null or a stranger.
    void RemoveChild(XMLNode* child);
    // The first child with exactly this name; when there is none, reports it
    // as the fail mode says and returns null.
    XMLNode* GetChild(const std::string& name, int failMode) const;
    // Replaces the contents of out with every child, in document order.
    void GetChildren(std::vector<XMLNode*>& out) const;
    // Replaces the contents of out with the children of exactly this name.
    void GetChildren(const std::string& name, std::vector<XMLNode*>& out) const;
    // The attribute of exactly this name, or null; never reports.
    XMLAttribute* FindAttribute(const std::string& name) const;
    // Whether the node has an attribute of exactly this name.
    bool HasAttribute(const std::string& name) const;
    // The value of the attribute; when there is none, reports it as the fail
    // mode says and returns null.
    XMLValue* GetAttribute(const std::string& name, int failMode) const;
    // Sets the attribute's value, adding the attribute at the end when new.
    void SetAttribute(const std::string& name, const std::wstring& value);
    // Reports a missing child of this node as the fail mode says.
    void ReportMissingChild(const std::string& name, int failMode) const;
    // Reports a missing attribute of this node as the fail mode says.
    void ReportMissingAttribute(const std::string& name, int failMode) const;

private:
    std::string PathText() const;
    void Unlink(XMLNode* child);
    void DetachChildren(std::vector<XMLNode*>& into);

    // The data, in the order the node lays it out; readers use the public members.
public:
    std::string name;  // empty for a nameless root
    XMLValue value;    // the element's text

private:
    std::vector<XMLAttribute*> attributes;  // owned, in document order
    std::unordered_map<std::string, XMLAttribute*> attributeIndex;

public:
    std::vector<XMLNode*> children;  // owned, in document order

private:
    // Children by the name they had when added, each list in insertion order.
    std::unordered_map<std::string, std::vector<XMLNode*>> childIndex;

public:
    XMLNode* parent = nullptr;  // null for a root
};

}  // namespace GameTools
