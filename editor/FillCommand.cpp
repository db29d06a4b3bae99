#include "FillCommand.h"

#include "RegionMap.h"
#include "StringGrid.h"

TFillCommand::TFillCommand(TFrmMain& form, const QString& caption, const TFillOptions& options)
    : TCellsCommand(form, caption), FOptions(options)
{
}

void TFillCommand::Apply()
{
    Watch(Grid().Selection());
    TRegionMap block(static_cast<unsigned char>(TRegionMap::SelWidth(Grid())),
                     static_cast<unsigned char>(TRegionMap::SelHeight(Grid())));
    block.CopyFrom(Grid(), Colors());
    if (FOptions.Font)
        block.FillFontColor(*FOptions.Font);
    if (FOptions.Back)
        block.FillBackColor(*FOptions.Back);
    if (FOptions.Char)
        block.FillChars(*FOptions.Char);
    block.PasteTo(Grid(), Colors());
}
