#include "ASkinButton.h"

#include "ButtonTestResources.h"
#include "ButtonTestSupport.h"
#include "LampImages_rc.h"

#include "GdiHandleHoard.h"

#include <gtest/gtest.h>

#include <functional>

using namespace button_test;

namespace {

// Colour seen where no image covers the button: without skin images, in a transparent corner, and
// on the lamp while it is enabled.
const COLORREF kSkinBackground = RGB(42, 50, 60);

class SkinButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_BUTTON_TEST));
        dlg.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dlg.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(dlg);
    }
    void TearDown() override { dlg.DestroyWindow(); }

    static int Checked(CWnd& button) { return (int)button.SendMessage(BM_GETCHECK); }

    SkinDialog dlg;
};

TEST_F(SkinButtonTest, KindComesFromTheStyleAndOwnerDrawIsAdded)
{
    // The rows fit one rule: both low bits set make a check box (3, 7, 0xB), otherwise bits 8 and
    // 1 together make a radio (9, 0xD), and the rest are push buttons. The kind has to be taken
    // before BS_OWNERDRAW (0xB) is added, because 0 | 0xB is 0xB and would then count as a check
    // box.
    const struct {
        DWORD style;
        int kind;
    } cases[] = {{0, SKIN_BUTTON_PUSH},  {2, SKIN_BUTTON_PUSH},  {3, SKIN_BUTTON_CHECK}, {4, SKIN_BUTTON_PUSH},
                 {7, SKIN_BUTTON_CHECK}, {9, SKIN_BUTTON_RADIO}, {0xB, SKIN_BUTTON_CHECK}, {0xD, SKIN_BUTTON_RADIO}};
    for (const auto& c : cases) {
        HWND made = ::CreateWindowExW(0, L"Button", L"b", WS_CHILD | c.style, 0, 0, 20, 20, dlg, nullptr, nullptr, nullptr);
        ASSERT_TRUE(made);
        CASkinButton button;
        ASSERT_TRUE(button.SubclassWindow(made));
        EXPECT_EQ(button.GetKind(), c.kind) << "style " << c.style;
        EXPECT_EQ(button.GetStyle() & 0xF, (c.style | BS_OWNERDRAW) & 0xF) << "style " << c.style;
    }
    EXPECT_EQ(dlg.lamp.GetKind(), SKIN_BUTTON_CHECK);
}

TEST_F(SkinButtonTest, CheckBoxTogglesOnReleaseOverItAndOnSpace)
{
    CWnd& box = dlg.check;
    const CPoint inside = ClientCentre(box);
    Click(box, inside);
    EXPECT_EQ(Checked(box), 1);
    Click(box, inside);
    EXPECT_EQ(Checked(box), 0);
    // The third argument is the release point: pressed inside, released outside, so the press is
    // dropped.
    Click(box, inside, CPoint(-30, -30));
    EXPECT_EQ(Checked(box), 0) << "released outside";

    // Space toggles on the key press. The release that follows must change nothing, or the next
    // press would not bring the state back to 0.
    box.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(Checked(box), 1);
    box.SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
    box.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(Checked(box), 0);
    box.SendMessage(WM_KEYUP, VK_SPACE, 0xC0000001);

    // A double click arrives as down, up, double click, up: two presses.
    const LPARAM at = MAKELPARAM(inside.x, inside.y);
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    box.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Checked(box), 1);
    // Windows sends this message in place of the second button-down. A control that ignored it
    // would lose every second click of a fast pair.
    box.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    box.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Checked(box), 0);

    // Any non-zero value is stored as 1, so 7 reads back as 1.
    box.SendMessage(BM_SETCHECK, 7);
    EXPECT_EQ(Checked(box), 1);
    dlg.push.SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(Checked(dlg.push), 0) << "a push button is never checked";
    Click(dlg.push, ClientCentre(dlg.push));
    EXPECT_EQ(Checked(dlg.push), 0);
}

