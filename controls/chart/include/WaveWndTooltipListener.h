#pragma once
// Gives CWaveWnd the tooltip text of one sample. The chart never owns its
// listener.
#include "Framework.h"

class IWaveWndTooltipListener {
public:
    virtual ~IWaveWndTooltipListener() {}

    // wave: the wave's number; sample: its position in the frame (0 ..
    // samplesPerFrame - 1), as the owner counts it; xOffset: the chart's pan
    // offset; value: the sample; context: the chart's
    // m_TooltipListenerContext. An empty text is allowed.
    virtual CString GetTooltipText(int wave, int sample, int xOffset, int samplesPerFrame, double value,
                                   UINT_PTR context) = 0;
};
