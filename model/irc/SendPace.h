#pragma once

// When each row of a send goes out: a few rows at once, then one row every
// IntervalMs. Servers let a client send a short burst and then throttle it
// (ngIRCd handles about 256 bytes a second of a flooding client and leaves
// the rest waiting; Ergo's "fakelag" lets 5 lines through, then 2 a
// second); servers of the Hybrid and Charybdis families disconnect a client
// whose unread lines pass a few kilobytes ("Excess Flood"). A line a second
// after a burst of four keeps that backlog under 2 kB even for 512-byte lines.
struct TSendPace {
    static constexpr int DefaultBurst = 4;
    static constexpr int DefaultIntervalMs = 1000;
    static constexpr int MaxIntervalMs = 60000;

    int Burst = DefaultBurst;
    int IntervalMs = DefaultIntervalMs;

    // Milliseconds after the start at which row index (from 0) is sent.
    long long SendTimeMs(int index) const;
};
