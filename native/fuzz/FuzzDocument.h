#pragma once
// Saving a document into memory the way it is saved into a file.
#include "XMLParser.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

inline std::string SavedText(const XMLParser& document)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream || !document.Save(stream))
        abort();
    fclose(stream);
    std::string saved(text, size);
    free(text);
    return saved;
}

// The same elements with the same attributes, in the same order, all the way down.
inline bool SameElements(pugi::xml_node a, pugi::xml_node b)
{
    return SameElementTree(a, b);
}
