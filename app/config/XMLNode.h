#pragma once
// A handle to one node (an element, or the document itself) of an XMLParser
// document. An empty handle finds nothing and ignores writes. Names are
// matched without regard to case; the first match in document order wins.
#include <pugixml.hpp>

#include <string>

class XMLNode {
public:
    XMLNode() {}
    explicit XMLNode(pugi::xml_node node) : m_node(node) {}
    virtual ~XMLNode() {}

    bool IsEmpty() const { return !m_node; }
    pugi::xml_node GetNode() const { return m_node; }

    // First child element called name; an empty handle when there is none.
    XMLNode FindChild(const char* name) const;
    // FindChild, or a new empty element appended as the last child.
    XMLNode GetOrAppendChild(const char* name);
    // The value of the first attribute called name ("" when empty), or
    // nullptr when there is none.
    const char* GetAttributeValue(const char* name) const;
    // A present, non-empty value converted into value with
    // DigtalStringToValue of that type; otherwise value keeps what it holds.
    void ReadAttributeValue(const char* name, void* value, int type) const;

    // The value of the first attribute called name as text: the document
    // holds its text as UTF-8, whatever encoding its file is in. False, with
    // text left alone, when there is none.
    bool GetAttributeText(const char* name, std::wstring* text) const;

    // Sets the first attribute called name (keeping its spelling), or appends
    // a new one at the end. All return 1.
    int SetAttributeString(const char* name, const char* value);
    // Text (paths, names) goes in as UTF-8, which every encoding the
    // document is saved in can carry.
    int SetAttributeText(const char* name, const wchar_t* text);
    int SetAttributeInt(const char* name, long long value);       // "%lld"
    int SetAttributeHex(const char* name, unsigned int value);    // "0x%08x"
    int SetAttributeDouble(const char* name, double value);       // "%f"

private:
    pugi::xml_attribute FindAttribute(const char* name) const;
    pugi::xml_node m_node;
};
