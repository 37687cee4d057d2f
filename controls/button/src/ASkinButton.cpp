#include "ASkinButton.h"

#include "GdiplusImageApi.h"
#include "ItemPaintBuffer.h"
#include "LampImages_rc.h"
#include "SkinCaption.h"

#include <wchar.h>

#include <memory>

IMPLEMENT_DYNAMIC(CASkinButton, CButton)

BEGIN_MESSAGE_MAP(CASkinButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SKINBUTTON_UNCHECK, &CASkinButton::OnUncheck)
    ON_MESSAGE(BM_SETCHECK, &CASkinButton::OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, &CASkinButton::OnGetCheck)
END_MESSAGE_MAP()

namespace {

Gdiplus::Bitmap* CopyOrNull(Gdiplus::Bitmap* image)
{
    return image ? Gdiplus_CopyBitmap(image) : nullptr;
}

// A "PNG" resource of the executable decoded, or NULL.
Gdiplus::Bitmap* LoadPngResource(int id)
{
    // The null name means the executable of the process, so the pictures must be linked into it
    // even if this code runs from a DLL.
    HMODULE exe = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceA(exe, MAKEINTRESOURCEA(id), "PNG");
    HGLOBAL loaded = found ? ::LoadResource(exe, found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    const DWORD size = found ? ::SizeofResource(exe, found) : 0;
    // A missing resource, a failed load and an empty resource all end here as NULL.
    if (!data || size == 0)
        return nullptr;
    Gdiplus::Bitmap* image = Gdiplus_LoadBitmapFromData(data, size);
    // A decoder can return an object that holds no usable picture. It is deleted here, so the
    // caller gets NULL or a bitmap that passed the check, which the caller must delete.
    if (image && !Gdiplus_BitmapOK(image)) {
        Gdiplus_DeleteBitmap(image);
        image = nullptr;
    }
    return image;
}

} // namespace

CASkinButton::CASkinButton()
    : m_bChecked(FALSE), m_nKind(SKIN_BUTTON_PUSH), m_bHover(FALSE), m_bPressed(FALSE), m_bToolTipActive(FALSE),
      m_pNormalImage(nullptr), m_pPressedImage(nullptr), m_pHoverImage(nullptr), m_pDisabledImage(nullptr),
      m_pDisabledCheckedImage(nullptr), m_pFallbackImage(nullptr), m_clrBackground(::GetSysColor(COLOR_BACKGROUND)),
      m_pStringFormat(nullptr), m_nStringFormatStatus(Gdiplus::Ok), m_clrText(::GetSysColor(COLOR_BTNTEXT))
{
    // The format exists from construction on, so DrawItem can draw a caption centred both ways
    // even when SetSkin was not called.
    m_pStringFormat = new Gdiplus::StringFormat(0, LANG_NEUTRAL);
    AlignCaption(m_pStringFormat, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter, false,
                 &m_nStringFormatStatus);
}

CASkinButton::~CASkinButton()
{
    // The window is let go while the images and fonts it paints with still exist.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    DeleteImages();
    Gdiplus_DeleteBitmap(m_pFallbackImage);
    m_pFallbackImage = nullptr;
    delete m_pStringFormat;
    m_pStringFormat = nullptr;
}

// Leaves every state image null, so a second call or a paint afterwards finds no stale pointer.
// The fallback image is not touched, because SetSkin replaces it by a rule of its own.
void CASkinButton::DeleteImages()
{
    for (Gdiplus::Bitmap** image :
         {&m_pNormalImage, &m_pPressedImage, &m_pHoverImage, &m_pDisabledImage, &m_pDisabledCheckedImage}) {
        Gdiplus_DeleteBitmap(*image);
        *image = nullptr;
    }
}

// The button types are numbers in the low bits of the style, not separate flags. BS_AUTOCHECKBOX
// is 3 and passes the first test; BS_AUTORADIOBUTTON is 9, for which 9 & 3 is 1, so it falls to
// the second. BS_OWNERDRAW, 0xB, would pass both, and the first test decides.
int CASkinButton::KindFromStyle(DWORD style)
{
    if ((style & 3) == 3)
        return SKIN_BUTTON_CHECK;
    if ((style & 9) == 9)
        return SKIN_BUTTON_RADIO;
    return SKIN_BUTTON_PUSH;
}

void CASkinButton::PreSubclassWindow()
{
    // The kind must be taken from the style as it was before BS_OWNERDRAW is added: 3 | 0xB and 9
    // | 0xB both give 0xB, after which a check box and a radio button look the same.
    const DWORD style = GetStyle();
    m_nKind = KindFromStyle(style);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (LONG_PTR)(style | BS_OWNERDRAW));
    // SetSkin may run before the window is attached. It then only makes the font, and the window
    // receives it here.
    if (m_font.GetSafeHandle())
        SetFont(&m_font, TRUE);
}

