#pragma once

#include <cstdint>
#include <deque>

// Tells a stalled transfer from a slow one: once a transfer has run for a
// whole window, every window of that length (ending at any check) must have
// brought at least minBytes. Silence and an endless trickle both fail; a
// burst does not excuse a later silence. Times are milliseconds on any clock
// that only goes forward. Memory stays bounded: arrivals are kept at the
// granularity of a thirtieth of the window, which may report a stall up to
// that much later, never earlier.
class TStallWatch {
public:
    TStallWatch(std::int64_t windowMs, std::int64_t minBytes);

    // The transfer starts (again, after a redirect) with `total` bytes so far.
    void Begin(std::int64_t now, std::int64_t total);
    // Data has arrived; `total` is the amount received so far.
    void Arrived(std::int64_t now, std::int64_t total);
    // Whether the window ending now brought fewer than minBytes.
    bool Stalled(std::int64_t now, std::int64_t total);

    // How often a caller should check.
    std::int64_t CheckInterval() const { return FGranularity; }

private:
    struct TArrival {
        std::int64_t BucketStart; // the bucket this arrival closes
        std::int64_t Time;        // the last arrival in the bucket
        std::int64_t Total;       // the amount received by then
    };

    std::int64_t FWindow;
    std::int64_t FMinBytes;
    std::int64_t FGranularity;
    std::int64_t FStart = 0;
    std::int64_t FStartTotal = 0;
    std::deque<TArrival> FArrivals;
};
