/*
 * Saves the present name at construction, before Redo replaces it.
 */
#include "RenameLayerStep.h"

TRenameLayerStep::TRenameLayerStep(const TLayerStack& stack, int index, std::string name)
    : FIndex(index)
    , FOld(stack.Layer(index).Name)
    , FNew(std::move(name))
{
}
