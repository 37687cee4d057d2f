// A parameter file's bytes, loaded, read, written and saved the way the
// parameter page saves a file. When the saved document reads back as the
// same parameter file (the page replaces no file with one that does not),
// it must give back the values that were written, and saving it once more
// must keep every element and attribute. A save refused for not reading
// back must really not: parsed here on its own, the saved bytes are no
// document, hold text outside the elements, lack "RadarParam" or differ in
// an element or attribute.
#include "FuzzDocument.h"
#include "ParamDocument.h"
#include "ParamKeys.h"
#include "RadarParam.h"

#include <stdlib.h>
#include <string.h>
#include <string>
#include <utility>
#include <vector>

namespace {

bool SameWrittenKeys(const tagRadarParam& a, const tagRadarParam& b)
{
    if (a.GateMax != b.GateMax || a.ObjectDisappearDelayTime != b.ObjectDisappearDelayTime)
        return false;
    // Thresholds are written with two decimals: compare what was written.
    XMLParser left, right;
    XMLNode l = left.GetRoot().GetOrAppendChild("RadarParam");
    XMLNode r = right.GetRoot().GetOrAppendChild("RadarParam");
    SaveParamKeys(l, &a);
    SaveParamKeys(r, &b);
    return SavedText(left) == SavedText(right);
}

// Element by element, attribute by attribute, all the way down.
bool SameTree(pugi::xml_node a, pugi::xml_node b)
{
    if (std::string(a.name()) != b.name())
        return false;
    std::vector<std::pair<std::string, std::string>> left, right;
    for (pugi::xml_attribute x : a.attributes())
        left.emplace_back(x.name(), x.value());
    for (pugi::xml_attribute y : b.attributes())
        right.emplace_back(y.name(), y.value());
    if (left != right)
        return false;
    std::vector<pugi::xml_node> l, r;
    for (pugi::xml_node c : a.children())
        if (c.type() == pugi::node_element)
            l.push_back(c);
    for (pugi::xml_node c : b.children())
        if (c.type() == pugi::node_element)
            r.push_back(c);
    if (l.size() != r.size())
        return false;
    for (size_t i = 0; i < l.size(); ++i)
        if (!SameTree(l[i], r[i]))
            return false;
    return true;
}

// Whether the saved bytes read back as the document, judged without the
// page's own parsing.
bool ReadsBack(XMLParser& document, const std::string& saved)
{
    pugi::xml_document back;
    const unsigned int options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                 pugi::parse_pi | pugi::parse_doctype | pugi::parse_fragment;
    if (back.load_buffer(saved.data(), saved.size(), options).status != pugi::status_ok)
        return false;
    for (pugi::xml_node child : back.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            return false;
    return back.child("RadarParam") && SameTree(document.GetDocument(), back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XMLParser document;
    if (!ParseParamDocument(data, size, document))
        return 0;   // not XML: the page leaves such a file alone
    tagRadarParam param;
    InitRadarParam(&param);
    LoadParamKeys(document.GetRoot().FindChild("RadarParam"), &param);
    XMLNode element = document.GetRoot().GetOrAppendChild("RadarParam");
    SaveParamKeys(element, &param);
    const std::string saved = SavedText(document);   // in the file's own encoding

    XMLParser again;
    if (!ParamDocumentReadsBack(document, reinterpret_cast<const unsigned char*>(saved.data()), saved.size(), again)) {
        if (ReadsBack(document, saved))
            abort();   // refused a save that reads back
        return 0;   // the page keeps the old file
    }
    tagRadarParam back;
    memset(&back, 0x5A, sizeof back);
    InitRadarParam(&back);
    back.GateMax = ~param.GateMax;
    back.ObjectDisappearDelayTime = ~param.ObjectDisappearDelayTime;
    const XMLNode found = again.GetRoot().FindChild("RadarParam");
    if (found.IsEmpty())
        abort();
    LoadParamKeys(found, &back);
    if (!SameWrittenKeys(param, back))
        abort();   // a value written is not the value read back

    // From the saved file on, every element and attribute stays.
    XMLNode elementAgain = again.GetRoot().GetOrAppendChild("RadarParam");
    SaveParamKeys(elementAgain, &param);
    const std::string savedAgain = SavedText(again);
    XMLParser third;
    if (!ParseParamDocument(reinterpret_cast<const unsigned char*>(savedAgain.data()), savedAgain.size(), third) ||
        !SameElements(again.GetDocument(), third.GetDocument()))
        abort();   // saving the saved file again changed it
    return 0;
}
