#include "XMLNode.h"

#include "ValueConvert.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// Formats into a buffer sized for the result, so that a value of any size
// (a hand-edited 1e300 written back with "%f") is never cut or overrun.
std::string FormatNumber(const char* format, ...)
{
    va_list args, probe;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it works on a copy and args is still unread
    // for the pass that writes.
    va_copy(probe, args);
    int length = vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    std::string text;
    if (length > 0) {
        // vsnprintf needs room for its terminator, which the second resize drops again: "-1"
        // measures 2, is written into 3 and cut back to 2.
        text.resize(static_cast<size_t>(length) + 1);
        vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

} // namespace

XMLNode XMLNode::FindChild(const char* name) const
{
    if (!m_node || !name)
        return XMLNode();
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && _stricmp(child.name(), name) == 0)
            return XMLNode(child);
    return XMLNode();
}

XMLNode XMLNode::GetOrAppendChild(const char* name)
{
    XMLNode found = FindChild(name);
    if (!found.IsEmpty() || !m_node || !name)
        return found;
    // Other node types, such as text or comments, cannot hold children, so they give an empty
    // handle.
    if (m_node.type() != pugi::node_document && m_node.type() != pugi::node_element)
        return XMLNode();
    return XMLNode(m_node.append_child(name));
}

pugi::xml_attribute XMLNode::FindAttribute(const char* name) const
{
    if (!m_node || !name)
        return pugi::xml_attribute();
    for (pugi::xml_attribute a = m_node.first_attribute(); a; a = a.next_attribute())
        if (_stricmp(a.name(), name) == 0)
            return a;
    return pugi::xml_attribute();
}

const char* XMLNode::GetAttributeValue(const char* name) const
{
    pugi::xml_attribute a = FindAttribute(name);
    return a ? a.value() : nullptr;
}

int XMLNode::SetAttributeString(const char* name, const char* value)
{
    if (!m_node || !name)
        return 1;
    pugi::xml_attribute a = FindAttribute(name);
    // Only an element can gain an attribute; on the document node a stays empty and the write is
    // dropped.
    if (!a && m_node.type() == pugi::node_element)
        a = m_node.append_attribute(name);
    if (a)
        a.set_value(value ? value : "");
    return 1;
}

bool XMLNode::GetAttributeText(const char* name, std::wstring* text) const
{
    const char* value = GetAttributeValue(name);
    if (!value)
        return false;
    *text = pugi::as_wide(value);
    return true;
}

int XMLNode::SetAttributeText(const char* name, const wchar_t* text)
{
    return SetAttributeString(name, pugi::as_utf8(text ? text : L"").c_str());
}

int XMLNode::SetAttributeInt(const char* name, long long value)
{
    return SetAttributeString(name, FormatNumber("%lld", value).c_str());
}

int XMLNode::SetAttributeHex(const char* name, unsigned int value)
{
    return SetAttributeString(name, FormatNumber("0x%08x", value).c_str());
}

int XMLNode::SetAttributeDouble(const char* name, double value)
{
    return SetAttributeString(name, FormatNumber("%f", value).c_str());
}

void XMLNode::ReadAttributeValue(const char* name, void* value, int type) const
{
    const char* text = GetAttributeValue(name);
    if (text && *text)
        DigtalStringToValue(text, static_cast<int>(strlen(text)), value, type);
}
