#include "Main.h"

#include "Ansi.h"
#include "BrushStore.h"
#include "CharPalette.h"
#include "TextEncoding.h"
#include "Picture.h"
#include "ColorToolButton.h"
#include "CommandGuard.h"
#include "HistoryBudget.h"
#include "StatusBar.h"
#include "AutoSave.h"
#include "RecentFiles.h"
#include "StringGrid.h"
#include "drawtools/ToolDriver.h"
#include "UserSettings.h"

#include <QCloseEvent>
#include <QToolButton>
#include <QUndoStack>

#include <chrono>

namespace {

// The size of a new document's colour map and of the copy buffer; fixed,
// whatever the grid's size.
constexpr int InitialMapCols = 20;
constexpr int InitialMapRows = 15;

} // namespace

TFrmMain::TFrmMain(QWidget* parent)
    : QMainWindow(parent)
{
    BuildLayout();
    FormCreate();
}

TFrmMain::~TFrmMain()
{
    // The children outlive this body: make sure none of them calls back into
    // a window that is half gone.
    TBFontColor->removeEventFilter(this);
    TBBackGColor->removeEventFilter(this);
    StringGrid1->OnSelectCell = nullptr;
    StringGrid1->OnCellColours = nullptr;
    StringGrid1->OnZoom = nullptr;
    StringGrid1->OnKeyDown = nullptr;
    StringGrid1->OnKeyPress = nullptr;
    StringGrid1->OnKeyChar = nullptr;
    StringGrid1->OnContextPopup = nullptr;
    StringGrid1->OnRowHeaderAlert = nullptr;
    StringGrid1->OnCursorMoved = nullptr;
    FClipboard.OnPut = nullptr;
    StringGrid1->viewport()->removeEventFilter(this);
    FTools.reset();
    // The history is emptied while the window is whole: its steps refer to it.
    FUndoStack->disconnect(this);
    FUndoStack->clear();
    for (int i = 0; i < StatusBar->PanelCount(); ++i)
        StatusBar->Panel(i)->OnDrawPanel = nullptr;
    // The picture goes first, then the copy buffer.
    StringGrid1->SetPicture(nullptr);
    FPicture.reset();
    FClipRegion.reset();
}

void TFrmMain::FormCreate()
{
    setWindowTitle(QStringLiteral("Tesselvo v. 0.4"));

    StringGrid1->SetNumberedHeaders(true);
    SetPaletteKindShown(UserSettings::ClassicPalette() ? EPaletteKind::Classic : EPaletteKind::Client,
                        false);
    SetCellShapeShown(StringGrid1->CellShape(), false);
    FPicture = std::make_unique<TPicture>(StringGrid1->ColCount() - 1, StringGrid1->RowCount() - 1);
    StringGrid1->SetPicture(FPicture.get());
    // Every change of the picture moves its generation on (the copy kept
    // aside starts again when the picture changes while it is taken).
    FPicture->OnChanged = [this, shown = FPicture->OnChanged](const TGridRect& rect) {
        ++FGeneration;
        shown(rect);
    };
    CreateToolDriver();
    FClipRegion = std::make_unique<TPicture>(InitialMapCols, InitialMapRows);

    BuildCharMenus();
    BindPanels();
    BuildFileExtras();
    BuildFormatMenus();

    FRandom.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

void TFrmMain::BindPanels()
{
    FPanelState = StatusBar->Panel(1);
    FStateWord = FPanelState->text();
    FPanelTool = StatusBar->Panel(3);
    FPanelFile = StatusBar->Panel(9);
    FPanelEncoding = StatusBar->Panel(10);
    FPanelZoom = StatusBar->Panel(11);
    FPanelZoom->setText(QStringLiteral("%1%").arg(StringGrid1->Zoom()));
}

bool TFrmMain::IsModified() const
{
    return StateWord() == QLatin1String("Modificato");
}

void TFrmMain::SetStateWord(const QString& word)
{
    FStateWord = word;
    FPanelState->setText(word);
    DocumentStateChanged();
}

QString TFrmMain::StateWord() const
{
    return FStateWord;
}

void TFrmMain::SetCurrentChar(const std::string& ch)
{
    FCurrentChar = ch;
    // The caption shows '&' literally: it is a symbol here, not a mnemonic;
    // the space shows as a sign of its own.
    const QString caption = ch == " " ? TCharPalette::Caption(U' ') : QString::fromStdString(ch);
    TBChar->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    if (FCharPalette && !ch.empty() && !FSteppingRecent) {
        std::size_t pos = 0;
        FCharPalette->NoteUsed(NextUtf8Char(ch, pos));
        SaveRecentChars();
    }
}

int TFrmMain::CurrentFontColor() const
{
    return TBFontColor->ImageIndex();
}

int TFrmMain::CurrentBackColor() const
{
    return TBBackGColor->ImageIndex();
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A question that failed must not lose the document: the window stays.
    bool canClose = true;
    bool answered = false;
    RunGuarded([&] {
        FormCloseQuery(canClose);
        answered = true;
    });
    if (answered && canClose) {
        // A clean close keeps no copy of the document aside: the user has
        // given up the changes, also those of a recovered copy.
        RunGuarded([&] {
            FAutoSave->Discard();
            FAutoSave->ForgetRecovered();
        });
        event->accept();
    }
    else
        event->ignore();
}
