// The shared message pump under a stream that outruns its handlers: a
// handler that posts the next message as it handles one (the realtime page's
// one pending update), a window that is invalid again as soon as it is
// painted (a worker invalidating the charts faster than they paint). The
// pump takes what waited when it was called and returns while the stream
// goes on; a pump that waits for an empty queue would drain the whole
// stream first.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const UINT WM_STREAM = WM_APP + 1;   // the next is posted while one is handled
const UINT WM_ONCE = WM_APP + 2;     // posted by the test, wParam its number
const int kStreamLength = 2000;      // the stream ends by itself after that many

class CStreamWindow {
public:
    // Side by side, so that neither hides the other whichever is on top.
    explicit CStreamWindow(int x)
    {
        static ATOM atom = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &CStreamWindow::Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"VornPumpTestStream";
            return RegisterClassW(&wc);
        }();
        (void)atom;
        m_hwnd = CreateWindowExW(0, L"VornPumpTestStream", L"", WS_POPUP | WS_VISIBLE, x, 0, 80, 60, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), this);
    }
    ~CStreamWindow() { DestroyWindow(m_hwnd); }

    // Starts the posted stream: one message waits, the next is posted as it is handled.
    void StartPostedStream()
    {
        m_postedLeft = kStreamLength;
        PostMessageW(m_hwnd, WM_STREAM, 0, 0);
    }
    // Starts the paint stream: each paint but the last leaves the window invalid again.
    void StartPaintStream()
    {
        m_paintsLeft = kStreamLength;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }

    HWND m_hwnd = nullptr;
    int m_postedLeft = 0;
    int m_paintsLeft = 0;
    int m_paints = 0;
    std::vector<WPARAM> m_once;
    std::function<void()> m_onStream;   // run inside each stream message's handler

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<CStreamWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (!self)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_STREAM:
            if (--self->m_postedLeft > 0)
                PostMessageW(hwnd, WM_STREAM, 0, 0);
            if (self->m_onStream)
                self->m_onStream();
            return 0;
        case WM_ONCE:
            self->m_once.push_back(wParam);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            ++self->m_paints;
            if (self->m_paintsLeft > 0 && --self->m_paintsLeft > 0)
                InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }
};

class MessagePumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The windows' first paints and whatever else waits, before each case.
        for (CStreamWindow* w : {&m_stream, &m_other})
            UpdateWindow(w->m_hwnd);
        PumpPending();
    }
    void PostOnce(int count)
    {
        for (int i = 0; i < count; ++i)
            PostMessageW(m_other.m_hwnd, WM_ONCE, static_cast<WPARAM>(i), 0);
    }
    static std::vector<WPARAM> Numbers(int count)
    {
        std::vector<WPARAM> numbers;
        for (int i = 0; i < count; ++i)
            numbers.push_back(static_cast<WPARAM>(i));
        return numbers;
    }

    CStreamWindow m_stream{0};
    CStreamWindow m_other{100};
};

} // namespace

TEST_F(MessagePumpTest, PendingMessagesAreTakenAndTheCallReturnsWhileAPostedStreamGoesOn)
{
    m_stream.StartPostedStream();
    PostOnce(3);
    InvalidateRect(m_other.m_hwnd, nullptr, FALSE);
    const int paintsBefore = m_other.m_paints;

    PumpPending();
    EXPECT_EQ(Numbers(3), m_other.m_once) << "every message posted before the call, in order";
    EXPECT_GT(m_stream.m_postedLeft, 0) << "the pump drained the stream before it returned";
    // Painting waits behind posted messages; the call gives it its turn.
    EXPECT_EQ(paintsBefore + 1, m_other.m_paints) << "the window that waited for its paint";
}

TEST_F(MessagePumpTest, EachWaitingPaintIsDoneAndTheCallReturnsWhileAWindowKeepsBecomingInvalid)
{
    // The system hands out paints in stacking order: the busy window on top
    // comes back before the other, beneath it the other comes first.
    for (bool busyOnTop : {true, false}) {
        SCOPED_TRACE(busyOnTop ? "the busy window on top" : "the busy window beneath");
        HWND top = busyOnTop ? m_stream.m_hwnd : m_other.m_hwnd;
        SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_other.m_once.clear();
        m_stream.StartPaintStream();
        InvalidateRect(m_other.m_hwnd, nullptr, FALSE);
        PostOnce(2);
        const int paintsBefore = m_stream.m_paints;
        const int otherPaintsBefore = m_other.m_paints;

        PumpPending();
        EXPECT_EQ(Numbers(2), m_other.m_once);
        EXPECT_GT(m_stream.m_paints, paintsBefore);
        EXPECT_EQ(otherPaintsBefore + 1, m_other.m_paints) << "a window behind the busy one was not painted";
        EXPECT_GT(m_stream.m_paintsLeft, 0) << "the pump painted until the stream ended";
        m_stream.m_paintsLeft = 0;   // the stream ends with the next paint
        PumpPending();
    }
}

TEST_F(MessagePumpTest, APumpInsideAHandlerLeavesTheOuterOneItsEnd)
{
    // Each stream message pumps what waits, as a handler that waits on a
    // window of its own does; messages posted before the outer call still
    // all come, and both return while the stream goes on.
    int inner = 0;
    m_stream.m_onStream = [&] {
        if (inner++ < 3)
            PumpPending();
    };
    m_stream.StartPostedStream();
    PostOnce(4);

    PumpPending();
    EXPECT_EQ(Numbers(4), m_other.m_once);
    EXPECT_GT(inner, 0);
    EXPECT_GT(m_stream.m_postedLeft, 0) << "the outer pump drained the stream";
}

TEST_F(MessagePumpTest, PumpUntilSeesItsConditionWhileAStreamOutrunsTheHandlers)
{
    struct Stream {
        const char* name;
        void (CStreamWindow::*start)();
        const int CStreamWindow::*left;
    };
    const Stream streams[] = {
        {"posted", &CStreamWindow::StartPostedStream, &CStreamWindow::m_postedLeft},
        {"paint", &CStreamWindow::StartPaintStream, &CStreamWindow::m_paintsLeft},
    };
    for (const Stream& s : streams) {
        SCOPED_TRACE(s.name);
        CStreamWindow window{200};   // destroyed with what is left of its stream
        UpdateWindow(window.m_hwnd);
        (window.*s.start)();
        const int left = window.*s.left;
        EXPECT_TRUE(PumpUntil([&] { return window.*s.left <= left - 5; }, 60000));
        EXPECT_GT(window.*s.left, 0) << "the condition was asked only once the stream had ended";
    }
}
