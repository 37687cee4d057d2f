// The realtime page without a module: template, chart set-up, settings,
// readout, presence strip and tooltips, with real windows under Wine.
#include "ObjectInfoPageFixture.h"
#include "TestLanguages.h"

#include "AppStrings_rc.h"
#include "Coordinate.h"

#include <climits>
#include <future>
#include <thread>
#include <vector>

namespace {

// Reads the height back from the font object itself, so that fonts made in different ways can be
// compared by what GDI holds. The structure starts zeroed, so a font without a handle gives 0 and
// does not match a real one.
int FontHeight(const CFont& font)
{
    LOGFONTW lf = {};
    font.GetLogFont(&lf);
    return lf.lfHeight;
}

} // namespace

TEST_F(ObjectInfoPageTest, TemplateTextsAndStoppedStateInBothLanguages)
{
    struct Case {
        LANGID language;
        const wchar_t *range, *start, *calc, *apply;
    };
    const Case cases[] = {
        {kEnglish, L"Target Range: 0.00 m\r\n\r\n", L"Start", L"Calc. Thres.", L"Apply Thres."},
        {kChinese, L"目标距离: 0.00米\r\n", L"开始", L"生成门限", L"应用门限"},
    };
    for (const Case& c : cases) {
        // Each pass builds the page anew in its own language and destroys it at the end of the
        // pass, because the one m_page object is used for both.
        CreatePage(c.language);
        // Showing the page without a module stops a show that never ran.
        EXPECT_EQ(c.range, Text(IDC_STATIC_RANGE));
        EXPECT_EQ(c.start, Text(IDC_BTN_START));
        EXPECT_EQ(c.calc, Text(IDC_BTN_CALC_THRES));
        EXPECT_EQ(c.apply, Text(IDC_BTN_APPLY_THRES));
        EXPECT_FALSE(Enabled(IDC_BTN_CALC_THRES));
        EXPECT_FALSE(Enabled(IDC_BTN_APPLY_THRES));
        // The lamp is a button control used as a display. It has to stay disabled, or a click
        // could change the state that the readout sets.
        EXPECT_FALSE(Enabled(IDC_BTN_INDICATOR));
        EXPECT_FALSE(LampOn());
        // Enter and Esc leave the page as it is.
        m_page.SendMessage(WM_COMMAND, IDOK, 0);
        m_page.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(::IsWindow(m_page.m_hWnd) && m_page.IsWindowVisible());
        m_page.DestroyWindow();
    }
}

TEST_F(ObjectInfoPageTest, ChartsFollowTheUiScale)
{
    CreatePage();
    // The scale is set on the finished page and the chart set-up run again, so the sizes expected
    // below are those for 1.5, whatever scale the machine running the test has.
    m_page.m_dScale = 1.5;
    m_page.InitWaveWnd();
    CFont twelve;
    // CreatePointFont takes tenths of a point, so 120 is 12 points. Comparing against a font made
    // here keeps the check independent of the screen's resolution.
    twelve.CreatePointFont(120, L"Arial");
    for (CWaveWnd* chart : {&m_page.m_EnergyWaveWnd, &m_page.m_DistanceWaveWnd}) {
        WaveTextItem* title = TextItem(*chart, 0);
        ASSERT_TRUE(title && title->Font);
        EXPECT_EQ(22.0f, title->Font->GetSize());
        EXPECT_EQ(15.0f, TextItem(*chart, 1)->Font->GetSize());
        EXPECT_EQ(75, chart->m_AxisLeft.Size);
        EXPECT_EQ(36, chart->m_AxisBottom.Size);
        // The default width of 5 times 1.5 is 7.5, and the fraction is dropped, not rounded up.
        EXPECT_EQ(7, chart->m_nWaveLineWidth);
        EXPECT_EQ(FontHeight(twelve), FontHeight(chart->m_AxisBottom.Coordinate.m_font));
        EXPECT_EQ(FontHeight(twelve), FontHeight(chart->m_AxisLeft.Coordinate.m_font));
    }
    const wchar_t* labels[] = {L"T0-60", L"T0-50", L"T0-40", L"T0-30", L"T0-20", L"T0-10", L"T0"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(std::wstring(labels[i]),
                  (LPCWSTR)m_page.m_DistanceWaveWnd.m_AxisBottom.Coordinate.GetLabelText(i, FALSE));
        EXPECT_EQ(std::wstring(labels[i]), (LPCWSTR)m_page.m_DistanceWaveWnd.m_AxisTop.Coordinate.GetLabelText(i, FALSE));
    }
    EXPECT_EQ(3, m_page.m_EnergyWaveWnd.m_nWaveCount);
    EXPECT_EQ(16, m_page.m_EnergyWaveWnd.m_nSamplesPerFrame);
    EXPECT_EQ(571, m_page.m_DistanceWaveWnd.m_nSamplesPerFrame);
}

