#pragma once

#include <cstddef>

// A step of the history that can tell the memory it holds and let go of it
// when the history has grown too large. A forgotten step can no longer be
// undone or redone.
class THistoryStep {
public:
    virtual ~THistoryStep() = default;
    virtual std::size_t Bytes() const = 0;
    virtual void Forget() = 0;
    virtual bool Forgotten() const = 0;
};
