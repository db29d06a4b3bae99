/*
 * The press alone does the fill, in the Draw ink.
 */
#include "tools/FillTool.h"


void TFillTool::OnPress(TCellPos cell, TToolModifiers)
{
    Fill(cell, Ink(EInk::Draw));
}
