/*
 * Parses XML text in a single character pass: a Scanner holds the element currently open, the
 * pending tag or text and the quote state, and builds XMLNode objects under that element each time
 * a '>' ends a tag. Outside a tag, characters become text for the open element; inside one they
 * collect into a tag string, which OpenElement walks a second time with a StartTag record to split
 * the name from the attributes. Scanner faults are thrown as short codes and turned by Parse into
 * FileError with the line number. The single-pointer overloads of Parse and ParseFile wrap the
 * pointer-to-pointer ones and delete what they read when no document is given.
 */
#include "gametools/XMLParser.h"

#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileTextual.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "gametools/CharacterClasses.h"
#include "gametools/XMLNode.h"

namespace GameTools {

using namespace QuenzaEngine;

namespace {

// A syntax error found by the scanner; the parser adds the line number.
struct SyntaxError {
    const char* code;
};

[[noreturn]] void Raise(const char* code) {
    throw SyntaxError{code};
}

bool IsQuote(wchar_t ch) {
    return ch == L'"' || ch == L'\'';
}

// What the start-tag analysis keeps while it walks one tag.
struct StartTag {
    std::wstring name;
    std::wstring attributeName;
    std::wstring attributeValue;
    wchar_t quote = 0;
    bool inAttributes = false;
    // expectName, afterEquals and inValue mark the steps of one attribute: its name, the part
    // after '=', and the quoted text; AddAttribute resets them together.
    bool expectName = false;
    bool afterEquals = false;
    bool inValue = false;
    bool selfClosing = false;
    // Created at the first blank after the name, or at the end of a tag that has none, so that
    // each attribute can be stored as soon as its value closes.
    XMLNode* element = nullptr;
    // A new element without a parent, held until the caller's root takes it.
    std::unique_ptr<XMLNode> orphan;
};

// One pass over the text, character by character, building the tree below
// the open element.
class Scanner {
public:
    // open starts at the given document, or at null when the first element read is to become the
    // root; a null open means text lies outside every element.
    explicit Scanner(XMLNode** root) : root(root), open(*root) {}

    // Scans the whole text; throws SyntaxError.
    void Run(const std::wstring& text);
    // The line of the character being handled (counted by LF from 1).
    unsigned Line() const { return line; }

private:
    void Outside(wchar_t ch);
    void Inside(const std::wstring& text, std::size_t& index);
    void SkipDeclaration(const std::wstring& text, std::size_t& index);
    void StoreText();
    void CloseElement();
    void OpenElement();
    void AnalyseGraphic(StartTag& parts, wchar_t ch, bool last);
    bool AnalyseBlank(StartTag& parts, wchar_t ch, XMLNode* parent);
    void AddAttribute(StartTag& parts);
    void CreateElement(StartTag& parts, XMLNode* parent);
    void FinishStartTag(StartTag& parts, XMLNode* parent);

    XMLNode** root;
    XMLNode* open;
    unsigned line = 1;
    bool inTag = false;
    bool endTag = false;
    // These follow quotes in the raw tag so that a '>' or '/' inside an attribute value does not
    // end it.
    bool inQuotes = false;
    wchar_t quote = 0;
    std::wstring tag;
    std::wstring text;
};

void Scanner::Run(const std::wstring& input) {
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == L'\n') {
            ++line;
        }
        if (inTag) {
            Inside(input, i);
        } else {
            Outside(input[i]);
        }
    }
    // A tag left unfinished at the end raises code 14; a text holding no element raises code 15.
    if (inTag || endTag) {
        Raise("code 14");
    }
    if (*root == nullptr) {
        Raise("code 15");
    }
}

void Scanner::Outside(wchar_t ch) {
    if (ch == L'<') {
        inTag = true;
        // With no open element but a root already read, the top-level element has been closed, so
        // any further tag raises code 12.
        if (open != nullptr) {
            StoreText();
        } else if (*root != nullptr) {
            Raise("code 12");
        }
    } else if (open != nullptr) {
        text.push_back(ch);
    } else if (IsGraphicChar(ch)) {
        Raise("code 13");
    }
}

// Text that is blank once its line breaks are removed stays in the buffer and
// is prefixed to the next piece; other text becomes the open element's value.
void Scanner::StoreText() {
    // Example: in <a> x <b/> the text " x " is stored whole, blanks kept, at the '<' of <b/>; a
    // text of only "\r\n  " waits in the buffer instead.
    if (!TrimmedW(RemovedAllW(text, L"\r\n")).empty()) {
        open->value.SetWString(text);
        text.clear();
    }
}

