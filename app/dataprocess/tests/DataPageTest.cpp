// The data page in a stand-in main window under Wine, without a module:
// settings, charts, tooltips, control states, replays and the folder browser.
#include "DataPageFixture.h"
#include "TestLanguages.h"

#include "ABDFrame.h"
#include "AppConfig.h"
#include "TextEncodings.h"

#include <math.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

// Each character is cut to its low byte, so only ASCII text survives. That is enough for the
// expected settings text and the failure messages; Chinese tooltip texts come out garbled there
// without changing a result.
std::string Narrow(const std::wstring& w)
{
    std::string s;
    for (wchar_t c : w)
        s += static_cast<char>(c);
    return s;
}

// The file's text with every run of white space made one blank.
std::string Collapsed(const std::string& text)
{
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// Keeps the text the browser was handed as its callback value, while it is alive.
class CFolderRecorder : public CModalRecorder {
public:
    CString OnBrowseForFolder(const AfxFolderBrowseRequest& request) override
    {
        preselected.push_back(reinterpret_cast<LPCWSTR>(request.param));
        return CModalRecorder::OnBrowseForFolder(request);
    }
    std::vector<std::wstring> preselected;
};

double PointSize(CWaveWnd& chart, LONGLONG key)
{
    WaveTextItem* item = PageTestHost::TextItem(chart, key);
    return item && item->Font ? item->Font->GetSize() : -1.0;
}

class DataPageReplayTest : public DataPageTest {
protected:
    // Load Data answered with this file.
    void LoadData(const std::wstring& path)
    {
        // The answer has to be queued before the click, because the file dialog asks for it while
        // the click is being handled.
        m_modal.fileAnswers.push_back({IDOK, path.c_str()});
        Click(IDC_BTN_LOAD_DATA);
    }
};

} // namespace

// The page takes ten samples a second: the default 20 s gives 200 samples, an axis from 0 to 20
// and waves of 200 points.
TEST_F(DataPageTest, FirstStartShowsTheDefaultsAndWritesThemInOrderOnClose)
{
    // A SaveData folder left by an earlier run would make the check for its absence below fail.
    RemoveFolderTree(ProgramFile(L"SaveData"));
    CreatePage();
    EXPECT_EQ(L"20", Text(IDC_EDIT_SCAN_TIME));
    EXPECT_EQ(200, m_page.m_nSampleCount);
    for (CWaveWnd* chart : {&m_page.m_EnergyWaveWnd, &m_page.m_DistanceWaveWnd}) {
        EXPECT_EQ(0.0, chart->m_AxisBottom.Coordinate.m_dMin);
        EXPECT_EQ(20.0, chart->m_AxisBottom.Coordinate.m_dMax);
        EXPECT_EQ(200, chart->m_Waves[0].Buffer.m_nFrameLength);
    }
    const std::wstring folder = ProgramFolder() + L"\\SaveData";
    EXPECT_EQ(folder, Text(IDC_EDIT_SAVE_FOLDER));
    HWND gates = GetDlgItem(m_page.m_hWnd, IDC_COMBO_RANGE_GATE);
    EXPECT_EQ(16, SendMessageW(gates, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendMessageW(gates, CB_GETCURSEL, 0, 0));
    wchar_t last[8] = L"";
    SendMessageW(gates, CB_GETLBTEXT, 15, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(L"15", last);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.c_str())) << "the folder is made only when a scan starts";

    m_page.DestroyWindow();
    // The settings are written as the window is destroyed, so the file can be read only after
    // that. Collapsed turns the line breaks between attributes into blanks, which lets one search
    // check values and order together.
    const std::string saved = Collapsed(ReadWholeFile(ProgramFile(L"appConfig.xml")));
    const std::string expected = "<DataProcess EnergyWaveWnd_BkColor=\"0x00000000\" EnergyWaveWnd_ValueAutoScale=\"0\" "
                                 "EnergyWaveWnd_ValueDisplayMax=\"100\" EnergyWaveWnd_WaveLineWidth=\"5\" "
                                 "DistanceWaveWnd_BkColor=\"0x00000000\" DistanceWaveWnd_WaveLineWidth=\"5\" "
                                 "ScanTime=\"20\" SaveFilePath=\"" + Narrow(folder) + "\" />";
    EXPECT_NE(std::string::npos, saved.find(expected)) << saved;
}

