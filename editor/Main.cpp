#include "Main.h"

#include "FloatingPaste.h"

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
#include "document/Document.h"
#include "documents/DocumentManager.h"
#include "drawtools/ToolDriver.h"
#include "UserSettings.h"
#include "drawtools/CurrentChar.h"
#include "view/ViewPart.h"
#include "window/EditorContext.h"
#include "window/WindowLayout.h"

#include <QCloseEvent>
#include <QToolButton>
#include <QUndoGroup>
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
    , FDocuments(new TDocumentManager(this))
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
    FFloatingPaste.reset();
    FTools.reset();
    FUndoGroup->disconnect(this);
    for (const auto& document : FDocuments->All()) {
        document->disconnect(this);
        document->History().disconnect(this);
    }
    for (int i = 0; i < StatusBar->PanelCount(); ++i)
        StatusBar->Panel(i)->OnDrawPanel = nullptr;
    // The pictures go first, then the copy buffer.
    StringGrid1->SetPicture(nullptr);
    FPicture = nullptr;
    // The histories are emptied while the window is whole: their steps refer to it.
    FDocuments->Clear();
    FClipRegion.reset();
}

void TFrmMain::FormCreate()
{
    setWindowTitle(QStringLiteral("Tesselvo v. 0.4"));

    StringGrid1->SetNumberedHeaders(true);
    SetPaletteKindShown(UserSettings::ClassicPalette() ? EPaletteKind::Classic : EPaletteKind::Client,
                        false);
    FClipRegion = std::make_unique<TPicture>(InitialMapCols, InitialMapRows);

    BindPanels();
    ShowDocument(AddEmptyDocument());
    BuildFileExtras();
    BuildFormatMenus();
    BuildLayoutKeeping();

    FRandom.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

void TFrmMain::BindPanels()
{
    FPanelState = StatusBar->Panel(1);
    FPanelTool = StatusBar->Panel(3);
    FPanelFile = StatusBar->Panel(9);
    FPanelEncoding = StatusBar->Panel(10);
    FPanelZoom = StatusBar->Panel(11);
    FPanelZoom->setText(QStringLiteral("%1%").arg(StringGrid1->Zoom()));
    connect(FView, &TViewPart::ZoomShown, this,
            [this](int percent) { FPanelZoom->setText(QStringLiteral("%1%").arg(percent)); });
}

bool TFrmMain::IsModified() const
{
    return StateWord() == QLatin1String("Modificato");
}

void TFrmMain::SetStateWord(const QString& word)
{
    // The document tells the window (DocumentStateChanged).
    FDocument->SetStateWord(word);
}

QString TFrmMain::StateWord() const
{
    return FDocument->StateWord();
}

std::string TFrmMain::CurrentChar() const
{
    return FChar->Text();
}

void TFrmMain::SetCurrentChar(const std::string& ch)
{
    FChar->Set(ch);
}

void TFrmMain::SetCurrentChar(char32_t ch)
{
    FChar->Set(ch);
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
            for (const auto& document : FDocuments->All()) {
                document->AutoSave().Discard();
                document->AutoSave().ForgetRecovered();
            }
        });
        RunGuarded([&] { FLayout->Save(); });
        event->accept();
    }
    else
        event->ignore();
}
