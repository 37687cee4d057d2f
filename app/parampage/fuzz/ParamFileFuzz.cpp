// A parameter file's bytes, loaded, read, written and saved the way the
// parameter page saves a file. When the saved document reads back as the
// same parameter file (the page replaces no file with one that does not),
// it must give back the values that were written, and saving it once more
// must keep every element and attribute.
#include "FuzzDocument.h"
#include "ParamDocument.h"
#include "ParamKeys.h"
#include "RadarParam.h"

#include <stdlib.h>
#include <string.h>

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
    if (!ParamDocumentReadsBack(document, reinterpret_cast<const unsigned char*>(saved.data()), saved.size(), again))
        return 0;   // the page keeps the old file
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