// The stored attributes are in another order than the page's own, and one of them is unknown to
// it. Saving must update them in place, keep Other, and append what was missing, such as
// EnergyWaveWnd_ValueAutoScale, after them.
TEST_F(DataPageTest, StoredSettingsAreReadAndAnExistingElementKeepsItsOrder)
{
    LoadConfigText("<AppConfig><DataProcess Other=\"x\" ScanTime=\"100\" SaveFilePath=\"C:\\Captures\" "
                   "EnergyWaveWnd_BkColor=\"0x11223344\" EnergyWaveWnd_WaveLineWidth=\"3\" "
                   "EnergyWaveWnd_ValueDisplayMax=\"\"/></AppConfig>");
    CreatePage();
    EXPECT_EQ(L"100", Text(IDC_EDIT_SCAN_TIME));
    EXPECT_EQ(1000, m_page.m_nSampleCount);
    EXPECT_EQ(L"C:\\Captures", Text(IDC_EDIT_SAVE_FOLDER));
    EXPECT_EQ(0x11223344u, m_page.m_EnergyWaveWnd.m_clrBkColor);
    EXPECT_EQ(3, m_page.m_EnergyWaveWnd.m_nWaveLineWidth);
    EXPECT_EQ(100.0, m_page.m_EnergyWaveWnd.m_dYMax) << "an empty value keeps the default";
    m_page.DestroyWindow();
    const std::string saved = Collapsed(ReadWholeFile(ProgramFile(L"appConfig.xml")));
    // The four backslashes in the literal are two in the expression, which match the single one in
    // the path. The pattern stops before the attributes of the distance chart, so these are not
    // checked here.
    EXPECT_TRUE(std::regex_search(saved, std::regex("<DataProcess Other=\"x\" ScanTime=\"100\" SaveFilePath=\"C:\\\\Captures\" "
                                                    "EnergyWaveWnd_BkColor=\"0x11223344\" EnergyWaveWnd_WaveLineWidth=\"3\" "
                                                    "EnergyWaveWnd_ValueDisplayMax=\"100\" EnergyWaveWnd_ValueAutoScale=\"0\"")))
        << saved;
}

// A capture folder beyond ASCII, in the code page or not, is stored as it
// is and shown again at the next start; the file reads as it declares.
TEST_F(DataPageTest, TheCaptureFolderIsStoredAsItIsAndShownAtTheNextStart)
{
    const std::wstring folder = L"C:\\Messungen \u00e4\u20ac \u4e09";
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    SetDlgItemTextW(m_page.m_hWnd, IDC_EDIT_SAVE_FOLDER, folder.c_str());
    m_page.DestroyWindow();

    std::wstring text;
    std::string how;
    EXPECT_TRUE(DecodeAsDeclared(ReadWholeFile(ProgramFile(L"appConfig.xml")), &text, &how)) << how;
    EXPECT_NE(std::wstring::npos, text.find(L"SaveFilePath=\"" + folder + L"\"")) << how;

    LoadConfigText("");
    LoadAppConfig();
    CreatePage();
    EXPECT_EQ(folder, Text(IDC_EDIT_SAVE_FOLDER));
}

TEST_F(DataPageTest, AnEmptyStoredSaveFolderShowsTheDefaultOne)
{
    LoadConfigText("<AppConfig><DataProcess SaveFilePath=\"\"/></AppConfig>");
    CreatePage();
    EXPECT_EQ(ProgramFolder() + L"\\SaveData", Text(IDC_EDIT_SAVE_FOLDER));
}

// Text that is no number leaves the default of 20, while a number is brought into 10 to 36000: "5"
// becomes 10 and 100 samples, "36001" becomes 36000 and 360000 samples.
TEST_F(DataPageTest, StoredScanTimeIsKeptWithinTheEditsLimits)
{
    const struct {
        const char* attribute;   // null: no attribute
        int scanTime;
    } cases[] = {{nullptr, 20}, {"", 20}, {"abc", 20}, {"0", 10}, {"5", 10}, {"-5", 10},
                 {"36001", 36000}, {"2147483647", 36000}, {"100", 100}};
    for (const auto& c : cases) {
        LoadConfigText(c.attribute ? std::string("<AppConfig><DataProcess ScanTime=\"") + c.attribute + "\"/></AppConfig>"
                                   : std::string("<AppConfig><DataProcess/></AppConfig>"));
        // A new page for each case starts from the default, so a value kept after unreadable text
        // cannot be the one the case before had set.
        CProbeDataPage page;
        page.m_hDevice = m_hDevice;
        page.m_pRadarParam = &m_param;
        ASSERT_TRUE(page.Create(IDD_DATA_PROCESS, &m_mainWnd));
        const char* name = c.attribute ? c.attribute : "(missing)";
        EXPECT_EQ(c.scanTime, page.m_nScanTime) << name;
        EXPECT_EQ(c.scanTime * 10, page.m_nSampleCount) << name;
        EXPECT_EQ(std::to_wstring(c.scanTime), WindowText(GetDlgItem(page.m_hWnd, IDC_EDIT_SCAN_TIME))) << name;
        EXPECT_EQ(c.scanTime * 10, page.m_DistanceWaveWnd.m_Waves[0].Buffer.m_nFrameLength) << name;
        page.DestroyWindow();
    }
}

