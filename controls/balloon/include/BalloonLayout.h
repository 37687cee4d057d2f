#pragma once
// Where the balloon puts its messages, from their measured title and text sizes.
#include "BalloonEntry.h"

// Places the icon, title and text rectangles of every entry whose remaining
// time is not 0, stacked from the top in the given order, and returns the
// window size; *closeRect receives the close button. Entries that ran out are
// skipped and keep their old rectangles.
CSize PlaceBalloonEntries(BalloonEntry* const* entries, int count, CRect* closeRect);