void Scanner::Inside(const std::wstring& input, std::size_t& index) {
    const wchar_t ch = input[index];
    // '/' marks an end tag only as the tag's first character and outside quotes; later ones stay
    // in the tag text for OpenElement.
    if (ch == L'/' && tag.empty() && !inQuotes) {
        if (open == nullptr) {
            Raise("code 0");
        }
        endTag = true;
    } else if (IsQuote(ch) && !tag.empty()) {
        // Only the kind of quote that opened closes it, so "it's" inside double quotes does not
        // end the value.
        if (!inQuotes) {
            inQuotes = true;
            quote = ch;
        } else if (ch == quote) {
            inQuotes = false;
        }
        tag.push_back(ch);
    } else if (inQuotes) {
        tag.push_back(ch);
    } else if (ch == L'?' && tag.empty()) {
        SkipDeclaration(input, index);
    } else if (ch == L'>') {
        if (tag.empty()) {
            Raise("code 1");
        }
        endTag ? CloseElement() : OpenElement();
    } else if (IsGraphicChar(ch) || !tag.empty()) {
        tag.push_back(ch);
    }
}

// Moves on to the next ">"; a declaration that is never closed leaves the
// scan inside a tag, which the end of the text reports.
void Scanner::SkipDeclaration(const std::wstring& input, std::size_t& index) {
    for (++index; index < input.size(); ++index) {
        if (input[index] == L'\n') {
            ++line;
        }
        if (input[index] == L'>') {
            inTag = false;
            endTag = false;
            return;
        }
    }
}

void Scanner::CloseElement() {
    if (open == nullptr) {
        Raise("code 0");
    }
    // Trailing blanks are trimmed, so "</a >" closes an element named "a"; the comparison uses the
    // narrow form of the name.
    if (TrimmedRight(WideToNarrow(tag)) != open->name) {
        Raise("code 2");
    }
    // After the top-level element closes with no document given, open becomes null.
    open = open->parent;
    tag.clear();
    inTag = false;
    endTag = false;
}

void Scanner::OpenElement() {
    // open is cleared so that CreateElement can set it; a comment puts the parent back, since
    // nothing was created.
    XMLNode* parent = open;
    open = nullptr;
    StartTag parts;
    bool comment = false;
    // Example: the tag "img src='a b' /" gives the name "img"; the blank after it creates the
    // element, "src" and "=" step through the attribute states, the blank inside the quotes is
    // kept, the closing quote stores src as "a b", and the final "/" marks it self-closing.
    for (std::size_t i = 0; i < tag.size() && !comment; ++i) {
        const wchar_t ch = tag[i];
        const bool graphic = IsGraphicChar(ch);
        if (parts.name.empty()) {
            if (graphic) {
                parts.name.push_back(ch);
            }
        } else if (graphic) {
            AnalyseGraphic(parts, ch, i + 1 == tag.size());
        } else {
            comment = !AnalyseBlank(parts, ch, parent);
        }
    }
    if (comment) {
        open = parent;  // the rest of a comment's tag is ignored
    } else {
        FinishStartTag(parts, parent);
    }
    tag.clear();
    text.clear();
    inTag = false;
}

void Scanner::AnalyseGraphic(StartTag& parts, wchar_t ch, bool last) {
    if (!parts.inAttributes) {
        // Before the first blank there are no attributes yet, so a '/' here, as in "a/", can only
        // mean a self-closing tag.
        if (ch == L'/') {
            parts.selfClosing = true;
        } else {
            parts.name.push_back(ch);
        }
    } else if (parts.expectName) {
        if (ch == L'=') {
            if (parts.attributeName.empty()) {
                Raise("code 4");
            }
            parts.expectName = false;
            parts.afterEquals = true;
        } else if (ch == L'/') {
            if (!parts.attributeName.empty()) {
                Raise("code 6");
            }
            if (!last) {
                Raise("code 5");
            }
            parts.selfClosing = true;
        } else {
            parts.attributeName.push_back(ch);
        }
    } else if (parts.inValue) {
        if (ch == parts.quote) {
            AddAttribute(parts);
        } else {
            parts.attributeValue.push_back(ch);
        }
    } else if (IsQuote(ch)) {
        parts.inValue = true;
        parts.quote = ch;
    } else {
        // After '=' only a quote may follow, blanks aside; anything else raises code 8.
        Raise("code 8");
    }
}

