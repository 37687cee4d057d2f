// The memory DC buffers exactly the target's clip box and blits it back once.
#include "XMemDC.h"

#include "GdiHandleHoard.h"
#include "ListTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Both colours differ from each other and from the blue fill, so a pixel's colour shows which step
// wrote it last.
const COLORREF kBlank = RGB(250, 250, 250);
const COLORREF kInk = RGB(200, 0, 100);

TEST(XMemDC, DrawingLandsInTheClipBoxOnlyAndOnlyAtTheEnd)
{
    DibCanvas canvas(100, 80, kBlank);
    CDC target;
    target.Attach(canvas.Dc());
    target.IntersectClipRect(10, 20, 60, 50);
    {
        CXMemDC buffer(&target);
        EXPECT_EQ(CRect(10, 20, 60, 50), buffer.m_rcArea);
        // From here only the buffer keeps its blit inside the area.
        target.SelectClipRgn(nullptr);
        buffer.FillSolidRect(CRect(10, 20, 60, 50), RGB(0, 0, 255));
        for (POINT p : {POINT{10, 20}, POINT{59, 49}, POINT{9, 20}, POINT{60, 49}})
            buffer.SetPixel(p.x, p.y, kInk);
        EXPECT_EQ(kBlank, canvas.Pixel(10, 20)) << "nothing reaches the target before the blit";
    }
    EXPECT_EQ(kInk, canvas.Pixel(10, 20));
    EXPECT_EQ(kInk, canvas.Pixel(59, 49));
    EXPECT_EQ(kBlank, canvas.Pixel(9, 20));
    EXPECT_EQ(kBlank, canvas.Pixel(60, 49));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(30, 30));
    EXPECT_EQ(kBlank, canvas.Pixel(30, 10));
    target.Detach();
}

TEST(XMemDC, NothingReachesTheTargetWithoutTheMemoryDcOrItsBitmap)
{
    const struct {
        const char* name;
        size_t handlesGiven;   // GDI handles free when the buffer is made
        bool memoryDc;
    } cases[] = {
        {"no memory DC", 0, false},
        {"no bitmap", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas canvas(100, 80, kBlank);
        CDC target;
        target.Attach(canvas.Dc());
        target.IntersectClipRect(10, 20, 60, 50);
        bool made[2] = {};
        {
            CGdiHandleHoard hoard;
            ASSERT_TRUE(hoard.Full()) << "GDI handles never ran out";
            hoard.Give(c.handlesGiven);
            CXMemDC buffer(&target);
            made[0] = buffer.m_hDC != nullptr;
            made[1] = buffer.m_bmpBuffer.m_hObject != nullptr;
            buffer.FillSolidRect(CRect(10, 20, 60, 50), kInk);
        }
        target.Detach();
        ASSERT_EQ(c.memoryDc, made[0]);
        ASSERT_FALSE(made[1]);
        for (POINT p : {POINT{10, 20}, POINT{30, 30}, POINT{59, 49}})
            EXPECT_EQ(kBlank, canvas.Pixel(p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST(XMemDC, PrintingTargetIsDrawnDirectlyAndKept)
{
    DibCanvas canvas(40, 40, kBlank);
    CDC target;
    target.Attach(canvas.Dc());
    // Set by hand, as the canvas is no printer; this flag is what IsPrinting returns.
    target.m_bPrinting = TRUE;
    {
        CXMemDC buffer(&target);
        EXPECT_FALSE(buffer.m_bBuffered);
        EXPECT_EQ(canvas.Dc(), buffer.m_hDC);
        EXPECT_TRUE(buffer.IsPrinting());
        buffer.SetPixel(5, 5, kInk);
        EXPECT_EQ(kInk, canvas.Pixel(5, 5));
    }
    // The borrowed DC is still the target's, alive and usable.
    EXPECT_EQ(canvas.Dc(), target.m_hDC);
    // Drawing through the raw handle fails with CLR_INVALID if the buffer's destructor deleted the
    // DC it had borrowed.
    EXPECT_NE(CLR_INVALID, ::SetPixel(canvas.Dc(), 6, 6, kInk));
    EXPECT_EQ(kInk, canvas.Pixel(6, 6));
    target.Detach();
}

}  // namespace
