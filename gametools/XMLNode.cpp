/*
 * Keeps an element tree in which each node owns its attributes and children, with two views of
 * each list: a vector in document order and a hash index by name for look-ups. Linking goes
 * through AddChild and RemoveChild, which keep the parent pointer, the children vector and the
 * child index in step. A node's parent pointer decides whether RemoveChild deletes it, so code
 * that only detaches a node clears that pointer first. Failed look-ups build the node's path and
 * report it through the engine's message log at the level the caller's fail mode picks.
 */
#include "gametools/XMLNode.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"

namespace GameTools {

using namespace QuenzaEngine;

namespace {

// The quiet mode and any unlisted mode do nothing. Without a message manager, warnings and errors
// are dropped, but the fatal mode still throws FatalError, so a look-up asked to fail fatally
// never returns its null.
void Report(const std::string& text, int failMode) {
    MessageManager* log = MessageManager::GetInstance();
    switch (failMode) {
        case XMLFailWarning:
            if (log != nullptr) {
                log->LogWarning(text);
            }
            break;
        case XMLFailError:
            if (log != nullptr) {
                log->LogError(text);
            }
            break;
        case XMLFailFatal:
            if (log != nullptr) {
                log->LogFatalError(text);
            }
            throw FatalError(text);
        default:
            break;
    }
}

template <class T>
bool EraseOne(std::vector<T*>& list, const T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

}  // namespace

XMLAttribute::XMLAttribute(const std::string& name, const std::wstring& value)
    : name(name), value(value) {}

XMLNode::XMLNode() = default;

// The link is made by AddChild, so the new node is appended to both the parent's vector and its
// name index.
XMLNode::XMLNode(const std::string& name, XMLNode* parent) : name(name) {
    if (parent != nullptr) {
        parent->AddChild(this);
    }
}

XMLNode::XMLNode(const std::string& name, const std::string& value, XMLNode* parent) : name(name) {
    this->value.SetString(value);
    if (parent != nullptr) {
        parent->AddChild(this);
    }
}

// The descendants are deleted from a work list rather than by recursion, so
// that a document nested however deeply cannot exhaust the stack.
XMLNode::~XMLNode() {
    // The parent pointer is cleared before RemoveChild so that the parent only unlinks this node
    // instead of deleting it a second time.
    if (parent != nullptr) {
        XMLNode* from = parent;
        parent = nullptr;
        from->RemoveChild(this);
    }
    std::vector<XMLNode*> pending;
    DetachChildren(pending);
    for (XMLAttribute* attribute : attributes) {
        delete attribute;
    }
    attributes.clear();
    attributeIndex.clear();
    // Each popped node has already lost its parent pointer and its children, so its own destructor
    // neither calls back into a parent nor finds work left. For a chain root, a, b: a is popped, b
    // is queued, a is deleted, then b.
    while (!pending.empty()) {
        XMLNode* node = pending.back();
        pending.pop_back();
        node->DetachChildren(pending);
        delete node;
    }
}

void XMLNode::DetachChildren(std::vector<XMLNode*>& into) {
    for (XMLNode* child : children) {
        child->parent = nullptr;
        into.push_back(child);
    }
    children.clear();
    childIndex.clear();
}

XMLNode* XMLNode::AddChild(XMLNode* node) {
    if (node == nullptr) {
        return nullptr;
    }
    // A node coming from another parent, or from this one, is only unlinked there: clearing its
    // parent first keeps RemoveChild from deleting it. Re-adding a current child thus moves it to
    // the end.
    if (node->parent != nullptr) {
        XMLNode* from = node->parent;
        node->parent = nullptr;
        from->RemoveChild(node);
    }
    children.push_back(node);
    childIndex[node->name].push_back(node);
    node->parent = this;
    return node;
}

XMLNode* XMLNode::AddNewChild() {
    return new XMLNode("", "", this);
}

void XMLNode::RemoveChild(XMLNode* child) {
    // The child leaves the vector before it is deleted, so the destructor's own call back into
    // RemoveChild finds nothing and returns.
    if (child == nullptr || !EraseOne(children, child)) {
        return;
    }
    Unlink(child);
    // Callers that only detach, AddChild and the destructor, have cleared the parent pointer, so
    // for them the node survives.
    if (child->parent == this) {
        delete child;
    }
}

// The index entry is found under the name the child was added with; a child
// renamed since then is searched for in every entry.
void XMLNode::Unlink(XMLNode* child) {
    const auto entry = childIndex.find(child->name);
    if (entry != childIndex.end() && EraseOne(entry->second, child)) {
        if (entry->second.empty()) {
            childIndex.erase(entry);
        }
        return;
    }
    // Erasing an entry invalidates the iterator, which is why the loop returns at once.
    for (auto it = childIndex.begin(); it != childIndex.end(); ++it) {
        if (EraseOne(it->second, child)) {
            if (it->second.empty()) {
                childIndex.erase(it);
            }
            return;
        }
    }
}

XMLNode* XMLNode::GetChild(const std::string& name, int failMode) const {
    const auto entry = childIndex.find(name);
    if (entry != childIndex.end() && !entry->second.empty()) {
        return entry->second.front();
    }
    ReportMissingChild(name, failMode);
    return nullptr;
}

void XMLNode::GetChildren(std::vector<XMLNode*>& out) const {
    out = children;
}

void XMLNode::GetChildren(const std::string& name, std::vector<XMLNode*>& out) const {
    out.clear();
    const auto entry = childIndex.find(name);
    if (entry != childIndex.end()) {
        out = entry->second;
    }
}

XMLAttribute* XMLNode::FindAttribute(const std::string& name) const {
    const auto entry = attributeIndex.find(name);
    return entry == attributeIndex.end() ? nullptr : entry->second;
}

bool XMLNode::HasAttribute(const std::string& name) const {
    return FindAttribute(name) != nullptr;
}

XMLValue* XMLNode::GetAttribute(const std::string& name, int failMode) const {
    if (XMLAttribute* attribute = FindAttribute(name)) {
        return &attribute->value;
    }
    ReportMissingAttribute(name, failMode);
    return nullptr;
}

// An existing attribute keeps its place in document order and only receives the new wide value.
void XMLNode::SetAttribute(const std::string& name, const std::wstring& value) {
    if (XMLAttribute* attribute = FindAttribute(name)) {
        attribute->value.SetWString(value);
        return;
    }
    XMLAttribute* attribute = new XMLAttribute(name, value);
    attributes.push_back(attribute);
    attributeIndex[name] = attribute;
}

// The non-empty names from the outermost ancestor down to this node, each
// preceded by "/".
std::string XMLNode::PathText() const {
    // Example: a nameless root with child "a" and grandchild "b" gives "/a/b" for the grandchild;
    // the root adds nothing.
    std::vector<const std::string*> names;
    for (const XMLNode* node = this; node != nullptr; node = node->parent) {
        if (!node->name.empty()) {
            names.push_back(&node->name);
        }
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += "/" + **it;
    }
    return path;
}

// A missing "c" below that grandchild reads: Failed to find "/a/b/c" node.
void XMLNode::ReportMissingChild(const std::string& name, int failMode) const {
    Report("Failed to find \"" + PathText() + "/" + name + "\" node", failMode);
}

void XMLNode::ReportMissingAttribute(const std::string& name, int failMode) const {
    Report("Failed to find \"" + name + "\" attribute in \"" + PathText() + "\" node", failMode);
}

}  // namespace GameTools