// The energy chart: gates 0 to 15 with seven labels, 0 dB up to the display
// maximum with five; the range chart: 0 to 11.2 m with five. Labels are
// printed with the axes' 0 decimals, the vertical ones from the top down.
TEST_F(ObjectInfoPageTest, AxesSpanTheGatesTheDisplayMaximumAndTheRange)
{
    CreatePage();
    m_page.m_nEnergyDisplayMax = 80;
    m_page.InitWaveWnd();
    struct Axis {
        const char* what;
        const CCoordinate& axis;
        BOOL vertical;
        double min, max;
        std::vector<std::wstring> labels;
    };
    const Axis axes[] = {
        {"energy X", m_page.m_EnergyWaveWnd.m_AxisBottom.Coordinate, FALSE, 0.0, 15.0,
         {L"0", L"3", L"5", L"8", L"10", L"13", L"15"}},
        {"energy Y", m_page.m_EnergyWaveWnd.m_AxisLeft.Coordinate, TRUE, 0.0, 80.0,
         {L"80", L"60", L"40", L"20", L"0"}},
        {"range Y", m_page.m_DistanceWaveWnd.m_AxisLeft.Coordinate, TRUE, 0.0, 11.2,
         {L"11", L"8", L"6", L"3", L"0"}},
    };
    for (const Axis& a : axes) {
        EXPECT_EQ(a.min, a.axis.m_dMin) << a.what;
        EXPECT_EQ(a.max, a.axis.m_dMax) << a.what;
        ASSERT_EQ(static_cast<int>(a.labels.size()), a.axis.m_nLabelCount) << a.what;
        for (size_t i = 0; i < a.labels.size(); ++i)
            EXPECT_EQ(a.labels[i], (LPCWSTR)a.axis.GetLabelText(static_cast<int>(i), a.vertical)) << a.what << " " << i;
    }
}

TEST_F(ObjectInfoPageTest, HandEditedLineWidthsSaturateInsteadOfOverflowing)
{
    // Times the scale of 1.5 these widths become 3,000,000,000 and -3,000,000,000, both outside
    // the range of a 32-bit int. Converting such a double straight to int is undefined in C++, so
    // the result has to be clamped to INT_MAX or INT_MIN first.
    LoadConfigText("<AppConfig><ObjectInfo EnergyWaveWnd_WaveLineWidth=\"2000000000\" "
                   "DistanceWaveWnd_WaveLineWidth=\"-2000000000\"/></AppConfig>");
    CreatePage();
    m_page.m_dScale = 1.5;
    m_page.InitWaveWnd();
    EXPECT_EQ(INT_MAX, m_page.m_EnergyWaveWnd.m_nWaveLineWidth);
    EXPECT_EQ(INT_MIN, m_page.m_DistanceWaveWnd.m_nWaveLineWidth);
}

TEST_F(ObjectInfoPageTest, NoObjectInfoWritesTheTenDefaultsInOrderOnClose)
{
    CreatePage();
    // Destroying the window is what writes the settings, so the file can be read only after this
    // call.
    m_page.DestroyWindow();
    const std::string file = ReadConfigFile();
    // One unbroken piece of text fixes the names, the values, the order and the single spaces
    // between the ten attributes. It stops before the end of the element, so whatever follows the
    // last attribute is left open.
    const char* expected =
        "<ObjectInfo EnergyWaveWnd_ActiveColor=\"0xff000000\" EnergyWaveWnd_InactiveColor=\"0xbfc3c3c3\" "
        "EnergyWaveWnd_ValueAutoScale=\"0\" EnergyWaveWnd_ValueDisplayMax=\"100\" EnergyWaveWnd_WaveLineWidth=\"5\" "
        "DistanceWaveWnd_ActiveColor=\"0xffc3c3c3\" DistanceWaveWnd_InactiveColor=\"0xff000000\" "
        "DistanceWaveWnd_WaveLineWidth=\"5\" TriggerSensingScale=\"5.000000\" HoldSensingScale=\"3.500000\"";
    EXPECT_NE(std::string::npos, file.find(expected)) << file;
}

