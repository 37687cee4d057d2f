#pragma once
// Parsing the bytes of a parameter file: an XML document whose first
// top-level "RadarParam" element carries the parameter keys. Window-free.
#include "XMLParser.h"

#include <stddef.h>

// Parses data into document, keeping the declaration, comments, processing
// instructions and the document type, so that a save writes them back (in
// the encoding the document remembers from the bytes). Returns false,
// leaving the document empty, when the bytes are not well-formed XML (text
// outside any element counts as not well formed).
bool ParseParamDocument(const unsigned char* data, size_t size, XMLParser& document);

// Whether saved, the bytes document was saved as, parse again as a parameter
// file (into again) with a "RadarParam" element and the same elements and
// attributes as document. The parser takes a few malformed forms (a
// declaration holding "?>" in a value; code points no encoding can hold)
// that it writes back in another form: a file saved so is not put in place.
bool ParamDocumentReadsBack(XMLParser& document, const unsigned char* saved, size_t size, XMLParser& again);