// Feeds frames straight into OnScanFrame, with no replay running, and follows the index at which
// each result is stored. The energy belongs to the chosen gate 3, but the range comes from the
// strongest gate, so a frame can have one without the other.
TEST_F(DataPageTest, EachFrameRecordsTheGatesEnergyAndTheStrongestRangeAtTheRunsIndex)
{
    // 10 s makes 100 samples, few enough to run past the end below.
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    // Choosing a gate zeroes the arrays, so it comes before the first frame.
    SelectGate(3);
    // Raw 10000 is 10 * log10(10000) = 40 dB. With gate 5 at 20000 the energy stays at gate 3's 40
    // dB while the range moves to 5 * 0.7 = 3.5 m. Raw 1000 is 30 dB and gives no range, and a
    // lone gate 0 is at 0 m.
    const struct {
        std::vector<std::pair<int, uint16_t>> energies;
        double energyDb, rangeM;
    } frames[] = {
        {{{3, 10000}}, 40.0, 2.1},
        {{{3, 10000}, {5, 10000}}, 40.0, 2.1},
        {{{5, 20000}, {3, 10000}}, 40.0, 3.5},
        {{{3, 1000}}, 30.0, 0.0},
        {{}, 0.0, 0.0},
        {{{0, 10000}}, 0.0, 0.0},
    };
    for (size_t i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
        const std::string frame = DataFrame(frames[i].energies);
        // OnScanFrame expects the payload, so the pointer skips the frame header.
        m_page.OnScanFrame(reinterpret_cast<const unsigned char*>(frame.data()) + ABD_FRAME_HEADER_SIZE);
        EXPECT_NEAR(frames[i].energyDb, m_page.Energy()[i], 1e-9) << "frame " << i;
        EXPECT_NEAR(frames[i].rangeM, m_page.Range()[i], 1e-9) << "frame " << i;
    }
    EXPECT_EQ(6, m_page.m_nSampleTaken);
    // The charts got the whole arrays, pushed twice.
    EXPECT_EQ(m_page.Energy(), NewestFrame(m_page.m_EnergyWaveWnd, 0));
    EXPECT_EQ(m_page.Energy(), FrameBeforeNewest(m_page.m_EnergyWaveWnd, 0));
    EXPECT_EQ(m_page.Range(), NewestFrame(m_page.m_DistanceWaveWnd, 0));
    EXPECT_EQ(m_page.Range(), FrameBeforeNewest(m_page.m_DistanceWaveWnd, 0));

    // Gates 3 and 9 are equally strong and the lower one wins, hence 2.1 m. The loop makes 124
    // calls: the first 94 fill the indices 6 to 99, and the last 30 must neither be counted nor
    // written past the arrays.
    const std::string strong = DataFrame({{3, 60000}, {9, 60000}});
    for (int i = 6; i < 130; ++i)
        m_page.OnScanFrame(reinterpret_cast<const unsigned char*>(strong.data()) + ABD_FRAME_HEADER_SIZE);
    EXPECT_EQ(100, m_page.m_nSampleTaken) << "frames past the count are ignored";
    EXPECT_NEAR(2.1, m_page.Range()[99], 1e-9);
}

// Choosing a gate restarts the energy chart with its wave at zero, the trigger threshold as wave 1
// and the hold threshold as wave 2. Both frames in the buffer must hold the new lines, or old data
// would still show.
TEST_F(DataPageTest, ResetShowsTheGatesThresholdsAsFlatLines)
{
    m_param.TriggerGateThreshold[2] = 33.5;
    m_param.HoldGateThreshold[2] = 28.25;
    CreatePage();
    // Gate 2 at 40 dB is above its trigger of 33.5, so this frame puts 2 * 0.7 = 1.4 m into the
    // range array. The flat zero range line at the end shows that the reset removed it.
    const std::string frame = DataFrame({{2, 10000}});
    m_page.OnScanFrame(reinterpret_cast<const unsigned char*>(frame.data()) + ABD_FRAME_HEADER_SIZE);
    SelectGate(2);
    EXPECT_EQ(2, m_page.m_nGate);
    EXPECT_EQ(std::vector<double>(200, 0.0), m_page.Energy()) << "the arrays are zeroed";
    const struct {
        int wave;
        double value;
    } waves[] = {{0, 0.0}, {1, 33.5}, {2, 28.25}};
    for (const auto& w : waves) {
        EXPECT_EQ(std::vector<double>(200, w.value), NewestFrame(m_page.m_EnergyWaveWnd, w.wave)) << w.wave;
        EXPECT_EQ(std::vector<double>(200, w.value), FrameBeforeNewest(m_page.m_EnergyWaveWnd, w.wave)) << w.wave;
    }
    EXPECT_EQ(std::vector<double>(200, 0.0), NewestFrame(m_page.m_DistanceWaveWnd, 0));
}