TEST_F(ObjectInfoPageTest, SettingsAreReadWhenPresentAndWrittenBackWhole)
{
    // The text mixes the cases a reader has to tell apart: an attribute the page does not know, an
    // empty value, attributes in another order than the defaults, and one that is missing. The
    // colour 0x80FF0000 is larger than INT_MAX and needs an unsigned conversion, while 1e300 tests
    // the length of the number when written back.
    LoadConfigText("<AppConfig><ObjectInfo Extra=\"kept\" EnergyWaveWnd_ValueDisplayMax=\"\" "
                   "EnergyWaveWnd_ActiveColor=\"0xff102030\" EnergyWaveWnd_ValueAutoScale=\"1\" "
                   "DistanceWaveWnd_ActiveColor=\"0x80FF0000\" TriggerSensingScale=\"1e300\"/></AppConfig>");
    CreatePage();
    EXPECT_EQ(100, m_page.m_nEnergyDisplayMax);   // empty: the default stays
    EXPECT_EQ(3.5, m_page.m_dHoldSensingScale);   // missing: the default stays
    EXPECT_EQ(0xff102030u, m_page.m_EnergyActiveColor);
    // The colour has to reach the chart as well as the page's own setting, since the chart paints
    // its background from its own copy.
    EXPECT_EQ(0xff102030u, m_page.m_EnergyWaveWnd.m_clrBkColor);
    EXPECT_EQ(1, m_page.m_EnergyWaveWnd.m_bValueAutoScale);
    EXPECT_EQ(0x80FF0000u, m_page.m_DistanceActiveColor);
    EXPECT_EQ(1e300, m_page.m_dTriggerSensingScale);
    m_page.DestroyWindow();

    const std::string file = ReadConfigFile();
    // The attributes keep the places they had in the loaded text: the unknown one stays first and
    // the display maximum stays ahead of the active colour, the reverse of the default order. The
    // empty maximum comes back as 100.
    EXPECT_NE(std::string::npos, file.find("<ObjectInfo Extra=\"kept\" EnergyWaveWnd_ValueDisplayMax=\"100\" "
                                           "EnergyWaveWnd_ActiveColor=\"0xff102030\""))
        << file;
    // All 301 digits and the six decimals, not a text cut at 15 characters.
    const std::string key = "TriggerSensingScale=\"";
    const size_t at = file.find(key);
    ASSERT_NE(std::string::npos, at) << file;
    const std::string value = file.substr(at + key.size(), file.find('"', at + key.size()) - at - key.size());
    // 1e300 has 301 digits before the point, and the point and six decimals add 7, which makes 308
    // characters.
    EXPECT_EQ(308u, value.size()) << value;
    EXPECT_EQ(".000000", value.substr(value.size() - 7));
    EXPECT_EQ(1e300, strtod(value.c_str(), nullptr));
}

TEST_F(ObjectInfoPageTest, ReadoutAndLampFollowTheTargetState)
{
    struct Case {
        LANGID language;
        int state, rangeCm;
        bool lampBefore;
        const wchar_t* text;
        bool lampAfter;
    };
    const Case cases[] = {
        {kEnglish, 0, 300, true, L"Target Range: 0.00 m\r\n\r\n", false},
        {kChinese, 0, 300, true, L"目标距离: 0.00米\r\n", false},
        {kEnglish, 1, 250, false, L"Target Range: 2.50 m\r\n\r\n", true},
        {kChinese, 1, 250, false, L"目标距离: 2.50米\r\n", true},
        {kEnglish, 2, 250, true, L"", true},
        {kEnglish, 2, 250, false, L"", false},
    };
    for (const Case& c : cases) {
        CreatePage(c.language);
        ::SendMessageW(::GetDlgItem(m_page.m_hWnd, IDC_BTN_INDICATOR), BM_SETCHECK, c.lampBefore, 0);
        m_page.m_TargetInfo.Store(c.state, c.rangeCm);
        m_page.UpdateTargetInfo();
        EXPECT_EQ(c.text, Text(IDC_STATIC_RANGE)) << "state " << c.state;
        EXPECT_EQ(c.lampAfter, LampOn()) << "state " << c.state;
        m_page.DestroyWindow();
    }
}

