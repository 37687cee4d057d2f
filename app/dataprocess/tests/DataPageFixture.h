#pragma once
// The data page as a child of a stand-in main window, with the shared record
// and a device handle lent to it, and the modal windows answered.
#include "DataProcessDlg.h"
#include "PageTestHost.h"
#include "TestLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The page with its samples as vectors, and the sample its charts last
// asked a tooltip for.
class CProbeDataPage : public CDataProcessDlg {
public:
    std::vector<double> Energy() const { return {m_pEnergySamples, m_pEnergySamples + m_nSampleCount}; }
    std::vector<double> Range() const { return {m_pRangeSamples, m_pRangeSamples + m_nSampleCount}; }
    CString GetTooltipText(int wave, int sample, int xOffset, int samplesPerFrame, double value,
                           UINT_PTR context) override
    {
        m_nTooltipSample = sample;
        return CDataProcessDlg::GetTooltipText(wave, sample, xOffset, samplesPerFrame, value, context);
    }
    int m_nTooltipSample = -1;
    // Another read size than the device's, when 0 or more.
    int m_nReadSize = -1;

protected:
    int ReadSize() override { return m_nReadSize >= 0 ? m_nReadSize : CDataProcessDlg::ReadSize(); }
};

// The newest frame of a chart wave (the last m_nFrameLength samples of its window).
std::vector<double> NewestFrame(CWaveWnd& chart, int wave);
// The frame before it.
std::vector<double> FrameBeforeNewest(CWaveWnd& chart, int wave);

// A 45-byte data frame whose gates hold the given raw energies.
std::string DataFrame(const std::vector<std::pair<int, uint16_t>>& energies);

// A capture file of n data frames in the scratch folder, with gate 3 at 10000
// (40 dB) and gate 5 counting up from 1000, so each frame's gate-5 energy
// tells its number.
std::wstring WriteCaptureFile(const std::wstring& name, int n);

// The run's samples are exactly the arrays in both frames of each chart
// wave, and every sample from `taken` on is 0.0.
void ExpectRunOnly(CProbeDataPage& page, int taken);

class DataPageTest : public PageTestHost {
protected:
    void TearDown() override;

    // Creates the page in this language over the stand-in main window.
    void CreatePage(LANGID language = kEnglish);
    HWND PageWindow() const override { return m_page.m_hWnd; }
    void SelectGate(int gate);
    // Pumps until the page is idle again (false on time-out).
    bool WaitIdle(DWORD timeoutMs = 10000);

    CModalRecorder m_modal;
    CProbeDataPage m_page;

private:
    CSettingsFileKeeper m_settings;   // appConfig.xml as it was, put back after the test
};
