/*
 * Runs PlaceBalloonEntries over a table of already measured entries and compares the rectangles it
 * writes into them, the window size it returns and the close-button rectangle with exact pixel
 * values. MakeEntries puts title and text sizes straight into the entries, so no window or font is
 * involved. An entry with no time remaining must take no room.
 */
#include "BalloonLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Measured { int tw, th, xw, xh; UINT remaining; };
struct Placed { CRect icon, title, text; };

std::vector<BalloonEntry> MakeEntries(const std::vector<Measured>& measured)
{
    std::vector<BalloonEntry> entries(measured.size());
    for (size_t i = 0; i < measured.size(); ++i) {
        entries[i].m_nTitleWidth = measured[i].tw;
        entries[i].m_nTitleHeight = measured[i].th;
        entries[i].m_nTextWidth = measured[i].xw;
        entries[i].m_nTextHeight = measured[i].xh;
        entries[i].m_nRemaining = measured[i].remaining;
    }
    return entries;
}

}  // namespace

// Has to stay outside the unnamed namespace: gtest finds it through the namespace of CRect, which
// is the global one.
void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

TEST(BalloonLayout, PlacesLiveEntriesAndSizesTheWindow)
{
    struct Case {
        const char* name;
        std::vector<Measured> entries;
        std::vector<Placed> placed;   // for the live entries, in order
        CSize size;
    };
    // In the second case measured sizes grow by 2, so the title ends at 54 + 100 + 2 = 156, and
    // the window is 40 wider: 196. The height is the text bottom 73 + 14 = 87. In the third, 157 +
    // 40 = 197 goes up to 200, and the icon's bottom sets the height: 62 + 14 = 76.
    const Case cases[] = {
        {"nothing live", {}, {}, CSize(40, 38)},
        {"one entry, text taller than the icon",
         {{100, 20, 60, 15, 5000}},
         {{CRect(14, 32, 44, 62), CRect(54, 32, 156, 54), CRect(54, 56, 116, 73)}},
         CSize(196, 87)},
        {"width raised to a multiple of 4, text wider than the title",
         {{20, 10, 101, 5, 500}},
         {{CRect(14, 32, 44, 62), CRect(54, 32, 76, 44), CRect(54, 46, 157, 53)}},
         CSize(200, 76)},
        {"two entries stack, an expired one in between is skipped",
         {{30, 16, 40, 12, 4000}, {500, 50, 500, 50, 0}, {80, 16, 10, 12, 1000}},
         {{CRect(14, 32, 44, 62), CRect(54, 32, 86, 50), CRect(54, 52, 96, 66)},
          {CRect(14, 74, 44, 104), CRect(54, 74, 136, 92), CRect(54, 94, 66, 108)}},
         CSize(176, 122)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BalloonEntry> entries = MakeEntries(c.entries);
        std::vector<BalloonEntry*> list;
        for (BalloonEntry& e : entries)
            list.push_back(&e);
        CRect close;
        const CSize size = PlaceBalloonEntries(list.data(), (int)list.size(), &close);
        EXPECT_EQ(size.cx, c.size.cx);
        EXPECT_EQ(size.cy, c.size.cy);
        EXPECT_EQ(close, CRect(c.size.cx - 30, 32, c.size.cx - 10, 52));
        size_t p = 0;
        for (const BalloonEntry& e : entries) {
            if (e.m_nRemaining == 0)
                continue;
            // Guards the indexing below against a table row with more live entries than expected
            // placements.
            ASSERT_LT(p, c.placed.size());
            EXPECT_EQ(e.m_rcIcon, c.placed[p].icon) << "entry " << p;
            EXPECT_EQ(e.m_rcTitle, c.placed[p].title) << "entry " << p;
            EXPECT_EQ(e.m_rcText, c.placed[p].text) << "entry " << p;
            ++p;
        }
        EXPECT_EQ(p, c.placed.size());
    }
}