// False when the tag turns out to be a comment.
bool Scanner::AnalyseBlank(StartTag& parts, wchar_t ch, XMLNode* parent) {
    // Blanks between attributes and around '=' are ignored; only inside a quoted value are they
    // kept.
    if (parts.inAttributes) {
        if (parts.inValue) {
            parts.attributeValue.push_back(ch);
        }
        return true;
    }
    // A tag whose name is exactly "!--" when the first blank comes is handled as a comment.
    if (parts.name == L"!--") {
        return false;
    }
    parts.inAttributes = true;
    parts.expectName = true;
    CreateElement(parts, parent);
    return true;
}

void Scanner::AddAttribute(StartTag& parts) {
    const std::string name = WideToNarrow(parts.attributeName);
    // A name repeated within one tag raises code 7 instead of replacing the first value.
    if (parts.element->HasAttribute(name)) {
        Raise("code 7");
    }
    parts.element->SetAttribute(name, parts.attributeValue);
    parts.attributeName.clear();
    parts.attributeValue.clear();
    parts.afterEquals = false;
    parts.inValue = false;
    parts.expectName = true;
}

void Scanner::CreateElement(StartTag& parts, XMLNode* parent) {
    parts.element = new XMLNode(WideToNarrow(parts.name), parent);
    // A new element without a parent has no other owner yet; orphan deletes it if a syntax error
    // unwinds the stack before FinishStartTag hands it to the root.
    if (parent == nullptr) {
        parts.orphan.reset(parts.element);
    }
    open = parts.element;
}

void Scanner::FinishStartTag(StartTag& parts, XMLNode* parent) {
    if (parts.name.empty()) {
        Raise("code 9");
    }
    // A pending attribute name without '=' raises code 10; an '=' not followed by a closed quoted
    // value raises code 11.
    if (parts.expectName && !parts.attributeName.empty()) {
        Raise("code 10");
    }
    if (parts.afterEquals) {
        Raise("code 11");
    }
    if (parts.element == nullptr) {
        CreateElement(parts, parent);
    }
    // The first element finished while no root exists becomes the root, and releasing orphan
    // passes its ownership to *root.
    if (*root == nullptr) {
        *root = parts.element;
    }
    if (*root == parts.element) {
        parts.orphan.release();
    }
    // A self-closing element is never left open: its parent becomes the open element again.
    if (parts.selfClosing) {
        open = parts.element->parent;
        endTag = false;
    }
}

}  // namespace

void XMLParser::Parse(XMLNode** root, FileTextual& file) {
    // A null pointer-to-pointer means no document: the other overload reads into a local pointer
    // and deletes the result.
    if (root == nullptr) {
        Parse(static_cast<XMLNode*>(nullptr), file);
        return;
    }
    std::wstring text;
    file.ReadAll(text, false);
    // Only a tree the parser created is deleted on failure; a given document keeps what was added
    // to it before the error.
    const bool rootGiven = *root != nullptr;
    Scanner scanner(root);
    try {
        scanner.Run(text);
    } catch (const SyntaxError& error) {
        if (!rootGiven) {
            delete *root;
            *root = nullptr;
        }
        throw FileError("XML format error at line " + UnsignedToString(scanner.Line()) + ": " +
                        error.code);
    } catch (...) {
        if (!rootGiven) {
            delete *root;
            *root = nullptr;
        }
        throw;
    }
}

// Without a document the tree read has no owner, so it is deleted here.
void XMLParser::Parse(XMLNode* root, FileTextual& file) {
    XMLNode* document = root;
    Parse(&document, file);
    if (root == nullptr) {
        delete document;
    }
}

void XMLParser::ParseFile(XMLNode** root, const std::string& fileName) {
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr) {
        throw FileError("Failed to open " + QuotePath(fileName) + " file");
    }
    // The unique_ptr deletes the file object once parsing ends, also when Parse throws.
    std::unique_ptr<FileTextual> file(files->OpenFileTextual(fileName, 0, TextEncodingAnsi));
    Parse(root, *file);
}

void XMLParser::ParseFile(XMLNode* root, const std::string& fileName) {
    XMLNode* document = root;
    ParseFile(&document, fileName);
    if (root == nullptr) {
        delete document;
    }
}

}  // namespace GameTools
