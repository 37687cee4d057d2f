// The tool's dialogs ask for the face "黑体" at 9 points. Under Wine the
// prefix maps that face to an installed font (scripts/wine-env.sh), and a
// font drawn in monochrome at that size (as its GASP table may ask) can drop
// whole strokes there. Every character of the dialogs' texts, drawn in the font the
// dialog really got, must keep the strokes it has when drawn at four times the
// size and scaled down; and every text must still fit its control, in English
// as in Chinese, since the dialog units follow the font.
#include "MainDlg_rc.h"
#include "ParamPage_rc.h"
#include "TestLanguages.h"
#include "TestSupport.h"

#include <windows.h>

#include <algorithm>
#include <string.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Ink coverage of a square cell, 0 (paper) to 255 (full ink), row by row.
struct InkCell {
    int size = 0;
    std::vector<int> ink;
    int At(int x, int y) const { return ink[y * size + x]; }
};

// Draws one character black on white in a cell of 2 em squares, its baseline
// at 3/2 em and its origin at 1/2 em, so that a drawing at four times the em
// lines up with one at the em after scaling down.
InkCell DrawCharacter(HFONT font, int em, wchar_t ch)
{
    InkCell cell;
    cell.size = 2 * em;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = cell.size;
    info.bmiHeader.biHeight = -cell.size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !bitmap) {
        if (bitmap)
            DeleteObject(bitmap);
        if (dc)
            DeleteDC(dc);
        ADD_FAILURE() << "no DIB section of " << cell.size << " pixels";
        return cell;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all = {0, 0, cell.size, cell.size};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    TextOutW(dc, em / 2, em * 3 / 2, &ch, 1);
    GdiFlush();
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    cell.ink.resize(cell.size * cell.size);
    for (int i = 0; i < cell.size * cell.size; ++i) {
        DWORD p = pixels[i];
        int paper = ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3;
        cell.ink[i] = 255 - paper;
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return cell;
}

// Averages each 4 x 4 block.
InkCell ScaleDownFourTimes(const InkCell& big)
{
    InkCell small;
    small.size = big.size / 4;
    small.ink.resize(small.size * small.size);
    for (int y = 0; y < small.size; ++y)
        for (int x = 0; x < small.size; ++x) {
            int sum = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    sum += big.At(x * 4 + i, y * 4 + j);
            small.ink[y * small.size + x] = sum / 16;
        }
    return small;
}

// Pixels that the reference inks well (at least 96 of 255) but where the
// drawing has no ink worth the name (48) on the pixel or its four neighbours:
// ink that moved a pixel through hinting is not lost, a dropped stroke is.
// A stroke of a character at 12 pixels is several such pixels long.
int LostInkPixels(const InkCell& drawn, const InkCell& reference)
{
    const int kReferenceInk = 96, kDrawnInk = 48;
    int lost = 0;
    for (int y = 1; y + 1 < drawn.size; ++y)
        for (int x = 1; x + 1 < drawn.size; ++x) {
            if (reference.At(x, y) < kReferenceInk)
                continue;
            int best = drawn.At(x, y);
            best = std::max(best, drawn.At(x - 1, y));
            best = std::max(best, drawn.At(x + 1, y));
            best = std::max(best, drawn.At(x, y - 1));
            best = std::max(best, drawn.At(x, y + 1));
            if (best < kDrawnInk)
                ++lost;
        }
    return lost;
}
const int kLostStroke = 3;

// The same font at four times the size.
HFONT FourTimesLarger(HFONT font)
{
    LOGFONTW lf = {};
    if (!GetObjectW(font, sizeof(lf), &lf))
        return nullptr;
    lf.lfHeight *= 4;
    lf.lfWidth *= 4;
    return CreateFontIndirectW(&lf);
}

int EmPixels(HFONT font)
{
    LOGFONTW lf = {};
    GetObjectW(font, sizeof(lf), &lf);
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

// The full name of the font that a face request really got (its face and
// family names repeat the face asked for when the prefix replaced it).
std::string ResolvedFontName(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    std::string name = "?";
    UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
    if (size) {
        std::vector<BYTE> buffer(size);
        OUTLINETEXTMETRICW* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        if (GetOutlineTextMetricsW(dc, size, metrics)) {
            const wchar_t* full = reinterpret_cast<const wchar_t*>(buffer.data() + (UINT_PTR)metrics->otmpFullName);
            char narrow[256] = "";
            WideCharToMultiByte(CP_UTF8, 0, full, -1, narrow, sizeof(narrow), nullptr, nullptr);
            name = narrow;
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return name;
}

std::string Utf8(const std::wstring& text)
{
    std::string out(text.size() * 4 + 1, '\0');
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), &out[0], (int)out.size(), nullptr, nullptr);
    out.resize(n > 0 ? n : 0);
    return out;
}

// One dialog template of the tool's resources in one language, made into a
// hidden window: its font (the one the dialog manager created from the
// template's face and size) and the texts of its controls.
class TemplateDialog {
public:
    TemplateDialog(int id, LANGID language)
    {
        HMODULE module = GetModuleHandleW(nullptr);
        HRSRC found = FindResourceExW(module, RT_DIALOG, MAKEINTRESOURCEW(id), language);
        if (!found)
            return;
        const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
        std::vector<BYTE> copy(data, data + SizeofResource(module, found));
        // A DIALOGEX template: version, signature 0xFFFF, help id, extended style, style.
        if (copy.size() < 16 || copy[2] != 0xFF || copy[3] != 0xFF)
            return;
        DWORD style;
        memcpy(&style, &copy[12], sizeof(style));
        style &= ~WS_VISIBLE;
        memcpy(&copy[12], &style, sizeof(style));
        if (style & WS_CHILD)
            m_parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, module, nullptr);
        m_dialog = CreateDialogIndirectParamW(module, reinterpret_cast<const DLGTEMPLATE*>(copy.data()), m_parent,
                                              &TemplateDialog::Proc, 0);
    }
    ~TemplateDialog()
    {
        if (m_dialog)
            DestroyWindow(m_dialog);
        if (m_parent)
            DestroyWindow(m_parent);
    }
    TemplateDialog(const TemplateDialog&) = delete;
    TemplateDialog& operator=(const TemplateDialog&) = delete;

    HWND Window() const { return m_dialog; }
    HFONT Font() const { return (HFONT)SendMessageW(m_dialog, WM_GETFONT, 0, 0); }
    // The controls that show a text, in the template's order.
    std::vector<HWND> TextControls() const
    {
        std::vector<HWND> controls;
        for (HWND child = GetWindow(m_dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (GetWindowTextLengthW(child) > 0)
                controls.push_back(child);
        return controls;
    }
    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (HWND control : TextControls())
            texts.push_back(WindowText(control));
        return texts;
    }

private:
    static INT_PTR CALLBACK Proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
    HWND m_parent = nullptr;
    HWND m_dialog = nullptr;
};

// The main dialog's template names its own window class.
bool RegisterMainDialogClassForTest()
{
    WNDCLASSEXW wc = {sizeof(wc)};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), L"VORN_Parm707KT05_RB37Tool", &wc))
        return true;
    wc.lpfnWndProc = DefDlgProcW;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = L"VORN_Parm707KT05_RB37Tool";
    return RegisterClassExW(&wc) != 0;
}

