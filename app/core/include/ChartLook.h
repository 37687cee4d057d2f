#pragma once
// The look that the realtime page and the data page give their charts: the
// window and plot colours with the grid left off, the axis strips and their
// fonts at the UI scale, the label counts, and their invalidation. Each page
// calls these in its own order with its own values.
#include "WaveWnd.h"

// The colour around the plot, behind the axis strips.
extern const UINT32 kChartWindowColour;

// count waves, each shown in its colour (colours[0 .. count - 1]).
void ShowChartWaves(CWaveWnd& chart, const COLORREF* colours, int count);

// The window colour, a plot filled with plotFill and no background image,
// waves lineWidth pixels wide, and the grid off in its two colours.
void SetChartPlotLook(CWaveWnd& chart, UINT32 plotFill, int lineWidth);

// The left strip 50 and the bottom strip 24 pixels wide at the UI scale,
// each laid out as it is shown; both axes' labels in 8-pixel fonts.
void SetChartAxisStrips(CWaveWnd& chart, double scale);

// count labels on both axes of a pair (top and bottom, or left and right),
// drawn again at the next paint.
void SetAxisPairLabelCount(WaveAxis& a, WaveAxis& b, int count);

// Every wave's frame counter back to 0.
void ResetChartFrameCounters(CWaveWnd& chart);

// Invalidates the chart once it has a window (the background erased).
void InvalidateChart(CWaveWnd& chart);

// The same unless an update is already pending: what a worker calls for
// each frame, so that a chart behind on its paints is not asked again.
void InvalidateChartWhenIdle(CWaveWnd& chart);