// The text depends only on the arguments and the interface language, so no window is created.
// Sample 35 at ten a second is 3.5 s, and 27.34 is rounded to one decimal. Context 0 is the energy
// chart with three waves, context 1 the distance chart with one; any other pair in the table gives
// an empty text.
TEST_F(DataPageTest, TooltipsGiveTimeAndValueInBothLanguages)
{
    const struct {
        LANGID language;
        int wave;
        UINT_PTR context;
        double value;
        const wchar_t* text;
    } cases[] = {
        {kEnglish, 0, 0, 27.34, L"No. 3.5s Target Energy: 27.3 dB"},
        {kEnglish, 1, 0, 30.0, L"No. 3.5s Trigger Energy: 30.0 dB"},
        {kEnglish, 2, 0, 27.0, L"No. 3.5s Hold Energy: 27.0 dB"},
        {kEnglish, 0, 1, 2.1, L"No.3.5s Range: 2.1 m"},
        {kEnglish, 1, 1, 2.1, L""},
        {kEnglish, 0, 2, 2.1, L""},
        {kChinese, 0, 0, 27.34, L"第3.5s 目标能量: 27.3dB"},
        {kChinese, 0, 1, 2.1, L"第3.5s 距离: 2.1米"},
    };
    for (const auto& c : cases) {
        AfxSetUILanguage(c.language);
        EXPECT_EQ(std::wstring(c.text), (LPCWSTR)m_page.GetTooltipText(c.wave, 35, 0, 200, c.value, c.context))
            << Narrow(c.text);
    }
}

// The chart's mouse, as the user drives it: client coordinates.
void CtrlWheel(CWaveWnd& chart, int x, int y, int delta)
{
    POINT p = {x, y};
    ::ClientToScreen(chart.m_hWnd, &p);
    chart.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, delta), MAKELPARAM(p.x, p.y));
}

void DragX(CWaveWnd& chart, int x, int y, int dx)
{
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y));
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + dx, y));
}

// The time in seconds of the sample the tooltip names at plot column px.
double TooltipTime(CProbeDataPage& page, CWaveWnd& chart, int px)
{
    page.m_nTooltipSample = -1;
    const int y = (chart.m_rcPlot.top + chart.m_rcPlot.bottom) / 2;
    chart.m_ptTooltip = {-1, -1};   // a new point for the tooltip
    chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(chart.m_rcPlot.left + px, y));
    return page.m_nTooltipSample / 10.0;
}

// a - b on a clock of the given period, in -period / 2 .. period / 2.
double CyclicDifference(double a, double b, double period)
{
    double d = fmod(a - b, period);
    if (d > period / 2)
        d -= period;
    if (d < -period / 2)
        d += period;
    return d;
}

// After any zoom and pan the time axis names the samples shown: its range
// starts at the first sample's time and spans the view, every label is the
// time of the sample under it (as the tooltip there gives it) within 0 ..
// scan time, and a zoomed-out view shows the scan everywhere, never zeros.
TEST_F(DataPageReplayTest, TheTimeAxisNamesTheSamplesShownAfterZoomAndPan)
{
    for (int scanTime : {20, 36000}) {
        SCOPED_TRACE("scan time " + std::to_string(scanTime));
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
        LoadConfigText("<AppConfig><DataProcess ScanTime=\"" + std::to_string(scanTime) + "\"/></AppConfig>");
        CreatePage();
        SelectGate(5);   // the file's samples differ from each other and from 0.0
        const int n = scanTime * 10;
        LoadData(WriteCaptureFile(L"axis.dat", n));
        ASSERT_TRUE(WaitIdle(60000));
        ASSERT_EQ(n, m_page.m_nSampleTaken);

        CWaveWnd& chart = m_page.m_EnergyWaveWnd;
        const int w = chart.m_rcPlot.right - chart.m_rcPlot.left;
        const int cx = (chart.m_rcPlot.left + chart.m_rcPlot.right) / 2;
        const int cy = (chart.m_rcPlot.top + chart.m_rcPlot.bottom) / 2;
        const struct {
            const char* name;
            std::function<void()> view;
        } views[] = {
            {"one step in", [&] { CtrlWheel(chart, cx, cy, WHEEL_DELTA); }},
            {"three steps in", [&] { for (int i = 0; i < 3; ++i) CtrlWheel(chart, cx, cy, WHEEL_DELTA); }},
            {"one step out", [&] { CtrlWheel(chart, cx, cy, -WHEEL_DELTA); }},
            {"three steps out", [&] { for (int i = 0; i < 3; ++i) CtrlWheel(chart, cx, cy, -WHEEL_DELTA); }},
            {"panned right", [&] { DragX(chart, cx, cy, w / 4); }},
            {"panned left", [&] { DragX(chart, cx, cy, -w / 3); }},
            {"in off centre, then panned",
             [&] {
                 CtrlWheel(chart, chart.m_rcPlot.left + w / 5, cy, WHEEL_DELTA);
                 DragX(chart, cx, cy, w / 3);
             }},
            {"three steps out, then panned",
             [&] {
                 for (int i = 0; i < 3; ++i)
                     CtrlWheel(chart, chart.m_rcPlot.right - 5, cy, -WHEEL_DELTA);
                 DragX(chart, cx, cy, -w / 4);
             }},
        };
        for (const auto& v : views) {
            SCOPED_TRACE(v.name);
            chart.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cx, cy));
            const CCoordinate& axis = chart.m_AxisBottom.Coordinate;
            ASSERT_DOUBLE_EQ(0.0, axis.m_dMin) << "the double click restores 0 .. scan time";
            ASSERT_DOUBLE_EQ(scanTime, axis.m_dMax);
            v.view();
            ASSERT_NE(1.0, chart.m_dXZoom * (chart.m_nXOffset ? 2 : 1)) << "the view moved";

            const double span = axis.m_dMax - axis.m_dMin;
            const double pixel = span / (w - 1);   // seconds a column covers
            EXPECT_NEAR(0.0, CyclicDifference(axis.m_dMin, TooltipTime(m_page, chart, 0), scanTime), 0.1 + 1e-9)
                << "the axis starts at the first sample shown";
            EXPECT_NEAR(0.0, CyclicDifference(axis.m_dMax, TooltipTime(m_page, chart, w - 1), scanTime),
                        0.2 + pixel) << "and ends at the last";
            const int labels = axis.m_nLabelCount;
            const double labelRounding = 0.5 * pow(10.0, -axis.GetLabelDecimals());
            for (int i = 0; i < labels; ++i) {
                const double label = _wtof(axis.GetLabelText(i, FALSE));
                EXPECT_GE(label, 0.0) << "label " << i;
                EXPECT_LE(label, scanTime) << "label " << i;
                const int px = std::min(w - 1, static_cast<int>(floor(i * double(w) / (labels - 1) + 0.5)));
                EXPECT_NEAR(0.0, CyclicDifference(label, TooltipTime(m_page, chart, px), scanTime),
                            labelRounding + pixel + 0.2)
                    << "label " << i << " (" << label << ") over column " << px;
            }
            if (chart.m_dXZoom < 1.0) {
                const std::vector<double> energy = m_page.Energy();
                for (int px = 0; px < w; ++px) {
                    TooltipTime(m_page, chart, px);
                    ASSERT_GE(m_page.m_nTooltipSample, 0);
                    double value = 0;
                    ASSERT_TRUE(chart.m_Waves[0].Buffer.GetValueAt(chart.m_rcPlot, chart.m_dVisibleYMin,
                                                                  chart.m_dVisibleYMax, chart.m_nXOffset,
                                                                  chart.m_dXZoom, px, nullptr, nullptr, &value,
                                                                  nullptr));
                    ASSERT_EQ(energy[static_cast<size_t>(m_page.m_nTooltipSample)], value)
                        << "column " << px << " shows another value than the scan's sample there";
                }
            }
        }
    }
}

