#include "ParamDocument.h"

namespace {

// Parsed as a fragment, so that text outside any element shows up as a node
// of its own: a parameter file holds none. A document of only a declaration
// or comments is well formed enough to receive a "RadarParam" element; one
// that yields no node at all from non-blank bytes is not XML.
bool IsWellFormed(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                  const unsigned char* data, size_t size)
{
    if (parsed.status != pugi::status_ok)
        return false;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            return false;
    const bool narrow = parsed.encoding == pugi::encoding_utf8 || parsed.encoding == pugi::encoding_latin1;
    bool blank = true;
    for (size_t i = 0; i < size; ++i) {
        if (narrow && data[i] == 0)
            return false;   // the parser would stop there and drop the rest
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r' && data[i] != '\n')
            blank = false;
    }
    return blank || document.first_child();
}

} // namespace

bool ParseParamDocument(const unsigned char* data, size_t size, XMLParser& document)
{
    // Declaration, comments and the like are kept so that a save writes them back.
    const unsigned int options =
        pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype |
        pugi::parse_fragment;
    const pugi::xml_parse_result parsed = document.LoadBuffer(data, size, options);
    if (!IsWellFormed(document.GetDocument(), parsed, data, size)) {
        document.Reset();
        return false;
    }
    return true;
}

bool ParamDocumentReadsBack(XMLParser& document, const unsigned char* saved, size_t size, XMLParser& again)
{
    return ParseParamDocument(saved, size, again) && !again.GetRoot().FindChild("RadarParam").IsEmpty() &&
           SameElementTree(document.GetDocument(), again.GetDocument());
}
