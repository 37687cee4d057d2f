/*
 * Connects one host window with a tree of controls: it owns the root, the default font and the
 * tooltip window, and knows which control belongs to which native handle. Init must come first,
 * since it records the window and the UI thread; AttachDialog then initialises the tree and lays
 * it out. Messages from the host window enter through MessageHandler, which routes native commands
 * to their control and passes the result to the notifiers. Invoke carries work from other threads
 * to the UI thread as a message to that same window.
 */
#include "UIManager.h"
#include "UIContainer.h"

#include <algorithm>
#include <commctrl.h>

namespace DuiLib {

namespace {
const UINT kFirstNativeId = 1000;
}

CPaintManagerUI::CPaintManagerUI()
    : m_hWndPaint(nullptr), m_dwUIThread(0), m_pRoot(nullptr), m_hFont(nullptr),
      m_hWndToolTip(nullptr), m_nNextId(kFirstNativeId)
{
}

CPaintManagerUI::~CPaintManagerUI()
{
    // The controls go before the font, because their native windows were given its handle.
    ReleaseDialog();
    if (m_hWndToolTip && IsWindow(m_hWndToolTip))
        DestroyWindow(m_hWndToolTip);
    if (m_hFont)
        DeleteObject(m_hFont);
}

void CPaintManagerUI::Init(HWND hWnd)
{
    m_hWndPaint = hWnd;
    // Whichever thread calls Init counts as the UI thread from then on.
    m_dwUIThread = GetCurrentThreadId();
    if (!m_hFont) {
        NONCLIENTMETRICSW metrics = {};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            m_hFont = CreateFontIndirectW(&metrics.lfMessageFont);
    }
}

// Starts from the system message font and changes only what is given; an empty face or a size of 0
// keeps that part. Call it before AttachDialog, because controls take the font handle in Init and
// are not told of a later one.
void CPaintManagerUI::SetDefaultFont(LPCWSTR face, int pointSize)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    LOGFONTW font = {};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        font = metrics.lfMessageFont;
    if (face && *face) {
        // Copies at most LF_FACESIZE - 1 characters and always terminates, so a long name is cut.
        lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
        font.lfCharSet = DEFAULT_CHARSET;
    }
    if (pointSize > 0) {
        HDC screen = GetDC(nullptr);
        // A negative height asks for character height rather than cell height. At 96 dpi, 9 points
        // give -(9 * 96 / 72) = -12.
        font.lfHeight = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
    }
    HFONT created = CreateFontIndirectW(&font);
    // The old font is given up only once the new one exists, so a failure leaves the default font
    // as it was.
    if (!created)
        return;
    if (m_hFont)
        DeleteObject(m_hFont);
    m_hFont = created;
}

// Takes ownership of the root only when it returns true. A null root or a second one is refused,
// and ReleaseDialog must run before another tree can be attached.
bool CPaintManagerUI::AttachDialog(CControlUI* root)
{
    if (!root || m_pRoot)
        return false;
    m_pRoot = root;
    root->Init(this, nullptr, m_hWndPaint);
    UpdateLayout();
    return true;
}

void CPaintManagerUI::ReleaseDialog()
{
    CControlUI* root = m_pRoot;
    // Cleared before the delete, so FindControl and UpdateLayout find no tree while it is being
    // torn down.
    m_pRoot = nullptr;
    delete root;
    // The control destructors unregister their own handles, so the map has to outlive them; this
    // clears whatever is left.
    m_natives.clear();
}

CControlUI* CPaintManagerUI::FindControl(LPCWSTR name) const
{
    if (!m_pRoot || !name)
        return nullptr;
    if (CContainerUI* container = dynamic_cast<CContainerUI*>(m_pRoot))
        return container->FindByName(name);
    return m_pRoot->GetName() == name ? m_pRoot : nullptr;
}

// Refuses null and duplicates, so each notifier hears a message once. The list does not own its
// entries; remove a notifier before it is destroyed.
bool CPaintManagerUI::AddNotifier(INotifyUI* notifier)
{
    if (!notifier || std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end())
        return false;
    m_notifiers.push_back(notifier);
    return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier)
{
    auto it = std::find(m_notifiers.begin(), m_notifiers.end(), notifier);
    if (it == m_notifiers.end())
        return false;
    m_notifiers.erase(it);
    return true;
}

void CPaintManagerUI::SendNotify(CControlUI* sender, LPCWSTR type, WPARAM wParam, LPARAM lParam)
{
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = sender;
    msg.dwTimestamp = GetTickCount();
    GetCursorPos(&msg.ptMouse);
    if (m_hWndPaint)
        ScreenToClient(m_hWndPaint, &msg.ptMouse);
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Iterates over a copy, because a notifier may add or remove entries while it handles the
    // message. One added meanwhile first hears the next message.
    std::vector<INotifyUI*> notifiers = m_notifiers;
    for (INotifyUI* notifier : notifiers)
        notifier->Notify(msg);
}

bool CPaintManagerUI::IsUIThread() const
{
    return GetCurrentThreadId() == m_dwUIThread;
}

void CPaintManagerUI::Invoke(const std::function<void()>& fn) const
{
    // Before Init there is no window to send to, so the function runs directly on the calling
    // thread.
    if (!m_hWndPaint || IsUIThread()) {
        fn();
        return;
    }
    // Returns once the UI thread has run it; fails at once when the window
    // no longer exists.
    SendMessageW(m_hWndPaint, WM_DUI_INVOKE, 0, reinterpret_cast<LPARAM>(&fn));
}

void CPaintManagerUI::UpdateLayout()
{
    if (!m_pRoot || !m_hWndPaint)
        return;
    RECT rc;
    GetClientRect(m_hWndPaint, &rc);
    m_pRoot->SetPos(rc);
}

// Created on first use, so windows without tooltips never pay for it. A failed creation leaves the
// handle null and is tried again next time.
HWND CPaintManagerUI::GetToolTipWindow()
{
    if (!m_hWndToolTip && m_hWndPaint) {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        m_hWndToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWndPaint,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    return m_hWndToolTip;
}

UINT CPaintManagerUI::RegisterNative(CControlUI* control, HWND hWnd)
{
    m_natives[hWnd] = control;
    // Ids count up from 1000 and are not reused after UnregisterNative. Routing goes by window
    // handle, not by id.
    return m_nNextId++;
}

void CPaintManagerUI::UnregisterNative(HWND hWnd)
{
    m_natives.erase(hWnd);
}

// Returns true when the message is finished and lRes holds the answer; false leaves it to the
// caller's further handling.
bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    switch (uMsg) {
    // The pointer refers to the function object of the sending thread, which stays alive because
    // that thread waits in SendMessageW.
    case WM_DUI_INVOKE:
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        lRes = 0;
        return true;
    case WM_COMMAND: {
        auto it = m_natives.find(reinterpret_cast<HWND>(lParam));
        // Menu and accelerator commands carry no window handle, and unregistered children are not
        // ours; both are left to the caller.
        if (lParam == 0 || it == m_natives.end())
            return false;
        // The control handles the code first and may update its state, so notifiers see the new
        // value. A null type ends the matter quietly.
        if (LPCWSTR type = it->second->OnNativeCommand(HIWORD(wParam)))
            SendNotify(it->second, type, wParam, lParam);
        lRes = 0;
        return true;
    }
    case WM_SIZE:
        UpdateLayout();
        // Reported as unhandled although the layout was updated, so the window's other size
        // handling still runs.
        return false;
    default:
        return false;
    }
}

}  // namespace DuiLib
