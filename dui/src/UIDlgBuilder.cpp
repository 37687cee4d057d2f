/*
 * Builds a control tree from XML layout text or from a file holding it. CreateFromFile reads the
 * whole file and hands it to CreateFromText, which takes size and font from an optional Window
 * element and passes the first real control element to BuildNode. That function recurses through
 * the elements, creating each control, setting its attributes and then adding its children. No
 * native windows are created here; that happens when the tree is initialised.
 */
#include "UIDlgBuilder.h"
#include "UIContainer.h"
#include "UIControlFactory.h"

#include <pugixml.hpp>
#include <vector>

namespace DuiLib {

namespace {
CControlUI* BuildNode(const pugi::xml_node& node, IDialogBuilderCallback* callback)
{
    const std::wstring cls = pugi::as_wide(node.name());
    CControlUI* control = CControlFactory::GetInstance()->CreateControl(cls.c_str());
    // The callback is asked only for names the factory does not know, so it cannot replace a
    // built-in class.
    if (!control && callback)
        control = callback->CreateControl(cls.c_str());
    // Returning here drops the element with its whole subtree, but the caller carries on with the
    // next sibling.
    if (!control) {
        OutputDebugStringW((L"Layout: no control class " + cls + L"\n").c_str());
        return nullptr;
    }
    for (pugi::xml_attribute attr : node.attributes())
        control->SetAttribute(pugi::as_wide(attr.name()).c_str(), pugi::as_wide(attr.value()).c_str());
    CContainerUI* container = dynamic_cast<CContainerUI*>(control);
    for (pugi::xml_node child : node.children()) {
        // Comments and text between elements are nodes too, and are passed over.
        if (child.type() != pugi::node_element)
            continue;
        CControlUI* sub = BuildNode(child, callback);
        if (!sub)
            continue;
        if (container)
            container->Add(sub);
        else
            delete sub;   // only containers hold children
    }
    return control;
}
}  // namespace

CControlUI* CDialogBuilder::CreateFromText(const char* text, size_t length, IDialogBuilderCallback* callback)
{
    // Reset first, so a builder used twice does not report the size or font of the earlier layout.
    m_szInit = SIZE{0, 0};
    m_sFontFace.Empty();
    m_nFontSize = 0;
    pugi::xml_document doc;
    if (!text || !doc.load_buffer(text, length, pugi::parse_default, pugi::encoding_auto))
        return nullptr;
    pugi::xml_node window = doc.document_element();
    if (!window)
        return nullptr;
    pugi::xml_node first = window;
    // Window is a wrapper and not a control. Any other document element is itself the root
    // control, and size and font then stay unset.
    if (_stricmp(window.name(), "Window") == 0) {
        RECT size = ParseRectAttribute(pugi::as_wide(window.attribute("size").value()).c_str());
        // The size has two numbers, which land in left and top: "300,200" gives cx 300 and cy 200.
        m_szInit = SIZE{size.left, size.top};
        m_sFontFace = pugi::as_wide(window.attribute("font").value());
        m_nFontSize = window.attribute("fontsize").as_int(0);
        first = pugi::xml_node();
        // Only the first child element becomes the root; later siblings are ignored.
        for (pugi::xml_node child : window.children())
            if (child.type() == pugi::node_element) {
                first = child;
                break;
            }
        if (!first)
            return nullptr;
    }
    return BuildNode(first, callback);
}

CControlUI* CDialogBuilder::CreateFromFile(LPCWSTR path, IDialogBuilderCallback* callback)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    std::vector<char> data;
    LARGE_INTEGER size;
    // Accepts 1 byte up to just under 64 MiB (67,108,864 bytes), which also keeps the later cast
    // to DWORD lossless.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (64 << 20);
    if (ok) {
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // A short read counts as failure, so a partly read layout is never parsed.
        ok = ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &read, nullptr) &&
             read == data.size();
    }
    CloseHandle(file);
    return ok ? CreateFromText(data.data(), data.size(), callback) : nullptr;
}

}  // namespace DuiLib
