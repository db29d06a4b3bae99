/*
 * Judges whether a transfer still brings enough bytes by comparing the total now with the total
 * one window ago. Begin must come first; Arrived then records totals, and Stalled reads them and
 * drops those too old to matter.
 */
#include "StallWatch.h"

#include <algorithm>

TStallWatch::TStallWatch(std::int64_t windowMs, std::int64_t minBytes)
    : FWindow(std::max<std::int64_t>(windowMs, 1))
    , FMinBytes(std::max<std::int64_t>(minBytes, 1))
    , FGranularity(std::max<std::int64_t>(FWindow / 30, 1))
{
}

void TStallWatch::Begin(std::int64_t now, std::int64_t total)
{
    FStart = now;
    FStartTotal = total;
    FArrivals.clear();
}

void TStallWatch::Arrived(std::int64_t now, std::int64_t total)
{
    if (!FArrivals.empty() && now - FArrivals.back().BucketStart < FGranularity) {
        // The bucket keeps its start but takes the newest time and total.
        FArrivals.back().Time = now;
        FArrivals.back().Total = total;
        return;
    }
    FArrivals.push_back({now, now, total});
}

bool TStallWatch::Stalled(std::int64_t now, std::int64_t total)
{
    if (now - FStart < FWindow)
        return false;
    const std::int64_t windowStart = now - FWindow;
    // The latest arrival at or before the window's start tells how much had
    // come by then; older ones are no longer needed.
    while (FArrivals.size() >= 2 && FArrivals[1].Time <= windowStart)
        FArrivals.pop_front();
    // With a 30000 ms window, begun at 0 with 0 bytes, and 4000 bytes arrived at 5000, a check at
    // 34000 counts all 4000, while one at 36000 counts none.
    const std::int64_t before = !FArrivals.empty() && FArrivals.front().Time <= windowStart
                                    ? FArrivals.front().Total
                                    : FStartTotal;
    return total - before < FMinBytes;
}
