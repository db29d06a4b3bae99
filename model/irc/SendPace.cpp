/*
 * Computes a row's send time from its index alone, so no state is kept between rows.
 */
#include "irc/SendPace.h"

long long TSendPace::SendTimeMs(int index) const
{
    if (index < Burst)
        return 0;
    // With the defaults, rows 0 to 3 go at 0, row 4 at 1000 and row 5 at 2000. Widening before the
    // multiplication avoids int overflow.
    return static_cast<long long>(index - Burst + 1) * IntervalMs;
}
