#pragma once
// The polyline handed to the line drawing, free of windows: the interior
// points of flat (horizontal) runs add nothing to a polyline's pixels but
// cost the stroking, so they are dropped from the copy that is drawn (the
// wave's own points stay as they are). Flat runs are what the charts show
// most: threshold lines, a scan's part not yet filled, a range chart between
// targets. Sloped straight runs keep their points: GDI+ strokes a slope
// without its interior points a few anti-aliased pixels differently.

struct WavePolylinePoint {
    int x, y;
};

// Drops, in place, every point that lies on the flat segment between its
// kept neighbours and continues in the same direction (a point where the
// line turns back stays). The first and the last point always stay. Returns
// the number of points kept at the start of points (0 for none or null).
int WaveDropFlatRunPoints(WavePolylinePoint* points, int count);