TEST_F(SkinButtonTest, RadioClickUnchecksOnlyTheSkinButtonsOfItsGroup)
{
    // Two radios of one group start out checked, a state that clicking does not produce, so the
    // click has to clear both and not stop at the first.
    dlg.radio1.ForceChecked(TRUE);
    dlg.radio3.ForceChecked(TRUE);
    dlg.loneRadio.ForceChecked(TRUE);
    Click(dlg.radio2, ClientCentre(dlg.radio2));

    EXPECT_EQ(Checked(dlg.radio2), 1);
    EXPECT_EQ(Checked(dlg.radio1), 0);
    EXPECT_EQ(Checked(dlg.radio3), 0);
    EXPECT_EQ(dlg.radio1.uncheckMessages, 1);
    EXPECT_EQ(dlg.radio3.uncheckMessages, 1);
    EXPECT_EQ(dlg.radio2.uncheckMessages, 0) << "the checked button is not told";
    // 0x500 lies in the range where each window class gives messages its own meaning, so sending
    // it to a foreign control could trigger something unrelated.
    EXPECT_EQ(dlg.plain.uncheckMessages, 0) << "another control of the group gets no 0x500";
    EXPECT_EQ(Checked(dlg.loneRadio), 1) << "another group is left alone";

    // A radio alone in its group: checked by a click, and it stays so.
    dlg.loneRadio.ForceChecked(FALSE);
    // The second click tells a radio from a check box, which would switch off again.
    for (int click = 0; click < 2; ++click) {
        Click(dlg.loneRadio, ClientCentre(dlg.loneRadio));
        EXPECT_EQ(Checked(dlg.loneRadio), 1);
    }
    EXPECT_EQ(dlg.loneRadio.uncheckMessages, 0);
    EXPECT_EQ(Checked(dlg.radio2), 1);
}

// What DrawItem puts in the middle of the button for each state.
TEST_F(SkinButtonTest, ImageForEachState)
{
    const COLORREF normal = RGB(200, 0, 0), pressed = RGB(0, 200, 0), hover = RGB(0, 0, 200),
                   disabled = RGB(200, 200, 0), disabledChecked = RGB(0, 200, 200), fallback = RGB(200, 0, 200);
    const BitmapPtr images[] = {OneColorImage(normal),   OneColorImage(pressed),         OneColorImage(hover),
                                OneColorImage(disabled), OneColorImage(disabledChecked), OneColorImage(fallback)};
    const COLORREF greyOfNormal = RGB((77 * 200) >> 8, (77 * 200) >> 8, (77 * 200) >> 8);
    const COLORREF greyOfPressed = RGB((150 * 200) >> 8, (150 * 200) >> 8, (150 * 200) >> 8);
    enum Given { ALL, NO_HOVER, NO_NORMAL, NO_DISABLED, NO_DISABLED_CHECKED, NONE };
    const struct {
        const char* name;
        Given given;
        UINT itemState;
        BOOL checked;
        BOOL hovering;
        COLORREF centre;
    } cases[] = {
        {"normal", ALL, 0, FALSE, FALSE, normal},
        {"selected", ALL, ODS_SELECTED, FALSE, FALSE, pressed},
        {"checked", ALL, 0, TRUE, FALSE, pressed},
        {"checked beats hover", ALL, 0, TRUE, TRUE, pressed},
        {"hover", ALL, 0, FALSE, TRUE, hover},
        {"disabled", ALL, ODS_DISABLED, FALSE, TRUE, disabled},
        {"disabled and checked", ALL, ODS_DISABLED, TRUE, FALSE, disabledChecked},
        {"disabled and selected", ALL, ODS_DISABLED | ODS_SELECTED, FALSE, FALSE, disabledChecked},
        {"no hover image", NO_HOVER, 0, FALSE, TRUE, normal},
        {"no normal image", NO_NORMAL, 0, FALSE, FALSE, fallback},
        {"disabled image not given", NO_DISABLED, ODS_DISABLED, FALSE, FALSE, greyOfNormal},
        {"disabled-checked image not given", NO_DISABLED_CHECKED, ODS_DISABLED, TRUE, FALSE, greyOfPressed},
        {"no image", NONE, ODS_SELECTED, TRUE, FALSE, kSkinBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeButton button;
        ASSERT_TRUE(button.SubclassWindow(::CreateWindowExW(0, L"Button", L"", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 30,
                                                            30, dlg, nullptr, nullptr, nullptr)));
        auto image = [&](int i, bool given) { return given ? images[i].get() : nullptr; };
        if (c.given != NONE)
            button.SetSkin(image(0, c.given != NO_NORMAL), image(1, true), image(2, c.given != NO_HOVER),
                           image(3, c.given != NO_DISABLED), image(4, c.given != NO_DISABLED_CHECKED), image(5, true),
                           12);
        else
            button.SetSkin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 12);
        button.ForceChecked(c.checked);
        button.SetHover(c.hovering);

        Canvas canvas(30, 30);
        DRAWITEMSTRUCT item = {ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, c.itemState, button, canvas.Dc(), {0, 0, 30, 30}, 0};
        button.DrawItem(&item);
        EXPECT_TRUE(Near(canvas.Centre(), c.centre)) << std::hex << "centre 0x" << canvas.Centre() << ", expected 0x"
                                                     << c.centre;
    }
}