TEST_F(DataPageTest, ChartsFollowTheUiScale)
{
    CreatePage();
    m_page.m_dScale = 1.5;
    // The charts already have their waves from the creation of the page. Setting them up again
    // must apply the new scale without adding waves; the counts checked below are still 3 and 1.
    m_page.InitWaveWnd();
    CWaveWnd& energy = m_page.m_EnergyWaveWnd;
    CWaveWnd& range = m_page.m_DistanceWaveWnd;
    for (CWaveWnd* chart : {&energy, &range}) {
        // The default width of 5 times 1.5 is 7.5, and the fraction is dropped.
        EXPECT_EQ(7, chart->m_nWaveLineWidth);
        EXPECT_EQ(22.0, PointSize(*chart, 0));
        EXPECT_EQ(15.0, PointSize(*chart, 1));
        EXPECT_EQ(15.0, PointSize(*chart, 2));
        EXPECT_EQ(75, chart->m_AxisLeft.Size);
        EXPECT_EQ(36, chart->m_AxisBottom.Size);
        EXPECT_EQ(0x2A323Cu, chart->m_clrWndBk);
        EXPECT_TRUE(chart->m_bZoomX && chart->m_bZoomY && chart->m_bPanX && chart->m_bPanY);
        // CreatePointFont takes tenths of a point, so 120 means 12 points. LOGFONT holds a height
        // in logical units instead, so the axis fonts are compared with a font made the same way
        // rather than with a fixed number.
        CFont twelve;
        twelve.CreatePointFont(120, L"Arial");
        LOGFONTW want = {}, got = {};
        GetObjectW(twelve.m_hObject, sizeof want, &want);
        for (WaveAxis* axis : {&chart->m_AxisBottom, &chart->m_AxisLeft}) {
            ASSERT_TRUE(GetObjectW(axis->Coordinate.m_font.m_hObject, sizeof got, &got));
            EXPECT_EQ(want.lfHeight, got.lfHeight);
        }
    }
    EXPECT_EQ(15.0, PointSize(energy, 3));
    EXPECT_EQ(15.0, PointSize(energy, 6));
    EXPECT_EQ(15.0, PointSize(range, 3)) << "the range chart's help";
    // The legends stand 30 apart, beginning 15 below the top of the plot: keys 3, 4 and 5 are at
    // 15, 45 and 75.
    for (int key = 3; key <= 5; ++key) {
        WaveTextItem* legend = TextItem(energy, key);
        ASSERT_TRUE(legend);
        EXPECT_EQ(energy.m_rcPlot.top + 15 + 30 * (key - 3), legend->Rect.top) << key;
    }
    // Text colours are ARGB, while the wave colours below are COLORREF with red in the lowest
    // byte. So 0xFFFF0000 and 0x0000FF are the same red, and each legend has the colour of its
    // wave.
    EXPECT_EQ(0xFF00FF00u, TextItem(energy, 3)->Color);
    EXPECT_EQ(0xFFFF0000u, TextItem(energy, 4)->Color);
    EXPECT_EQ(0xFFFFFF00u, TextItem(energy, 5)->Color);
    EXPECT_EQ(0x7FFFFFFFu, TextItem(energy, 6)->Color);
    EXPECT_EQ(0x7FFFFFFFu, TextItem(range, 3)->Color);
    EXPECT_EQ(nullptr, TextItem(range, 4)) << "the range chart has no legends";
    EXPECT_EQ(3, energy.m_nWaveCount);
    EXPECT_EQ(0x00FF00u, energy.m_Waves[0].Color);
    EXPECT_EQ(0x0000FFu, energy.m_Waves[1].Color);
    EXPECT_EQ(0x00FFFFu, energy.m_Waves[2].Color);
    EXPECT_EQ(1, range.m_nWaveCount);
    // The axis covers all 16 gates at 0.7 m each, 16 * 0.7 = 11.2.
    EXPECT_EQ(11.2, range.m_AxisLeft.Coordinate.m_dMax);
}