// Takes copies of the images, so the caller keeps its own and must delete them. The state images
// are replaced as a set when at least one is given and are kept when all five are null; the
// fallback is replaced on every call, and null removes it.
void CASkinButton::SetSkin(Gdiplus::Bitmap* normal, Gdiplus::Bitmap* pressed, Gdiplus::Bitmap* hover,
                           Gdiplus::Bitmap* disabled, Gdiplus::Bitmap* disabledChecked, Gdiplus::Bitmap* fallback,
                           int pointSize)
{
    m_rcText.SetRectEmpty();
    GiveSkinFont(*this, m_font, pointSize);
    AlignCaption(m_pStringFormat, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter, true,
                 &m_nStringFormatStatus);
    m_clrText = 0xFFFFFF;

    // Copies first: the images given may be the ones this button holds.
    if (normal || pressed || hover || disabled || disabledChecked) {
        Gdiplus::Bitmap* newNormal = CopyOrNull(normal);
        Gdiplus::Bitmap* newPressed = CopyOrNull(pressed);
        Gdiplus::Bitmap* newHover = CopyOrNull(hover);
        // Without a disabled image a grey copy of the new normal one stands in, and likewise below
        // a grey copy of the pressed one for disabled and checked. With neither source the pointer
        // stays null and ImageForState looks further.
        Gdiplus::Bitmap* newDisabled = disabled ? Gdiplus_CopyBitmap(disabled)
                                                : newNormal ? Gdiplus_Gray(newNormal) : nullptr;
        Gdiplus::Bitmap* newDisabledChecked = disabledChecked ? Gdiplus_CopyBitmap(disabledChecked)
                                              : newPressed    ? Gdiplus_Gray(newPressed)
                                                              : nullptr;
        // Only now are the old images released, when nothing reads from them any more.
        DeleteImages();
        m_pNormalImage = newNormal;
        m_pPressedImage = newPressed;
        m_pHoverImage = newHover;
        m_pDisabledImage = newDisabled;
        m_pDisabledCheckedImage = newDisabledChecked;
    }
    Gdiplus::Bitmap* newFallback = CopyOrNull(fallback);
    Gdiplus_DeleteBitmap(m_pFallbackImage);
    m_pFallbackImage = newFallback;

    m_clrBackground = kSkinBackground;
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // The caption of an attached window is cleared, so a caption has to be set after this
        // call. A skin given before the window exists leaves the caption alone.
        SetWindowText(L"");
        Invalidate(FALSE);
    }
}

// Makes a lamp of the button: disabled it shows green, disabled and checked it shows red. No other
// image is passed, so on a new object the enabled button shows just its background and caption.
void CASkinButton::LoadDefaultSkin(int pointSize)
{
    Gdiplus::Bitmap* green = LoadPngResource(IDR_PNG_LAMP_GREEN);
    Gdiplus::Bitmap* red = LoadPngResource(IDR_PNG_LAMP_RED);
    SetSkin(nullptr, nullptr, nullptr, green, red, nullptr, pointSize);
    // SetSkin has made its own copies, so the decoded pictures are released here.
    Gdiplus_DeleteBitmap(green);
    Gdiplus_DeleteBitmap(red);
}

// Down outranks hover, and a checked button counts as down even when it is not being pushed. An
// image that is missing gives way to the normal one, then to the fallback. For example, a checked
// button under the mouse without a pressed image shows the normal image, not the hover one. NULL
// means that there is nothing to draw.
Gdiplus::Bitmap* CASkinButton::ImageForState(UINT itemState) const
{
    const bool down = (itemState & ODS_SELECTED) || m_bChecked;
    Gdiplus::Bitmap* image;
    if (itemState & ODS_DISABLED)
        image = down ? m_pDisabledCheckedImage : m_pDisabledImage;
    else
        image = down ? m_pPressedImage : m_bHover ? m_pHoverImage : m_pNormalImage;
    if (!image)
        image = m_pNormalImage;
    if (!image)
        image = m_pFallbackImage;
    return image;
}

// Asks for the window at that point on the screen instead of testing the client rectangle, so a
// spot covered by another window does not count as being over the button.
BOOL CASkinButton::IsUnderPoint(CPoint clientPoint) const
{
    POINT screen = clientPoint;
    ::ClientToScreen(m_hWnd, &screen);
    return ::WindowFromPoint(screen) == m_hWnd;
}

void CASkinButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    POINT cursor;
    if (m_bPressed && ::GetCapture() == m_hWnd && ::GetCursorPos(&cursor)) {
        // Keep the pushed look in step with the cursor; the change paints again.
        const bool over = ::WindowFromPoint(cursor) == m_hWnd;
        const bool pushed = (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
        if (over && !pushed) {
            SendMessage(BM_SETSTATE, TRUE);
            return;
        }
        if (!over && pushed) {
            SendMessage(BM_SETSTATE, FALSE);
            return;
        }
    }

    CString text;
    GetWindowText(text);
    // The lamp has no caption: no font is needed for it.
    Gdiplus::Font* font = text.IsEmpty() ? nullptr : m_FontCache.Get(drawItem->hDC, m_hWnd);
    CItemPaintBuffer buffer(*drawItem);
    if (!buffer.IsReady())
        return;
    const RECT& whole = buffer.GetRect();
    ::SetBkColor(buffer.GetDC(), GdiColor(m_clrBackground));
    ::ExtTextOutW(buffer.GetDC(), 0, 0, ETO_OPAQUE, &whole, nullptr, 0, nullptr);
    Gdiplus::Graphics* graphics = buffer.GetGraphics();

    if (Gdiplus::Bitmap* image = ImageForState(drawItem->itemState)) {
        graphics->DrawImage(image, Gdiplus::Rect(0, 0, whole.right, whole.bottom), 0, 0, (INT)image->GetWidth(),
                            (INT)image->GetHeight(), Gdiplus::UnitPixel);
    }

    RECT layout = m_rcText.IsRectEmpty() ? whole : buffer.ToBuffer(m_rcText);
    if (drawItem->itemState & ODS_DISABLED) {
        DrawButtonText(graphics, font, text, layout, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::OffsetRect(&layout, -1, -1);
        DrawButtonText(graphics, font, text, layout, ::GetSysColor(COLOR_GRAYTEXT));
    } else {
        DrawButtonText(graphics, font, text, layout, m_clrText);
    }
    buffer.CopyToItem();
}

void CASkinButton::DrawButtonText(Gdiplus::Graphics* graphics, Gdiplus::Font* font, const wchar_t* text,
                                  const RECT& rect, COLORREF color)
{
    // An empty caption is usual here, because SetSkin clears it.
    if (!graphics || !text || !*text)
        return;
    Gdiplus::SolidBrush brush{Gdiplus::Color(ArgbFromColorref(color))};
    graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    const Gdiplus::RectF layout((Gdiplus::REAL)rect.left, (Gdiplus::REAL)rect.top,
                                (Gdiplus::REAL)(rect.right - rect.left), (Gdiplus::REAL)(rect.bottom - rect.top));
    // The length -1 tells GDI+ that the text ends at its terminating zero.
    graphics->DrawString(text, -1, font, layout, m_pStringFormat, &brush);
}

// Passes a mouse message to the tool tip, which sees none of this window's messages by itself.
// Without a tool tip window it does nothing. OnMouseLeave switches the tip off, and the next event
// switches it on again here.
void CASkinButton::RelayEvent(UINT message, WPARAM wParam, CPoint point)
{
    if (!m_ToolTip.GetSafeHwnd())
        return;
    if (!m_bToolTipActive) {
        m_ToolTip.Activate(TRUE);
        m_bToolTipActive = TRUE;
    }
    MSG msg = {};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = MAKELPARAM(point.x, point.y);
    msg.time = ::GetMessageTime();
    msg.pt = point;
    m_ToolTip.RelayEvent(&msg);
}

BOOL CASkinButton::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without touching it. DrawItem covers the whole item in one
    // copy, and erasing first would flicker.
    return TRUE;
}

void CASkinButton::OnLButtonDown(UINT flags, CPoint point)
{
    RelayEvent(WM_LBUTTONDOWN, flags, point);
    if (m_bHover) {
        // A press ends the hover state. The flag is cleared only if the leave tracking was
        // cancelled, so flag and tracking stay in step.
        TRACKMOUSEEVENT track = {sizeof(track), TME_CANCEL | TME_LEAVE, m_hWnd, 0};
        if (::TrackMouseEvent(&track))
            m_bHover = FALSE;
    }
    CButton::OnLButtonDown(flags, point);
    // Set after the base class has taken the capture and pushed the button, so a first press is
    // painted inside that call without the cursor check in DrawItem.
    m_bPressed = TRUE;
}

void CASkinButton::OnLButtonUp(UINT flags, CPoint point)
{
    // The check has to change before the base class runs, because that call sends the click to the
    // parent, whose handler may ask for the new state. A release away from the button changes
    // nothing. A check box flips; a radio button is always set, so clicking a checked one leaves
    // it checked.
    if (m_bPressed && m_nKind != SKIN_BUTTON_PUSH && IsUnderPoint(point)) {
        if (m_nKind == SKIN_BUTTON_CHECK)
            SendMessage(BM_SETCHECK, !m_bChecked);
        else
            SendMessage(BM_SETCHECK, 1);
    }
    RelayEvent(WM_LBUTTONUP, flags, point);
    // Cleared first, so paints caused by the base class no longer follow the cursor.
    m_bPressed = FALSE;
    CButton::OnLButtonUp(flags, point);
}