TEST_F(SkinButtonTest, LampShowsGreenOrRedOnlyWhileDisabled)
{
    CASkinButton& lamp = dlg.lamp;
    // Only the low 16 bits are compared: 0x1003 | 0xB = 0x100B. The upper half includes
    // WS_DISABLED, so the lamp starts disabled and the first paint below already shows a colour.
    EXPECT_EQ(lamp.GetStyle() & 0xFFFF, (0x58011003u | BS_OWNERDRAW) & 0xFFFF);
    lamp.LoadDefaultSkin(12);
    EXPECT_EQ(lamp.GetWindowTextLength(), 0) << "the skin empties the caption";

    // The lamp's own colours, from the middle of the pictures.
    BitmapPtr green(Gdiplus_LoadBitmapFromResourceW(::GetModuleHandleW(nullptr), L"PNG", IDR_PNG_LAMP_GREEN));
    BitmapPtr red(Gdiplus_LoadBitmapFromResourceW(::GetModuleHandleW(nullptr), L"PNG", IDR_PNG_LAMP_RED));
    ASSERT_TRUE(green && red);
    ASSERT_EQ(green->GetWidth(), 356u);
    ASSERT_EQ(green->GetHeight(), 344u);
    // (178, 172) is the middle of a 356 x 344 picture, which is why the size is asserted first.
    const COLORREF greenCentre = ImagePixel(green.get(), 178, 172), redCentre = ImagePixel(red.get(), 178, 172);
    ASSERT_GT(GetGValue(greenCentre), 2 * GetRValue(greenCentre));
    ASSERT_GT(GetRValue(redCentre), 2 * GetGValue(redCentre));

    auto painted = PrintClient(lamp);
    EXPECT_TRUE(Near(painted->Centre(), greenCentre)) << std::hex << painted->Centre();
    EXPECT_TRUE(Near(painted->Pixel(0, 0), kSkinBackground)) << "the transparent corner shows the background";

    // Disabling a window blocks mouse and keyboard input but not sent messages, so the check state
    // can still be changed.
    lamp.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_TRUE(Near(PrintClient(lamp)->Centre(), redCentre));
    lamp.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    EXPECT_TRUE(Near(PrintClient(lamp)->Centre(), greenCentre));

    lamp.EnableWindow(TRUE);
    EXPECT_TRUE(Near(PrintClient(lamp)->Centre(), kSkinBackground));
    lamp.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_TRUE(Near(PrintClient(lamp)->Centre(), kSkinBackground));
}

TEST_F(SkinButtonTest, SetSkinTakesTheImagesItAlreadyHolds)
{
    ProbeButton& button = dlg.push;
    const BitmapPtr images[] = {OneColorImage(RGB(200, 0, 0)), OneColorImage(RGB(0, 200, 0)),
                                OneColorImage(RGB(0, 0, 200)), OneColorImage(RGB(200, 200, 0)),
                                OneColorImage(RGB(0, 200, 200)), OneColorImage(RGB(200, 0, 200))};
    button.SetSkin(images[0].get(), images[1].get(), images[2].get(), images[3].get(), images[4].get(),
                   images[5].get(), 12);
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(button.Image(i), images[i].get()) << "copies are kept";

    // All six arguments are images the button owns, so each must be copied before the old one is
    // freed.
    button.SetSkin(button.Image(0), button.Image(1), button.Image(2), button.Image(3), button.Image(4),
                   button.Image(5), 12);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(button.Image(i) && Gdiplus_BitmapOK(button.Image(i))) << "image " << i;
        EXPECT_EQ(ImagePixel(button.Image(i), 4, 4), ImagePixel(images[i].get(), 4, 4)) << "image " << i;
    }
}