// The refusal comes within the click itself, so the message box and the unlocked controls can be
// checked at once without waiting.
TEST_F(DataPageTest, CaptureWithoutAModuleComplainsAndStaysIdle)
{
    for (LANGID language : {kEnglish, kChinese}) {
        CreatePage(language);
        // The recorder outlives each round, so the first language's box must go before exactly one
        // is expected again.
        m_modal.messageBoxes.clear();
        EXPECT_EQ(language == kEnglish ? L"Capture Data" : L"采集数据", Text(IDC_BTN_CAPTURE));
        Click(IDC_BTN_CAPTURE);
        ASSERT_EQ(1u, m_modal.messageBoxes.size());
        EXPECT_EQ(language == kEnglish ? L"Device Not Connected" : L"设备未连接",
                  std::wstring(m_modal.messageBoxes[0].text));
        EXPECT_EQ(language == kEnglish ? L"Error" : L"错误", std::wstring(m_modal.messageBoxes[0].caption));
        // The type also carries the button choice; the mask leaves only the icon bits to compare.
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), m_modal.messageBoxes[0].type & MB_ICONMASK);
        EXPECT_EQ(m_page.m_hWnd, m_modal.messageBoxes[0].owner);
        EXPECT_FALSE(m_page.m_bRunning);
        for (int id : {IDC_EDIT_SCAN_TIME, IDC_EDIT_SAVE_FOLDER, IDC_BTN_BROWSE_FOLDER, IDC_COMBO_RANGE_GATE,
                       IDC_BTN_CAPTURE, IDC_BTN_LOAD_DATA})
            EXPECT_TRUE(Enabled(id)) << id;
        // The same page object is created again for the next language, so its window has to be
        // gone first.
        m_page.DestroyWindow();
    }
}

// A replay needs no module, and a file shorter than the scan time ends it early. Of the 100
// samples, the 30 frames fill the first 30 and the others keep the zeros of the reset.
TEST_F(DataPageReplayTest, ReplayRunsWithoutAModuleAndStopsAtTheEndOfTheFile)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage(kChinese);
    SelectGate(5);
    LoadData(WriteCaptureFile(L"thirty.dat", 30));
    // Replay running: settings locked, "Stop Capture" shown but disabled.
    EXPECT_TRUE(m_page.m_bRunning);
    EXPECT_EQ(L"停止采集", Text(IDC_BTN_CAPTURE));
    for (int id : {IDC_EDIT_SCAN_TIME, IDC_EDIT_SAVE_FOLDER, IDC_BTN_BROWSE_FOLDER, IDC_COMBO_RANGE_GATE,
                   IDC_BTN_CAPTURE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(IDC_BTN_LOAD_DATA));

    // The finish is handled only after the click has returned, so the running state above can be
    // checked before this wait lets the replay end.
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(L"采集数据", Text(IDC_BTN_CAPTURE));
    EXPECT_TRUE(Enabled(IDC_BTN_CAPTURE) && Enabled(IDC_COMBO_RANGE_GATE));
    EXPECT_EQ(30, m_page.m_nSampleTaken);
    const std::vector<double> energy = m_page.Energy();
    for (int i = 0; i < 100; ++i) {
        // Gate 5 counts up from raw 1000, so the values run from 30.0 dB at index 0 to 10 *
        // log10(1029), about 30.12 dB, at index 29. A skipped or doubled frame would shift them.
        const double db = i < 30 ? 10.0 * log10(1000.0 + i) : 0.0;
        EXPECT_NEAR(db, energy[i], 1e-9) << i;
        EXPECT_NEAR(i < 30 ? 2.1 : 0.0, m_page.Range()[i], 1e-9) << i;
    }
}

