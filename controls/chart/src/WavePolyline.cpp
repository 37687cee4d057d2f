#include "WavePolyline.h"

namespace {

// Whether b lies on the flat segment from a to c, strictly between them.
bool Between(const WavePolylinePoint& a, const WavePolylinePoint& b, const WavePolylinePoint& c)
{
    if (a.y != b.y || b.y != c.y)
        return false;
    const long long ux = static_cast<long long>(b.x) - a.x, vx = static_cast<long long>(c.x) - b.x;
    return ux * vx > 0;
}

} // namespace

int WaveDropFlatRunPoints(WavePolylinePoint* points, int count)
{
    if (!points || count < 0)
        return 0;
    if (count < 3)
        return count;
    int kept = 1;
    for (int i = 1; i < count; ++i) {
        if (kept >= 2 && Between(points[kept - 2], points[kept - 1], points[i]))
            points[kept - 1] = points[i];   // the run goes on: its end moves
        else
            points[kept++] = points[i];
    }
    return kept;
}