TEST_F(SkinButtonTest, SkinWithoutStateImagesKeepsThoseItHas)
{
    ProbeButton& button = dlg.push;
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 200, 200)};
    const BitmapPtr images[] = {OneColorImage(colours[0]), OneColorImage(colours[1]), OneColorImage(colours[2]),
                                OneColorImage(colours[3]), OneColorImage(colours[4])};
    const BitmapPtr fallback = OneColorImage(RGB(200, 0, 200)), otherFallback = OneColorImage(RGB(90, 90, 90));
    button.SetSkin(images[0].get(), images[1].get(), images[2].get(), images[3].get(), images[4].get(),
                   fallback.get(), 12);

    button.SetSkin(nullptr, nullptr, nullptr, nullptr, nullptr, otherFallback.get(), 14);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(button.Image(i)) << "image " << i;
        EXPECT_EQ(ImagePixel(button.Image(i), 4, 4), colours[i]) << "image " << i;
    }
    ASSERT_TRUE(button.Image(5));
    EXPECT_EQ(ImagePixel(button.Image(5), 4, 4), RGB(90, 90, 90)) << "the fallback image is always replaced";
    EXPECT_TRUE(Near(PrintClient(button)->Centre(), colours[0])) << "the button still shows its normal image";

    button.SetSkin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 12);
    EXPECT_EQ(button.Image(5), nullptr);
    EXPECT_TRUE(button.Image(0));
}

// Both skin controls give their window a new font: the old one may go only
// once the window holds the new one, and stays when no new one can be made.
TEST_F(SkinButtonTest, SkinFontIsReplacedOnlyOnceTheNewOneIsHeld)
{
    const struct {
        const char* name;
        CWnd* control;
        const int* deadFontsReplaced;
        std::function<void(int)> setSkin;
    } cases[] = {
        {"image button", &dlg.push, &dlg.push.deadFontsReplaced,
         [&](int size) { dlg.push.SetSkin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, size); }},
        {"colour label", &dlg.range, &dlg.range.deadFontsReplaced,
         [&](int size) { dlg.range.SetSkin(nullptr, size); }},
    };
    auto fontHeight = [](CWnd* control) {
        LOGFONTW font;
        HGDIOBJ held = (HGDIOBJ)control->SendMessage(WM_GETFONT);
        return held && ::GetObjectW(held, sizeof(font), &font) ? (int)font.lfHeight : 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setSkin(12);
        const int first = fontHeight(c.control);
        ASSERT_LT(first, 0);
        c.setSkin(20);
        EXPECT_LT(fontHeight(c.control), first) << "a bigger font";
        EXPECT_EQ(*c.deadFontsReplaced, 0) << "the window held a deleted font when it got the next one";

        const HGDIOBJ held = (HGDIOBJ)c.control->SendMessage(WM_GETFONT);
        const int height = fontHeight(c.control);
        HGDIOBJ afterwards;
        int heightAfterwards;
        {
            CGdiHandleHoard hoard;
            ASSERT_TRUE(hoard.Full()) << "font creation never failed";
            c.setSkin(12);
            afterwards = (HGDIOBJ)c.control->SendMessage(WM_GETFONT);
            heightAfterwards = fontHeight(c.control);
        }
        EXPECT_EQ(afterwards, held) << "no new font: the window keeps its own";
        EXPECT_EQ(heightAfterwards, height) << "and that font is alive";
        c.setSkin(12);
        EXPECT_EQ(fontHeight(c.control), first) << "the next skin makes its font again";
    }
}

} // namespace
