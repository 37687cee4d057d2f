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
    if (strcmp(a.name(), b.name()) != 0)
        return false;
    pugi::xml_attribute x = a.first_attribute(), y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute())
        if (strcmp(x.name(), y.name()) != 0 || strcmp(x.value(), y.value()) != 0)
            return false;
    if (x || y)
        return false;
    pugi::xml_node c = a.first_child(), d = b.first_child();
    for (;;) {
        while (c && c.type() != pugi::node_element)
            c = c.next_sibling();
        while (d && d.type() != pugi::node_element)
            d = d.next_sibling();
        if (!c || !d)
            return !c && !d;
        if (!SameElements(c, d))
            return false;
        c = c.next_sibling();
        d = d.next_sibling();
    }
}