// The file has 150 frames for 100 samples, so the replay must end by the count and leave the last
// 50 frames unused.
TEST_F(DataPageReplayTest, ReplayTakesExactlyTheSampleCount)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    LoadData(WriteCaptureFile(L"long.dat", 150));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(100, m_page.m_nSampleTaken);
    EXPECT_NEAR(2.1, m_page.Range()[99], 1e-9);
    SelectGate(3);   // after a replay a gate change replays the file again
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(100, m_page.m_nSampleTaken);
    // Gate 3 has raw 10000 in every frame, which is exactly 40 dB, so whole vectors can be
    // compared without a tolerance. It also shows that the second run filled the arrays from the
    // start.
    EXPECT_EQ(std::vector<double>(100, 40.0), m_page.Energy());
}

// The file is not checked during the click: the page goes into its running state first, and the
// run then ends with no sample taken and the button's caption back to its idle text.
TEST_F(DataPageReplayTest, AMissingFileEndsAtOnce)
{
    CreatePage();
    LoadData(ScratchPath(L"no-such-capture.dat"));
    EXPECT_TRUE(m_page.m_bRunning);
    ASSERT_TRUE(WaitIdle(2000));
    EXPECT_EQ(0, m_page.m_nSampleTaken);
    EXPECT_EQ(L"Capture Data", Text(IDC_BTN_CAPTURE));
}

TEST_F(DataPageReplayTest, NoWriteBufferSizeEndsTheRunWithItsFinish)
{
    // Both ways to a size of 0: a null handle, and a handle whose size reads 0.
    for (bool nullHandle : {true, false}) {
        SCOPED_TRACE(nullHandle ? "null handle" : "size 0 injected");
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
        if (nullHandle) {
            m_page.m_hDevice = nullptr;   // a null handle reports a write-buffer size of 0
            m_page.m_pRadarParam = &m_param;
            AfxSetUILanguage(kEnglish);
            ASSERT_TRUE(m_page.Create(IDD_DATA_PROCESS, &m_mainWnd));
        } else {
            CreatePage();
            ASSERT_NE(nullptr, m_page.m_hDevice);
            ASSERT_GT(VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(m_page.m_hDevice), 0);
            m_page.m_nReadSize = 0;
        }
        m_modal.fileAnswers.push_back({IDOK, WriteCaptureFile(L"unread.dat", 30).c_str()});
        Click(IDC_BTN_LOAD_DATA);
        ASSERT_TRUE(WaitIdle(2000));
        EXPECT_EQ(0, m_page.m_nSampleTaken);
        EXPECT_EQ(std::vector<double>(200, 0.0), m_page.Energy()) << "nothing was read";
    }
}

TEST_F(DataPageReplayTest, TheNextReplayIsNotEndedByTheStoppedOnesFinish)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    SelectGate(5);
    // A replay of a missing file posts its finish at once; nothing pumps it yet.
    LoadData(ScratchPath(L"no-such-first.dat"));
    {
        // The next replay waits at its first frame while the sample lock is held.
        CAutoBaseLock hold(m_page.m_lockSamples);
        LoadData(WriteCaptureFile(L"second.dat", 30));   // stops the first: its finish is queued
        PumpFor(100);                                      // and handled here
        EXPECT_TRUE(m_page.m_bRunning) << "the first run's finish ended the second";
    }
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(30, m_page.m_nSampleTaken) << "the second replay ran to the end of its file";
    EXPECT_NEAR(10.0 * log10(1029.0), m_page.Energy()[29], 1e-9);
}

// The worker records a frame, in the arrays and the charts, only under the
// page's sample lock.
TEST_F(DataPageReplayTest, AReplayRecordsNothingWhileTheSampleLockIsHeld)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    CreatePage();
    SelectGate(5);
    {
        CAutoBaseLock hold(m_page.m_lockSamples);
        LoadData(WriteCaptureFile(L"locked.dat", 30));
        ASSERT_TRUE(m_page.m_bRunning);
        PumpFor(300);   // time for an unlocked replay of 30 frames to end many times over
        EXPECT_EQ(0, m_page.m_nSampleTaken);
        EXPECT_EQ(std::vector<double>(100, 0.0), NewestFrame(m_page.m_EnergyWaveWnd, 0));
        EXPECT_EQ(std::vector<double>(100, 0.0), NewestFrame(m_page.m_DistanceWaveWnd, 0));
        EXPECT_TRUE(m_page.m_bRunning);
    }
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(30, m_page.m_nSampleTaken);
    ExpectRunOnly(m_page, 30);
}

