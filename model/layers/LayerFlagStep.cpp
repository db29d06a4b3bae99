/*
 * Reads the flag's present value for Undo, then writes the old or new one through the stack's
 * setters, so that the composite and the listeners follow.
 */
#include "LayerFlagStep.h"

TLayerFlagStep::TLayerFlagStep(const TLayerStack& stack, int index, ELayerFlag flag, bool value)
    : FIndex(index)
    , FFlag(flag)
    , FOld(flag == ELayerFlag::Visible ? stack.Layer(index).Visible : stack.Layer(index).Locked)
    , FNew(value)
{
}

void TLayerFlagStep::Set(TLayerStack& stack, bool value) const
{
    if (FFlag == ELayerFlag::Visible)
        stack.SetVisible(FIndex, value);
    else
        stack.SetLocked(FIndex, value);
}
