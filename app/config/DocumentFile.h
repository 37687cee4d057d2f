#pragma once
// Putting a document in place of a file: written whole into a new file
// beside it, read back, and only then moved over the old one, so that a save
// that fails leaves the old file as it was.
#include "XMLParser.h"

#include <stddef.h>

#include <functional>

enum DocumentFileResult {
    DOCUMENT_FILE_WRITTEN,
    DOCUMENT_FILE_DOES_NOT_READ_BACK,   // written, but readsBack refused the bytes: not put in place
    DOCUMENT_FILE_WRITE_FAILED,         // could not be written or put in place
};

// Writes document into a new file in path's folder; once readsBack accepts
// the bytes that file holds, moves it over path. Otherwise the new file is
// removed and path is left as it was.
DocumentFileResult ReplaceFileWithDocument(const wchar_t* path, const XMLParser& document,
                                           const std::function<bool(const unsigned char*, size_t)>& readsBack);
