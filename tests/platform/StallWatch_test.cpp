/*
 * Checks TStallWatch, which calls a transfer stalled when the latest window of time brought too
 * few bytes. Times are plain numbers handed in by the tests, so no clock or waiting is involved.
 * Begin opens the window, Arrived reports the running total and Stalled gives the verdict for a
 * moment; the table feeds its arrivals in time order before the final question.
 */
#include "StallWatch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A 30 s window that must bring 30 bytes (1 byte per second on average).
struct TStallCase {
    const char* Name;
    std::vector<std::pair<std::int64_t, std::int64_t>> Arrivals; // (time ms, bytes)
    std::int64_t CheckAt;
    bool Stalled;
    friend void PrintTo(const TStallCase& c, std::ostream* os) { *os << c.Name; }
};

class StallWatch : public ::testing::TestWithParam<TStallCase> {};

TEST_P(StallWatch, FollowsTheLeastAverageRateOverEveryWindow)
{
    TStallWatch watch(30000, 30);
    watch.Begin(0, 0);
    std::int64_t total = 0;
    for (const auto& [time, bytes] : GetParam().Arrivals) {
        total += bytes;
        watch.Arrived(time, total);
        // A caller checks as it goes; a check may only find a stall at its own time.
        EXPECT_FALSE(watch.Stalled(time, total) && time < 30000);
    }
    EXPECT_EQ(watch.Stalled(GetParam().CheckAt, total), GetParam().Stalled);
}

// The end is included: Every(25000, 300000, 1) gives twelve arrivals, the last at 300000.
std::vector<std::pair<std::int64_t, std::int64_t>> Every(std::int64_t stepMs, std::int64_t until,
                                                         std::int64_t bytes)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> arrivals;
    for (std::int64_t t = stepMs; t <= until; t += stepMs)
        arrivals.emplace_back(t, bytes);
    return arrivals;
}

// Only the last 30 s count. With a step of 1100 ms they bring 27 bytes, too few; with 1000 ms 30,
// just enough. The burst at 100 still counts at 30050, whose window starts at 50, but not at
// 30200, whose window starts at 200.
INSTANTIATE_TEST_SUITE_P(
    Transfers, StallWatch,
    ::testing::Values(
        TStallCase{"SilenceBeforeTheWindowHasPassed", {}, 29999, false},
        TStallCase{"SilenceForAWholeWindow", {}, 30000, true},
        TStallCase{"OneByteEveryTwentyFiveSeconds", Every(25000, 300000, 1), 300000, true},
        TStallCase{"OneByteEverySecondIsEnough", Every(1000, 300000, 1), 300000, false},
        TStallCase{"SlightlyUnderOneBytePerSecond", Every(1100, 300000, 1), 300000, true},
        TStallCase{"BurstThenSilence", {{100, 1000000}}, 30200, true},
        TStallCase{"BurstWithinTheWindow", {{100, 1000000}}, 30050, false},
        TStallCase{"FastStreamThenTrickle",
                   [] {
                       auto a = Every(10, 10000, 1000);
                       // The arrivals from 95000 to 120000 bring six bytes against the 30 needed,
                       // however much the fast start brought.
                       for (std::int64_t t = 15000; t <= 120000; t += 5000)
                           a.emplace_back(t, 1);
                       return a;
                   }(),
                   120000, true},
        TStallCase{"SteadyFastStream", Every(10, 120000, 1000), 120000, false}),
    [](const auto& info) { return info.param.Name; });

TEST(StallWatchRestart, ARedirectStartsTheWindowAgain)
{
    TStallWatch watch(30000, 30);
    watch.Begin(0, 0);
    watch.Begin(20000, 0);
    // 40 s of silence since the first Begin, but only 20 s since the second.
    EXPECT_FALSE(watch.Stalled(40000, 0));
    EXPECT_TRUE(watch.Stalled(50000, 0));
}

TEST(StallWatchRestart, ChecksAtAThirtiethOfTheWindow)
{
    EXPECT_EQ(TStallWatch(30000, 30).CheckInterval(), 1000);
    // 10 / 30 is 0 in whole numbers, but the interval does not fall below 1.
    EXPECT_EQ(TStallWatch(10, 1).CheckInterval(), 1);
}

} // namespace
