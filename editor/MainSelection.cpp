// The grid's context menu: cut, copy, paste, clear, fill and phrase insertion.
#include "Main.h"

#include "Ansi.h"
#include "Dialogs.h"
#include "PhraseFile.h"
#include "ProgramFolder.h"
#include "RegionMap.h"
#include "StringGrid.h"

#include <QAction>
#include <QMenu>

#include <random>

namespace {

const QString Modified = QStringLiteral("Modificato");

// The input box takes at most this many characters.
constexpr int MaxPhraseLength = 255;

} // namespace

void TFrmMain::PMModSelezionePopup()
{
    const TGridRect selection = StringGrid1->Selection();
    Selezione1->menuAction()->setEnabled(selection.Left != selection.Right ||
                                         selection.Top != selection.Bottom);
    PMCancella->setEnabled(Riempi1->isEnabled());
}

void TFrmMain::Copia1Click()
{
    FClipRegion->CopyFrom(*StringGrid1, *FColorMap);
    Incolla1->setEnabled(true);
}

void TFrmMain::Taglia1Click()
{
    Copia1Click();
    PMCancellaClick();
}

void TFrmMain::Incolla1Click()
{
    FClipRegion->PasteTo(*StringGrid1, *FColorMap);
    SetStateWord(Modified);
    StringGrid1->viewport()->update();
}

void TFrmMain::PMCancellaClick()
{
    TRegionMap::ClearIn(*StringGrid1, *FColorMap);
    SetStateWord(Modified);
    StringGrid1->viewport()->update();
}

void TFrmMain::Riempi1Click()
{
    TRegionMap block(static_cast<unsigned char>(TRegionMap::SelWidth(*StringGrid1)),
                     static_cast<unsigned char>(TRegionMap::SelHeight(*StringGrid1)));
    block.CopyFrom(*StringGrid1, *FColorMap);
    if (ColoreCarattere1->isChecked())
        block.FillFontColor(static_cast<unsigned char>(CurrentFontColor()));
    if (ColoreSfondo1->isChecked())
        block.FillBackColor(static_cast<unsigned char>(CurrentBackColor()));
    const std::string current = CurrentChar();
    if (Carattere1->isChecked() && !current.empty()) {
        std::size_t pos = 0;
        block.FillChars(NextUtf8Char(current, pos));
    }
    block.PasteTo(*StringGrid1, *FColorMap);
    SetStateWord(Modified);
    StringGrid1->viewport()->update();
}

void TFrmMain::Frase1Click()
{
    std::vector<std::string> phrases = LoadPhrases(ProgramDataFile(QStringLiteral("frasi.txt")));
    phrases.emplace_back("Author: Quellmar");
    const TGridRect selection = StringGrid1->Selection();
    std::uniform_int_distribution<std::size_t> pick(0, phrases.size() - 1);
    const std::string& proposal = phrases[pick(FRandom)];

    const std::optional<QString> answer = Dialogs().InputQuery(
        QStringLiteral("Inserisci la frase"),
        QStringLiteral("Scegli una frase da inserire nel punto selezionato:"),
        QString::fromStdString(proposal),
        MaxPhraseLength);
    if (!answer)
        return;

    const std::string text = answer->left(MaxPhraseLength).toStdString();
    // One character per cell, to the right; a full row continues in column 1
    // of the next one, and the text is cut at the last row.
    int col = selection.Left;
    int row = selection.Top;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        NextUtf8Char(text, pos);
        if (col > StringGrid1->ColCount() - 1) {
            col = 1;
            ++row;
        }
        if (row > StringGrid1->RowCount() - 1)
            break;
        StringGrid1->SetCell(col, row, text.substr(start, pos - start));
        ++col;
    }
    SetStateWord(Modified);
    StringGrid1->viewport()->update();
}
