// "appConfig.xml" bytes, loaded as at start-up; every attribute of the root
// element and of its sections read as each kind of setting and, where it
// converts, written back with the writer of its kind; the document saved.
// When the bytes parsed, the saved text must parse too, with the same
// elements and attributes holding the same values. (Text inside elements, which the configuration
// never holds, gains indentation in mixed content: not compared.)
#include "FuzzDocument.h"
#include "ValueConvert.h"
#include "XMLParser.h"

#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// Reads one attribute as the owners read their keys and writes it back with
// the matching writer.
void ReadAndWrite(XMLNode& node, const char* name)
{
    const char* text = node.GetAttributeValue(name);
    if (!text || !*text)
        return;   // an absent or empty value keeps its default
    const int length = static_cast<int>(strlen(text));
    int flag = 0, signedValue = 0;
    unsigned int unsignedValue = 0;
    double real = 0;
    DigtalStringToValue(text, length, &flag, VALUE_TYPE_FLAG);
    if (DigtalStringToValue(text, length, &signedValue, VALUE_TYPE_INT32))
        node.SetAttributeInt(name, signedValue);
    else if (DigtalStringToValue(text, length, &unsignedValue, VALUE_TYPE_UINT32))
        node.SetAttributeHex(name, unsignedValue);
    else if (DigtalStringToValue(text, length, &real, VALUE_TYPE_DOUBLE))
        node.SetAttributeDouble(name, real);
}

void ReadAndWriteAll(XMLNode node)
{
    std::vector<std::string> names;
    for (pugi::xml_attribute a = node.GetNode().first_attribute(); a; a = a.next_attribute())
        names.push_back(a.name());
    for (const std::string& name : names)
        ReadAndWrite(node, name.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XMLParser document;
    // A damaged file is used as far as it was read and saved over; only a
    // file that parsed is held to keeping every setting.
    const bool parsed = document.LoadBuffer(data, size);
    XMLNode app = document.GetRoot().FindChild("AppConfig");
    if (app.IsEmpty())
        app = document.GetRoot().GetOrAppendChild("AppConfig");   // as start-up does
    ReadAndWriteAll(app);
    for (pugi::xml_node child = app.GetNode().first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            ReadAndWriteAll(XMLNode(child));
    app.SetAttributeInt("BaudRate", 115200);   // the main window stores it at close
    const std::string saved = SavedText(document);

    if (!parsed)
        return 0;
    XMLParser again;
    if (!again.LoadBuffer(saved.data(), saved.size()))
        abort();   // the saved file does not parse
    XMLNode appAgain = again.GetRoot().FindChild("AppConfig");
    if (appAgain.IsEmpty() || !SameElements(app.GetNode(), appAgain.GetNode()))
        abort();   // a setting written is lost or changed after the reload
    return 0;
}
