/*
 * Records the selected cells, then fills them with the picture's blank.
 */
#include "ClearCommand.h"

#include "Picture.h"
#include "StringGrid.h"

void TClearCommand::Apply()
{
    Watch(Grid().Selection());
    Picture().Fill(Grid().Selection(), Picture().Blank());
}
