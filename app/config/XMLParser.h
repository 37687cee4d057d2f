#pragma once
// An XML document held in memory: loaded from a file with automatic encoding
// detection, saved with tab indentation and every attribute on a line of its
// own, under a "<?xml version="1.0"?>" declaration without encoding.
#include "XMLNode.h"
#include <stdio.h>

class XMLParser {
public:
    XMLParser() {}
    virtual ~XMLParser() {}
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Replaces the document with the file's content. A file that cannot be
    // read leaves the document as it was; returns whether it was read.
    bool LoadFile(const wchar_t* path);
    // Parses a memory block (copied); the parse result is not an error.
    void LoadBuffer(const void* data, size_t size);
    // Writes the document into an open stream; false on a stream error.
    // encoding: the bytes' encoding (auto: UTF-8, the text as held in memory).
    bool Save(FILE* stream, pugi::xml_encoding encoding = pugi::encoding_auto) const;
    // Opens path with "wb" and writes the document; false when it could not.
    bool SaveFile(const wchar_t* path, pugi::xml_encoding encoding = pugi::encoding_auto) const;

    // The handle of the document node.
    XMLNode GetRoot() { return XMLNode(m_document); }
    pugi::xml_document& GetDocument() { return m_document; }

private:
    pugi::xml_document m_document;
};
