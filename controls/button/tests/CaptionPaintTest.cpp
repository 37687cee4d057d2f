// The skin controls keep their caption's font, and the label its lines, from
// one paint to the next. A paint after any change they depend on must look
// exactly as the first paint of a control in that state.
#include "ASkinButton.h"
#include "ColorStatic.h"

#include "ButtonTestResources.h"
#include "ButtonTestSupport.h"
#include "SkinCaption.h"

#include <gtest/gtest.h>

#include <functional>

using namespace button_test;

namespace {

class CaptionPaintTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_BUTTON_TEST));
        dlg.ShowWindow(SW_SHOW);
        ASSERT_TRUE(CreateSkinFont(largerFont, 16));
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // A control grown by (dx, dy) from the size it had at the start.
    static std::function<void(CWnd&)> Grow(int dx, int dy)
    {
        return [dx, dy](CWnd& control) {
            CRect r;
            control.GetWindowRect(&r);
            control.SetWindowPos(nullptr, 0, 0, r.Width() + dx, r.Height() + dy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        };
    }

    SkinDialog dlg;
    CFont largerFont;
};

// Each change after a painted (and a repainted) start: the paint that follows
// it equals a paint made with nothing kept, and differs from the start.
TEST_F(CaptionPaintTest, ReadoutRepaintAfterAChangeLooksAsAFirstPaint)
{
    ProbeStatic& range = dlg.range;
    CRect start;
    range.GetWindowRect(&start);
    const struct {
        const char* change;
        int lineSpacing;   // at the start: 0 lines spaced evenly, -1 one block
        std::function<void(ProbeStatic&)> apply;
    } cases[] = {
        {"new range", 0, [](ProbeStatic& r) { r.SetWindowText(L"Target Range: 3.15 m\r\n\r\n"); }},
        {"another number of lines", 0, [](ProbeStatic& r) { r.SetWindowText(L"Target\nRange\n2.50 m"); }},
        {"Chinese readout", 0, [](ProbeStatic& r) { r.SetWindowText(L"\u76ee\u6807\u8ddd\u79bb: 2.50\u7c73\r\n"); }},
        {"the window's font", 0, [this](ProbeStatic& r) { r.SetFont(&largerFont, TRUE); }},
        {"the skin's point size", 0, [](ProbeStatic& r) { r.SetSkin(nullptr, 16); }},
        {"a smaller label", 0, [](ProbeStatic& r) { Grow(-60, -24)(r); }},
        {"a taller label", 0, [](ProbeStatic& r) { Grow(0, 30)(r); }},
        {"fixed line gaps", 0, [](ProbeStatic& r) { r.SetLineSpacing(4); }},
        {"one block: new range", -1, [](ProbeStatic& r) { r.SetWindowText(L"Target Range: 3.15 m"); }},
        {"one block: the window's font", -1, [this](ProbeStatic& r) { r.SetFont(&largerFont, TRUE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        range.SetWindowPos(nullptr, 0, 0, start.Width(), start.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        range.SetSkin(nullptr, 12);
        range.SetLineSpacing(c.lineSpacing);
        range.SetWindowText(c.lineSpacing < 0 ? L"Target Range: 2.50 m" : L"Target Range: 2.50 m\r\n\r\n");
        range.ForgetPaintCaches();
        const auto first = PrintClient(range);
        EXPECT_TRUE(SamePicture(*PrintClient(range), *first)) << "a repaint with nothing changed";

        c.apply(range);
        const auto afterChange = PrintClient(range);
        range.ForgetPaintCaches();
        const auto nothingKept = PrintClient(range);
        EXPECT_FALSE(SamePicture(*nothingKept, *first)) << "the change shows";
        EXPECT_TRUE(SamePicture(*afterChange, *nothingKept));
    }
}

TEST_F(CaptionPaintTest, ButtonRepaintAfterAChangeLooksAsAFirstPaint)
{
    ProbeButton& push = dlg.push;
    CRect start;
    push.GetWindowRect(&start);
    BitmapPtr grey = OneColorImage(RGB(90, 90, 90));
    const struct {
        const char* change;
        std::function<void(ProbeButton&)> apply;
    } cases[] = {
        {"new caption", [](ProbeButton& b) { b.SetWindowText(L"Pull"); }},
        {"caption emptied and back", [](ProbeButton& b) {
             b.SetWindowText(L"");
             PrintClient(b);
             b.SetWindowText(L"Push it");
         }},
        {"the window's font", [this](ProbeButton& b) { b.SetFont(&largerFont, TRUE); }},
        {"the skin's point size", [&](ProbeButton& b) {
             b.SetSkin(grey.get(), nullptr, nullptr, nullptr, nullptr, nullptr, 16);
             b.SetWindowText(L"Push");
         }},
        {"a wider button", [](ProbeButton& b) { Grow(40, 0)(b); }},
        {"disabled", [](ProbeButton& b) { b.EnableWindow(FALSE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        push.EnableWindow(TRUE);
        push.SetWindowPos(nullptr, 0, 0, start.Width(), start.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        push.SetSkin(grey.get(), nullptr, nullptr, nullptr, nullptr, nullptr, 12);
        push.SetWindowText(L"Push");
        push.ForgetPaintCaches();
        const auto first = PrintClient(push);
        EXPECT_TRUE(SamePicture(*PrintClient(push), *first)) << "a repaint with nothing changed";

        c.apply(push);
        const auto afterChange = PrintClient(push);
        push.ForgetPaintCaches();
        const auto nothingKept = PrintClient(push);
        EXPECT_FALSE(SamePicture(*nothingKept, *first)) << "the change shows";
        EXPECT_TRUE(SamePicture(*afterChange, *nothingKept));
    }
}

} // namespace