TEST_F(ObjectInfoPageTest, TooltipsOfBothChartsInBothLanguages)
{
    struct Case {
        LANGID language;
        int wave, sample;
        double value;
        UINT_PTR context;
        const wchar_t* text;
    };
    // Context 1 is the distance chart, which has a text for wave 0 alone; context 0 is the energy
    // chart with waves 0 to 2; other combinations give an empty text. Sample 570 reads 0.1 s and
    // sample 0 reads 60.0 s. A step of exactly 0.1 s would give 57.1 s for the oldest of the 571
    // samples, while 60 / 571, about 0.105 s, fits both ends.
    const Case cases[] = {
        {kEnglish, 0, 570, 2.5, 1, L"No. 0.1s Range: 2.5 m"},
        {kChinese, 0, 570, 2.5, 1, L"第0.1s 距离: 2.5米"},
        {kEnglish, 0, 0, 2.5, 1, L"No. 60.0s Range: 2.5 m"},
        {kEnglish, 1, 0, 2.5, 1, L""},
        {kEnglish, 0, 5, 41.04, 0, L"RG No.5 Target Energy: 41.0 dB"},
        {kEnglish, 1, 3, 30.0, 0, L"RG No.3 Trigger Energy: 30.0 dB"},
        {kChinese, 1, 3, 30.0, 0, L"距离门3 触发能量: 30.0dB"},
        {kEnglish, 2, 15, 12.0, 0, L"RG No.15 Hold Energy: 12.0 dB"},
        {kEnglish, 3, 3, 30.0, 0, L""},
        {kEnglish, 0, 3, 30.0, 2, L""},
    };
    for (const Case& c : cases) {
        // The text follows the language in force at the moment of the call, so no window has to be
        // created for this test.
        AfxSetUILanguage(c.language);
        CString text = m_page.GetTooltipText(c.wave, c.sample, 0, 16, c.value, c.context);
        EXPECT_EQ(std::wstring(c.text), (LPCWSTR)text) << "wave " << c.wave << " context " << c.context;
    }
}

TEST_F(ObjectInfoPageTest, PaintHistoryShadesTheRunOfTheNewestEntriesToTheRightEdge)
{
    // The width is 2 x 571, two pixels for each history entry, so that the edge of the shaded run
    // falls on a known column.
    const int width = 1142, height = 20;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so row y starts at pixels[y * width]. At 32
    // bits a pixel the rows have no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(bitmap);
    UINT32* pixels = static_cast<UINT32*>(bits);
    const UINT32 fill = 0xFF102030;
    for (int i = 0; i < width * height; ++i)
        pixels[i] = fill;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), bitmap);

    // The ten newest entries are set. The run they give is 21 columns wide, 1121 to 1141: two for
    // each entry and one more at its left edge. Column 1120 must keep the fill colour.
    for (int i = 561; i < 571; ++i)
        m_page.m_pHistory[i] = 1;
    RECT area = {0, 0, width, height};
    m_page.PaintHistory(&dc, &area);
    // GDI may hold drawing calls back in a batch. Without the flush, the bitmap's memory could be
    // read before the strip has been drawn into it.
    GdiFlush();
    // The first and the last row together show that the strip covers the full height of the area.
    for (int y : {0, height - 1}) {
        EXPECT_EQ(fill, pixels[y * width + 1120]) << "row " << y;
        for (int x = 1121; x < width; ++x)
            ASSERT_EQ(0xFFC3C3C3u, pixels[y * width + x]) << "column " << x << " row " << y;
        EXPECT_EQ(fill, pixels[y * width]) << "row " << y;
    }
    // The bitmap has to leave the device context before it is deleted, as GDI does not delete a
    // bitmap that is still selected.
    SelectObject(dc.GetSafeHdc(), old);
    dc.DeleteDC();
    DeleteObject(bitmap);
}

