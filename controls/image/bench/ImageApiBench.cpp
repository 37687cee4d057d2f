// Cost of building a window region from a large, busy alpha mask, set
// against combining one region per run, and of the per-paint pixel copy of a
// chart-sized image. Prints figures only; nothing here fails on speed.
#include "BenchMode.h"
#include "GdiplusImageApi.h"

#include <stdio.h>
#include <vector>

using namespace Gdiplus;

namespace {

// Counter ticks divided by ticks per second; only the difference between two calls is meaningful.
double Seconds()
{
    LARGE_INTEGER f, now;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(f.QuadPart);
}

// Every other pixel opaque: width / 2 runs per row.
Bitmap* Checkerboard(int width, int height)
{
    Bitmap* image = Gdiplus_CreateBitmap(width, height, PixelFormat32bppARGB);
    Rect whole(0, 0, width, height);
    BitmapData data = {};
    // A write-only lock does not promise the old pixels in the buffer, so the loop sets every one.
    image->LockBits(&whole, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    for (int y = 0; y < height; ++y) {
        // Stride counts bytes, so the row offset is applied to a BYTE pointer before the cast to
        // ARGB.
        ARGB* row = reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < width; ++x)
            row[x] = (x + y) % 2 ? 0xFF000000 : 0;
    }
    image->UnlockBits(&data);
    return image;
}

void MeasureRegion(int width, int height)
{
    Bitmap* image = Checkerboard(width, height);
    double t0 = Seconds();
    // The threshold 0x80 lies between the two alphas present, 0 and 0xFF, so just the opaque
    // pixels count.
    HRGN region = Gdiplus_CreateRgnFromBitmap(image, 0x80);
    double blocks = Seconds() - t0;
    DeleteObject(region);

    t0 = Seconds();
    // CombineRgn needs an existing destination region, hence the empty one.
    HRGN naive = CreateRectRgn(0, 0, 0, 0);
    // Row 0 starts at x = 1 and row 1 at x = 0, matching the pixels Checkerboard makes opaque,
    // where x + y is odd.
    for (int y = 0; y < height; ++y)
        for (int x = (y + 1) % 2; x < width; x += 2) {
            HRGN run = CreateRectRgn(x, y, x + 1, y + 1);
            CombineRgn(naive, naive, run, RGN_OR);
            DeleteObject(run);
        }
    double perRun = Seconds() - t0;
    DeleteObject(naive);
    printf("region %4d x %4d (%7d runs): blocks of 2000 %8.1f ms, one combine per run %8.1f ms\n", width, height,
           width * height / 2, blocks * 1e3, perRun * 1e3);
    Gdiplus_DeleteBitmap(image);
}

void MeasureBuffer(int width, int height)
{
    Bitmap* image = Gdiplus_CreateColorBmp(width, height, 0xFF336699);
    std::vector<BYTE> bits(static_cast<size_t>(width) * height * 4);
    const RECT area = {0, 0, width, height};
    const int rounds = BenchLength(200, 20);
    double t0 = Seconds();
    for (int r = 0; r < rounds; ++r)
        Gdiplus_GetBitmapBuffer(image, &area, PixelFormat32bppARGB, bits.data(), width * 4);
    printf("buffer copy %4d x %4d: %8.3f ms per call\n", width, height, (Seconds() - t0) / rounds * 1e3);
    Gdiplus_DeleteBitmap(image);
}

} // namespace

int main()
{
    GdiplusStartupRecord* gdiplus = Gdiplus_Init();
    const int side = BenchLength(200, 60);
    MeasureRegion(side, side);
    MeasureRegion(2 * side, side);
    MeasureBuffer(1000, 300);
    Gdiplus_DeInit(gdiplus);
    return 0;
}
