#include "ObjectInfoPageFixture.h"

#include "AppConfig.h"
#include "DbgOutput.h"

CLogCollector::CLogCollector() { DbgOutputAddCallback(&CLogCollector::Sink, this); }

CLogCollector::~CLogCollector() { DbgOutputDelCallback(&CLogCollector::Sink); }

void CLogCollector::Sink(void* self, UINT_PTR level, const char* text, int length)
{
    (void)level;
    CLogCollector* me = static_cast<CLogCollector*>(self);
    // Lines may arrive from the worker while the test's thread reads them.
    std::lock_guard<std::mutex> hold(me->m_lock);
    me->m_lines.emplace_back(text, static_cast<size_t>(length));
}

std::vector<std::string> CLogCollector::Lines()
{
    // The copy is made under the lock, so the caller can walk it while new lines come in.
    std::lock_guard<std::mutex> hold(m_lock);
    return m_lines;
}

int CLogCollector::Count(const std::string& text)
{
    // Counts lines, not occurrences: a line holding the text twice counts once.
    int n = 0;
    for (const std::string& line : Lines())
        if (line.find(text) != std::string::npos)
            ++n;
    return n;
}

std::string ReadConfigFile()
{
    wchar_t path[MAX_PATH];
    if (!GetAppConfigPath(path))
        return "<missing>";
    // Attributes one to a line, as the file lays them out, read as one line.
    std::string text, file = ReadWholeFile(path);
    for (char c : file) {
        // Leading white space is dropped and a later run becomes one blank, so "a", a line break,
        // two blanks and "b" give "a b".
        const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!space)
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    return text;
}

void ObjectInfoPageTest::TearDown()
{
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
    PageTestHost::TearDown();
}

void ObjectInfoPageTest::CreatePage(LANGID language)
{
    ASSERT_TRUE(CreateOverHost(m_page, IDD_OBJECT_INFO, language, 10, 10, 800, 500));
    PumpPending();
}

bool ObjectInfoPageTest::LampOn() const
{
    return ::SendMessageW(::GetDlgItem(m_page.m_hWnd, IDC_BTN_INDICATOR), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::vector<double> LastFrame(CWaveBuffer& buffer)
{
    // Held through the copy, as the worker may be appending.
    CAutoBaseLock hold(&buffer.m_lock);
    std::vector<double> samples;
    if (!buffer.m_pWindow || buffer.m_nSampleType != SAMPLE_TYPE_DOUBLE)
        return samples;
    const double* window = reinterpret_cast<const double*>(buffer.m_pWindow);
    // With 3 frames of 16 kept, total is 48 and the newest frame is samples 32 to 47.
    const long long total = static_cast<long long>(buffer.m_nFramesKept) * buffer.m_nFrameLength;
    samples.assign(window + total - buffer.m_nFrameLength, window + total);
    return samples;
}

int DispatchUpdateMessages(HWND page)
{
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, page, WM_REALTIME_UPDATE, WM_REALTIME_UPDATE, PM_REMOVE)) {
        ++count;
        DispatchMessageW(&msg);
    }
    return count;
}

bool SaverActive()
{
    BOOL active = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active != FALSE;
}

void SetSaver(bool active) { SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, active ? TRUE : FALSE, nullptr, 0); }

void ObjectInfoPageSimTest::SetUp()
{
    // Noted before any page can start a show, which may switch the saver off.
    m_saverBefore = SaverActive();
    ObjectInfoPageTest::SetUp();
    ASSERT_TRUE(m_sim.Connect()) << "no simulator on the control port: run through ctest (radar_sim fixture)";
    ASSERT_TRUE(m_sim.Ok("reset"));
}

void ObjectInfoPageSimTest::TearDown()
{
    // The page goes before the port it reads from is closed. The base's TearDown then finds no
    // window left to destroy.
    if (m_page.m_hWnd)
        m_page.DestroyWindow();
    m_sim.Ok("fault none");
    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    ObjectInfoPageTest::TearDown();
    // Last, because ending a show also sets the saver.
    SetSaver(m_saverBefore);
}

void ObjectInfoPageSimTest::Connect()
{
    ASSERT_TRUE(OpenSimulatorPort());
    ASSERT_TRUE(m_sim.Ok("reset"));   // the command words from here on
}
