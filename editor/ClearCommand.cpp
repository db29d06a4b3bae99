#include "ClearCommand.h"

#include "RegionMap.h"
#include "StringGrid.h"

void TClearCommand::Apply()
{
    Watch(Grid().Selection());
    TRegionMap::ClearIn(Grid(), Colors());
}