TEST_F(ObjectInfoPageTest, TheStripSurvivesARedrawOfThePlotWithoutANewFrame)
{
    CreatePage();
    CWaveWnd& chart = m_page.m_DistanceWaveWnd;
    for (int i = 561; i < 571; ++i)
        m_page.m_pHistory[i] = 1;
    for (int redraw = 0; redraw < 2; ++redraw) {
        // A resize or a second paint: the plot background is drawn again,
        // while no frame moved the history.
        chart.m_bPlotDirty = TRUE;
        m_page.m_bHistoryChanged = redraw == 0;   // a frame moved it before the first redraw only
        chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const int width = chart.m_rcPlot.right - chart.m_rcPlot.left;
        const int height = chart.m_rcPlot.bottom - chart.m_rcPlot.top;
        ASSERT_GT(width, 10);
        ASSERT_TRUE(chart.m_pPlotBits);
        EXPECT_EQ(0xFFC3C3C3u, chart.m_pPlotBits[(height / 2) * width + width - 1]) << "redraw " << redraw;
        EXPECT_NE(0xFFC3C3C3u, chart.m_pPlotBits[(height / 2) * width]) << "redraw " << redraw;
        EXPECT_EQ(0, m_page.m_bHistoryChanged) << "the drawn strip leaves the history marked as moved";
    }
}

// A frame marks the range chart's plot for a redraw only when the presence
// strip moved: an empty room redraws nothing behind the curve.
TEST_F(ObjectInfoPageTest, AFrameRedrawsTheStripOnlyWhenItMoves)
{
    CreatePage();
    CWaveWnd& chart = m_page.m_DistanceWaveWnd;
    chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(chart.m_bPlotDirty);
    unsigned char payload[35] = {};   // state 0: the empty room goes on
    auto frame = [&] { std::thread([&] { m_page.OnRealtimeFrame(payload); }).join(); };
    frame();
    EXPECT_FALSE(chart.m_bPlotDirty) << "an unchanged strip was marked for a redraw";
    EXPECT_EQ(0, m_page.m_bHistoryChanged);

    payload[0] = 1;   // a target at 2.5 m
    payload[1] = 250;
    frame();
    EXPECT_TRUE(chart.m_bPlotDirty);
    EXPECT_EQ(1, m_page.m_bHistoryChanged);
    chart.UpdateWindow();
    const int width = chart.m_rcPlot.right - chart.m_rcPlot.left;
    const int height = chart.m_rcPlot.bottom - chart.m_rcPlot.top;
    ASSERT_GT(width, 10);
    EXPECT_EQ(0xFFC3C3C3u, chart.m_pPlotBits[(height / 2) * width + width - 1]) << "the newest entry is not shaded";
    EXPECT_NE(0xFFC3C3C3u, chart.m_pPlotBits[(height / 2) * width]);
    PumpPending();
    EXPECT_EQ(L"Target Range: 2.50 m\r\n\r\n", Text(IDC_STATIC_RANGE));
    EXPECT_TRUE(LampOn());
}

TEST_F(ObjectInfoPageTest, StartWithoutAModuleShowsOneErrorAndStaysStopped)
{
    CreatePage();
    Click(IDC_BTN_START);
    // An assertion that ends the test here protects the element accesses below from an empty list.
    ASSERT_EQ(1u, m_modal.messageBoxes.size());
    EXPECT_EQ(std::wstring(L"Device Not Connected"), (LPCWSTR)m_modal.messageBoxes[0].text);
    EXPECT_EQ(std::wstring(L"Error"), (LPCWSTR)m_modal.messageBoxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_modal.messageBoxes[0].type & MB_ICONMASK);
    EXPECT_EQ(m_page.m_hWnd, m_modal.messageBoxes[0].owner);
    EXPECT_EQ(L"Start", Text(IDC_BTN_START));
    EXPECT_FALSE(m_page.IsRunning());
    // The start is refused before it is logged, so the log holds no start without a matching stop.
    EXPECT_EQ(0, m_log.Count("Start Realtime data show."));
}

// A device library that reports no usable buffer size ends the run at once
// without reading. The library reports 0 only for a handle that is not open
// (an open one keeps 256 for any smaller answer of the module), and a read
// on that handle would end the run as a lost link: so the run must end
// without reporting one.
TEST_F(ObjectInfoPageTest, WorkerWithoutABufferSizeEndsAtOnce)
{
    CreatePage();
    ASSERT_EQ(0, VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(nullptr));
    m_page.m_hDevice = nullptr;
    m_page.m_bStop = 0;
    std::future<unsigned int> run = std::async(std::launch::async, [this] { return m_page.ThreadProc(0); });
    const bool ended = run.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    m_page.m_bStop = 1;
    EXPECT_TRUE(ended);
    EXPECT_EQ(0u, run.get());
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, m_page.m_hWnd, WM_DEVICE_LINK_LOST, WM_DEVICE_LINK_LOST, PM_NOREMOVE))
        << "the run read from the handle";
}