void CASkinButton::OnMouseMove(UINT flags, CPoint point)
{
    RelayEvent(WM_MOUSEMOVE, flags, point);
    // While the button is held, moving off it releases the pushed look and moving back restores
    // it. Both values are exactly 0 or 1, which makes the comparison valid.
    if (m_bPressed && ::GetCapture() == m_hWnd) {
        const BOOL over = IsUnderPoint(point);
        const BOOL pushed = (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
        if (over != pushed) {
            SendMessage(BM_SETSTATE, over);
            Invalidate();
        }
    } else if (!m_bHover) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        // Hover begins only when Windows has agreed to send WM_MOUSELEAVE; otherwise nothing would
        // end it. The request serves for one leave, so it is made again on the next entry.
        if (::TrackMouseEvent(&track)) {
            m_bHover = TRUE;
            Invalidate();
        }
    }
    CButton::OnMouseMove(flags, point);
}

void CASkinButton::OnMouseLeave()
{
    m_bHover = FALSE;
    if (m_bToolTipActive) {
        m_ToolTip.Activate(FALSE);
        m_bToolTipActive = FALSE;
    }
    Invalidate();
    CButton::OnMouseLeave();
}

void CASkinButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    // A double click is a second press.
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CASkinButton::OnKillFocus(CWnd* newFocus)
{
    // Losing the focus during a press abandons it: with m_bPressed cleared, a later button release
    // does not change the check.
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        m_bPressed = FALSE;
    }
    CButton::OnKillFocus(newFocus);
}

void CASkinButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The check changes when Space goes down, ahead of the click that the standard button reports
    // when the key is released. A push button has no check and gets only the standard handling.
    if (key == VK_SPACE) {
        if (m_nKind == SKIN_BUTTON_CHECK)
            SendMessage(BM_SETCHECK, !m_bChecked);
        else if (m_nKind == SKIN_BUTTON_RADIO)
            SendMessage(BM_SETCHECK, 1);
    }
    CButton::OnKeyDown(key, repeat, flags);
}

BOOL CASkinButton::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    wchar_t className[101] = L"";
    // The hand is shown just for windows whose class is the standard button; TRUE stops further
    // handling, which could set another cursor.
    if (wnd && ::GetClassNameW(wnd->GetSafeHwnd(), className, 100) && _wcsicmp(className, L"Button") == 0) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CButton::OnSetCursor(wnd, hitTest, message);
}

LRESULT CASkinButton::OnUncheck(WPARAM, LPARAM)
{
    // Sent by the radio button of the group that has just been checked. It does not send the
    // message on, so the buttons cannot set each other off in a circle.
    if (m_bChecked) {
        m_bChecked = FALSE;
        SendMessage(BM_SETSTATE, FALSE);
        Invalidate();
    }
    return 0;
}

LRESULT CASkinButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    // A push button stays unchecked whatever is asked. For the other kinds, any value but 0 means
    // checked.
    m_bChecked = m_nKind != SKIN_BUTTON_PUSH && wParam != 0;
    if (m_nKind == SKIN_BUTTON_RADIO && wParam != 0) {
        // Only the CASkinButtons of the group: to another control the number
        // may be a message of its own.
        HWND parent = ::GetParent(m_hWnd);
        // The search runs in a circle through the group, so it normally comes back to this button
        // and ends. It passes over hidden and disabled controls; if this button is one of them,
        // reaching the first control again ends the loop instead. With buttons A, B and C and B
        // checked, C and A are told to uncheck.
        HWND first = ::GetNextDlgGroupItem(parent, m_hWnd, FALSE);
        for (HWND control = first; control && control != m_hWnd;) {
            CWnd* bound = CWnd::FromHandlePermanent(control);
            if (bound && bound->IsKindOf(RUNTIME_CLASS(CASkinButton)))
                ::SendMessageW(control, WM_SKINBUTTON_UNCHECK, 0, 0);
            control = ::GetNextDlgGroupItem(parent, control, FALSE);
            if (control == first)
                break;
        }
    }
    Invalidate();
    return 0;
}

LRESULT CASkinButton::OnGetCheck(WPARAM, LPARAM)
{
    // Answered from m_bChecked, since Windows keeps no check state for BS_OWNERDRAW.
    return m_bChecked ? 1 : 0;
}