struct DialogCase {
    const char* name;
    int id;
    LANGID language;
};


const DialogCase kDialogs[] = {
    {"MainWindowChinese", IDD_MAIN_DIALOG, kChinese},
    {"ParameterPageChinese", IDD_PARAM_SETTING, kChinese},
    {"MainWindowEnglish", IDD_MAIN_DIALOG, kEnglish},
    {"ParameterPageEnglish", IDD_PARAM_SETTING, kEnglish},
};

void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.name; }

class DialogFontTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogFontTest, EveryCharacterKeepsItsStrokesAtTheDialogSize)
{
    ASSERT_TRUE(RegisterMainDialogClassForTest());
    TemplateDialog dialog(GetParam().id, GetParam().language);
    ASSERT_TRUE(dialog.Window()) << "template " << GetParam().id << " in language " << GetParam().language;
    HFONT font = dialog.Font();
    ASSERT_TRUE(font);
    HFONT large = FourTimesLarger(font);
    ASSERT_TRUE(large);
    const int em = EmPixels(font);
    ASSERT_GE(em, 8);
    const std::string face = ResolvedFontName(font);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    int checked = 0;
    for (const std::wstring& text : dialog.Texts()) {
        std::wstring lossy, missing;
        for (wchar_t ch : text) {
            if (iswspace(ch))
                continue;
            WORD glyph = 0;
            GetGlyphIndicesW(dc, &ch, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
            if (glyph == 0xFFFF)
                missing += ch;
            int lost = LostInkPixels(DrawCharacter(font, em, ch), ScaleDownFourTimes(DrawCharacter(large, em * 4, ch)));
            if (lost >= kLostStroke)
                lossy += std::wstring(1, ch) + L"(" + std::to_wstring(lost) + L") ";
            ++checked;
        }
        EXPECT_TRUE(missing.empty()) << "the font \"" << face << "\" has no glyph for " << Utf8(missing) << " of \""
                                     << Utf8(text) << "\"";
        EXPECT_TRUE(lossy.empty()) << "\"" << Utf8(text) << "\" in \"" << face << "\" at " << em
                                   << " pixels loses strokes of: " << Utf8(lossy);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(large);
    EXPECT_GT(checked, 0) << "the dialog shows no text";
}

// Room a control leaves for its text: a wrapping static all of its rectangle,
// a button its face inside the 3-pixel frame, a group box its top edge.
TEST_P(DialogFontTest, EveryTextFitsItsControl)
{
    ASSERT_TRUE(RegisterMainDialogClassForTest());
    TemplateDialog dialog(GetParam().id, GetParam().language);
    ASSERT_TRUE(dialog.Window());
    HFONT font = dialog.Font();
    ASSERT_TRUE(font);
    const std::string face = ResolvedFontName(font);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    for (HWND control : dialog.TextControls()) {
        const std::wstring text = WindowText(control);
        RECT room;
        GetClientRect(control, &room);
        wchar_t kind[32] = L"";
        GetClassNameW(control, kind, 32);
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        RECT needed = {0, 0, room.right, 0};
        if (_wcsicmp(kind, L"Static") == 0) {
            DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
        } else {
            DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
            const bool groupBox = (style & BS_TYPEMASK) == BS_GROUPBOX;
            InflateRect(&room, groupBox ? -8 : -3, groupBox ? 0 : -3);
            OffsetRect(&room, -room.left, -room.top);
        }
        EXPECT_LE(needed.right, room.right) << "\"" << Utf8(text) << "\" is too wide in \"" << face << "\"";
        EXPECT_LE(needed.bottom, room.bottom) << "\"" << Utf8(text) << "\" is too tall in \"" << face << "\"";
    }
    SelectObject(dc, old);
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(ToolDialogs, DialogFontTest, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// Moves a cell's ink by (dx, dy) pixels; what moves in from outside is paper.
InkCell Shifted(const InkCell& cell, int dx, int dy)
{
    InkCell moved = cell;
    for (int y = 0; y < cell.size; ++y)
        for (int x = 0; x < cell.size; ++x) {
            int fromX = x - dx, fromY = y - dy;
            bool inside = fromX >= 0 && fromY >= 0 && fromX < cell.size && fromY < cell.size;
            moved.ink[y * cell.size + x] = inside ? cell.At(fromX, fromY) : 0;
        }
    return moved;
}

// The measure itself, on references drawn from outlines: a character without
// one of its strokes is caught against the whole character; the whole
// character moved by a pixel, as hinting may move it, is not.
TEST(LostStrokeMeasure, CatchesAMissingStrokeAndForgivesAOnePixelMove)
{
    struct Pair {
        wchar_t whole, missingAStroke;
    };
    const Pair pairs[] = {{L'日', L'口'}, {L'大', L'人'}, {L'十', L'一'}};
    HFONT large = CreateFontW(-48, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"黑体");
    ASSERT_TRUE(large);
    for (const Pair& pair : pairs) {
        InkCell whole = ScaleDownFourTimes(DrawCharacter(large, 48, pair.whole));
        InkCell partial = ScaleDownFourTimes(DrawCharacter(large, 48, pair.missingAStroke));
        EXPECT_GE(LostInkPixels(partial, whole), kLostStroke)
            << Utf8(std::wstring(1, pair.missingAStroke)) << " against " << Utf8(std::wstring(1, pair.whole));
        for (int d : {-1, 1}) {
            EXPECT_LT(LostInkPixels(Shifted(whole, d, 0), whole), kLostStroke) << Utf8(std::wstring(1, pair.whole));
            EXPECT_LT(LostInkPixels(Shifted(whole, 0, d), whole), kLostStroke) << Utf8(std::wstring(1, pair.whole));
        }
    }
    DeleteObject(large);
}

}  // namespace
