#include "GdiHandleHoard.h"

namespace {
const std::size_t kCap = 200000;
}

CGdiHandleHoard::CGdiHandleHoard()
{
    LOGFONTW lf = {};
    lf.lfHeight = -10;
    while (m_fonts.size() < kCap) {
        HFONT font = ::CreateFontIndirectW(&lf);
        if (!font) {
            m_full = true;
            break;
        }
        m_fonts.push_back(font);
    }
}

CGdiHandleHoard::~CGdiHandleHoard() { ReleaseAll(); }

void CGdiHandleHoard::Give(std::size_t count)
{
    for (; count > 0 && !m_fonts.empty(); --count) {
        ::DeleteObject(m_fonts.back());
        m_fonts.pop_back();
    }
}

void CGdiHandleHoard::ReleaseAll() { Give(m_fonts.size()); }
