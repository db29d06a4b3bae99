#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class TLayerStack;

// A change of the layer list that can be undone: the editor wraps each in
// one undo command. A step is made against the stack as it is (its
// constructor checks that the change is possible and throws ELayerRefused
// otherwise, so nothing is pushed); Redo makes the change, Undo takes it
// back, both in a linear history, and Undo gives back the active layer as it
// was. A layer keeps its identity: a step that takes a layer out keeps the
// object and puts the same one back, so what was painted on it stays valid.
class TLayerStep {
public:
    virtual ~TLayerStep() = default;
    virtual void Redo(TLayerStack& stack) = 0;
    virtual void Undo(TLayerStack& stack) = 0;
    // Memory the step alone keeps alive, in bytes.
    virtual std::size_t Bytes() const = 0;
};

// A layer change that cannot be made; the message is for the user.
class ELayerRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
