#pragma once
// Saving a document into memory the way it is saved into a file.
#include "XMLParser.h"

#include <stdio.h>
#include <stdlib.h>
#include <string>

inline std::string SavedText(const XMLParser& document, pugi::xml_encoding encoding = pugi::encoding_auto)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream || !document.Save(stream, encoding))
        abort();
    fclose(stream);
    std::string saved(text, size);
    free(text);
    return saved;
}
