/*
 * Checks how the caption font is chosen and how colours are converted. The fixture supplies a
 * hidden static window and a memory DC. A test puts a font on one of them, calls CreateCaptionFont
 * and compares family names, since the result is a GDI+ font and the source a GDI font. Installed
 * fonts vary, so expected names are looked up at run time.
 */
#include "SkinCaption.h"

#include "ButtonTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name of the family GDI+ finds for face (the font GDI picks for it;
// under Wine a replaced face such as "黑体" resolves to the font installed for
// it). Empty when there is none.
std::wstring FamilyNamed(const wchar_t* face)
{
    Gdiplus::FontFamily family(face);
    wchar_t name[LF_FACESIZE] = L"";
    if (family.GetLastStatus() != Gdiplus::Ok || family.GetFamilyName(name) != Gdiplus::Ok)
        return std::wstring();
    return name;
}

// The face GDI uses for font on dc.
std::wstring FaceOnDc(HDC dc, HFONT font)
{
    HGDIOBJ old = ::SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = L"";
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    ::SelectObject(dc, old);
    return face;
}

std::wstring FamilyOf(const Gdiplus::Font& font)
{
    Gdiplus::FontFamily family;
    font.GetFamily(&family);
    wchar_t name[LF_FACESIZE] = L"";
    family.GetFamilyName(name);
    return name;
}

class SkinCaptionTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = ::CreateWindowExW(0, L"Static", L"x", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
        m_dc = ::CreateCompatibleDC(nullptr);
        ASSERT_TRUE(m_window && m_dc);
    }
    void TearDown() override
    {
        ::DeleteDC(m_dc);
        ::DestroyWindow(m_window);
    }
    HWND m_window = nullptr;
    HDC m_dc = nullptr;
};

TEST_F(SkinCaptionTest, CaptionFontKeepsAFaceOutsideTheAnsiCodePage)
{
    // Set when a character of the face name has no exact match in the ANSI code page. If none is
    // lost, a detour through narrow text would go unnoticed and the test would prove nothing.
    BOOL lost = FALSE;
    char narrow[16];
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, kSkinFontFace, -1, narrow, sizeof(narrow), nullptr, &lost);
    if (!lost)
        GTEST_SKIP() << "the ANSI code page " << ::GetACP() << " holds the skin face";

    const std::wstring expected = FamilyNamed(kSkinFontFace);
    if (expected.empty())
        GTEST_SKIP() << "no font is installed for the skin face";

    CFont skinFont;
    ASSERT_TRUE(CreateSkinFont(skinFont, 12));
    ::SendMessageW(m_window, WM_SETFONT, (WPARAM)(HFONT)skinFont, FALSE);
    // WM_SETFONT passes just a handle, so skinFont has to be alive while the caption font is made
    // from it.
    std::unique_ptr<Gdiplus::Font> font(CreateCaptionFont(m_dc, m_window));
    ASSERT_TRUE(font);
    EXPECT_EQ(FamilyOf(*font), expected);
}

TEST_F(SkinCaptionTest, WithoutAWindowFontTheDcFontServes)
{
    HFONT dcFont = ::CreateFontW(-20, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    HGDIOBJ old = ::SelectObject(m_dc, dcFont);
    std::unique_ptr<Gdiplus::Font> font(CreateCaptionFont(m_dc, m_window));
    ASSERT_TRUE(font);
    // Compared with the face GDI really selected, because Tahoma may be missing and replaced by
    // another font.
    EXPECT_EQ(FamilyOf(*font), FaceOnDc(m_dc, dcFont));
    ::SelectObject(m_dc, old);
    ::DeleteObject(dcFont);
}

TEST(SkinColors, GdiTakesTheLowBytesGdiplusGetsOpaqueArgb)
{
    // A COLORREF holds red in its low byte and ARGB holds blue there, so 0x2A moves from the low
    // end to the red place. The top byte of the input is ignored: 0x00FFFFFF still becomes opaque
    // 0xFFFFFFFF.
    const struct {
        DWORD color;
        COLORREF gdi;
        Gdiplus::ARGB argb;
    } cases[] = {
        {0xFF3C322A, RGB(0x2A, 0x32, 0x3C), 0xFF2A323C},
        {0x00FFFFFF, RGB(255, 255, 255), 0xFFFFFFFF},
        {0x000000FF, RGB(255, 0, 0), 0xFFFF0000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GdiColor(c.color), c.gdi);
        EXPECT_EQ(ArgbFromColorref(c.color), c.argb);
    }
}

} // namespace