// The dialog opens three times: cancelled, answered with a file, and cancelled again for lack of a
// queued answer. The first two propose RadarData.dat in the save folder, since a cancel leaves
// nothing to remember; the third proposes the file chosen before.
TEST_F(DataPageReplayTest, LoadDataProposesTheSaveFolderFirstThenTheLastFile)
{
    LoadConfigText("<AppConfig><DataProcess SaveFilePath=\"C:\\Captures\"/></AppConfig>");
    CreatePage();
    Click(IDC_BTN_LOAD_DATA);   // cancelled: nothing changes
    const std::wstring chosen = WriteCaptureFile(L"chosen.dat", 1);
    LoadData(chosen);
    ASSERT_TRUE(WaitIdle());
    Click(IDC_BTN_LOAD_DATA);
    ASSERT_EQ(3u, m_modal.fileDialogs.size());
    const AfxFileDialogRequest& first = m_modal.fileDialogs[0];
    EXPECT_TRUE(first.open);
    EXPECT_EQ(L"C:\\Captures\\RadarData.dat", std::wstring(first.fileName));
    EXPECT_EQ(L"Download Files (*.dat)|*.dat|All Files (*.*)|*.*||", std::wstring(first.filter));
    // The flags do not demand an existing file, so the dialog can return a path that is not there,
    // the case AMissingFileEndsAtOnce covers.
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY), first.flags);
    EXPECT_TRUE(first.defaultExt.IsEmpty());
    EXPECT_EQ(L"C:\\Captures\\RadarData.dat", std::wstring(m_modal.fileDialogs[1].fileName));
    EXPECT_EQ(chosen, std::wstring(m_modal.fileDialogs[2].fileName));
}

// A replay turns the screen saver off and must restore the former state, not just switch it on.
// Both starting states are tried for that reason.
TEST_F(DataPageReplayTest, TheScreenSaverIsPutBackAsItWas)
{
    LoadConfigText("<AppConfig><DataProcess ScanTime=\"10\"/></AppConfig>");
    // The setting belongs to the whole user session, so the value found here is put back at the
    // end.
    BOOL original = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &original, 0);
    CreatePage();
    const std::wstring file = WriteCaptureFile(L"awake.dat", 20);
    for (BOOL before : {TRUE, FALSE}) {
        SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, before, nullptr, 0);
        LoadData(file);
        // Starts with the value that fails the check, so a query that fails cannot pass for
        // success; the variable after is set up the same way.
        BOOL during = TRUE;
        SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &during, 0);
        EXPECT_FALSE(during);
        ASSERT_TRUE(WaitIdle());
        BOOL after = !before;
        SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &after, 0);
        EXPECT_EQ(before, after);
    }
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, original, nullptr, 0);
}

TEST_F(DataPageTest, TheFolderBrowserChangesTheFolderOnlyForAPath)
{
    // Hides the fixture's recorder of the same name within this test, so the answers and the
    // recorded requests below are those of this one.
    CFolderRecorder m_modal;
    LoadConfigText("<AppConfig><DataProcess SaveFilePath=\"C:\\Captures\"/></AppConfig>");
    CreatePage();
    const std::wstring folder = ScratchFolder();
    // The browser returns a folder without a closing backslash, so the expected path is cut to
    // match.
    const std::wstring chosen = folder.back() == L'\\' ? folder.substr(0, folder.size() - 1) : folder;
    // The answers are used in order, one for each click: a real folder, an empty text for Cancel,
    // and a shell name without a path.
    m_modal.folderAnswers = {chosen.c_str(), L"", L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"};
    Click(IDC_BTN_BROWSE_FOLDER);
    // Windows paths ignore case and the shell may return another spelling, so the comparison
    // ignores it too.
    EXPECT_EQ(0, _wcsicmp(chosen.c_str(), Text(IDC_EDIT_SAVE_FOLDER).c_str())) << Narrow(Text(IDC_EDIT_SAVE_FOLDER));
    ASSERT_EQ(1u, m_modal.folderBrowses.size());
    EXPECT_EQ(m_page.m_hWnd, m_modal.folderBrowses[0].owner);
    EXPECT_TRUE(m_modal.folderBrowses[0].flags & BIF_RETURNONLYFSDIRS);
    EXPECT_EQ(L"C:\\Captures", m_modal.preselected[0]);

    const std::wstring shown = Text(IDC_EDIT_SAVE_FOLDER);
    Click(IDC_BTN_BROWSE_FOLDER);   // Cancel
    EXPECT_EQ(shown, Text(IDC_EDIT_SAVE_FOLDER));
    Click(IDC_BTN_BROWSE_FOLDER);   // a virtual folder: no file-system path
    EXPECT_EQ(shown, Text(IDC_EDIT_SAVE_FOLDER));
    EXPECT_EQ(3u, m_modal.folderBrowses.size());
}

// The dialog manager turns Enter and Esc into these two commands. The MFC defaults for them call
// EndDialog, which hides a modeless dialog without destroying it, so the window must be both alive
// and visible.
TEST_F(DataPageTest, EnterAndEscDoNothing)
{
    CreatePage();
    m_page.SendMessage(WM_COMMAND, IDOK, 0);
    m_page.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindow(m_page.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(m_page.m_hWnd));
}
