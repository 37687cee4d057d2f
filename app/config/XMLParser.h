#pragma once
// An XML document held in memory: loaded from a file with automatic encoding
// detection, saved with tab indentation and every attribute on a line of its
// own. It is written in the encoding it was read in (UTF-8, UTF-16 or UTF-32
// in either byte order, Latin-1), with a byte-order mark when the bytes read
// began with one; a new document is UTF-8 without one. A document its
// encoding cannot carry is written in UTF-8. Whatever the encoding, the
// declaration says it: a document without a declaration of its own gets
// "<?xml version="1.0"?>" for UTF-8 and one that names the encoding
// otherwise; a declaration of its own keeps what it says where that is true
// and is told the encoding where it is not.
#include "XMLNode.h"
#include <stdio.h>

#include <string>

class XMLParser {
public:
    XMLParser() {}
    virtual ~XMLParser() {}
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Replaces the document with the file's content. A file that cannot be
    // read leaves the document as it was; returns whether it was read.
    bool LoadFile(const wchar_t* path);
    // Parses a memory block (copied) and remembers its encoding; the caller
    // decides what a failed parse means.
    pugi::xml_parse_result LoadBuffer(const void* data, size_t size, unsigned int options = pugi::parse_default);
    // Empties the document; it is then a new UTF-8 one.
    void Reset();
    // The bytes of the document as a save writes them.
    std::string SaveToBytes() const;
    // Writes the document into an open stream; false on a stream error.
    bool Save(FILE* stream) const;
    // Opens path with "wb" and writes the document; false when it could not.
    bool SaveFile(const wchar_t* path) const;

    // The handle of the document node.
    XMLNode GetRoot() { return XMLNode(m_document); }
    pugi::xml_document& GetDocument() { return m_document; }

    pugi::xml_encoding GetEncoding() const { return m_encoding; }
    bool HasByteOrderMark() const { return m_bom; }

private:
    // The document in encoding, with its declaration naming it.
    std::string Write(pugi::xml_encoding encoding, bool bom) const;

    pugi::xml_document m_document;
    pugi::xml_encoding m_encoding = pugi::encoding_utf8;
    bool m_bom = false;
};

// The same elements with the same attributes (names and values), in the same
// order, all the way down; text, comments and declarations are not compared.
bool SameElementTree(pugi::xml_node a, pugi::xml_node b);
