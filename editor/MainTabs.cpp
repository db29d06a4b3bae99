// Documents in tabs: the window shows one open document at a time; each keeps
// its own cells, history, file, encoding, copy aside and view.
#include "Main.h"

#include "FloatingPaste.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "HistoryBudget.h"
#include "Picture.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "UntitledNames.h"
#include "document/Document.h"
#include "documents/DocumentManager.h"
#include "drawtools/ToolDriver.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>

namespace {

// Keeps a tab bar, a list of open documents and one shared grid in step, with a document's index
// serving as its tab's index. A document is added and wired to the window first, then shown; its
// callbacks touch the window only while it is the current one. Switching runs through
// ShowDocument, which settles unfinished work on the outgoing document, stores its view and
// repoints the window's picture, canvas, undo stack, budget and autosave at the incoming one.
// Opening, closing and stepping through tabs all end there. Removal shows another document first,
// so the window is never without one.
const QString Modified = QStringLiteral("Modificato");

} // namespace

// Hands ownership to FDocuments and wires the document to the window, but does not show it:
// callers follow with ShowDocument when it should come to the front. The lambdas capture the raw
// pointer, so RemoveDocument disconnects the signals before it lets the document go.
TDocument* TFrmMain::AddDocument(std::unique_ptr<TDocument> owned)
{
    TDocument* document = FDocuments->Add(std::move(owned));

    // The document keeps its state word and budget itself; the window shows them.
    connect(&document->History(), &QUndoStack::indexChanged, this, [this, document] {
        if (document != FDocument)
            return;
        UpdateHistoryActions();
        // Any step may bring in or take away a character Windows-1252 lacks.
        RunGuarded([&] {
            ShowEncoding();
            UpdateLineBytes();
        });
    });
    connect(document, &TDocument::StateChanged, this, [this, document] {
        UpdateTab(document);
        if (document == FDocument)
            DocumentStateChanged();
    });

    TAutoSave& copy = document->AutoSave();
    copy.IsModified = [document] { return document->IsModified(); };
    copy.Picture = [document]() -> const TPicture& { return document->Picture(); };
    copy.DocumentEncoding = [document] { return document->Encoding(); };
    copy.FileName = [document] { return document->FileName(); };
    copy.Generation = [document] { return document->Generation(); };
    // A lone layer with no tracing image yields nothing here; a second layer or a tracing path
    // makes the autosave copy carry the project form, built from all the layers and the tracing
    // settings.
    copy.ProjectBytes = [document]() -> std::optional<std::string> {
        if (document->Layers().Count() == 1 && document->TracingPath.isEmpty())
            return std::nullopt;
        return WriteProject(document->Layers(), document->TracingSettings());
    };
    copy.Written = [this, document](const QString& problem) {
        if (document == FDocument)
            ShowAutoSaveProblem(problem);
    };
    // Started only after the callbacks above are set, since the copy reads the document through
    // them.
    copy.Start();

    document->OnPictureChanged = [this, document](const TGridRect& rect) {
        if (document == FDocument)
            StringGrid1->PictureChanged(rect);
    };
    connect(document, &TDocument::LayersChanged, this, [this, document] {
        if (document == FDocument)
            RunGuarded([&] { ShowLayers(); });
    });

    // QTabBar makes the first tab added current and emits currentChanged, which would call
    // ShowDocument in the middle of the set-up. The tab must exist before UpdateTab, which writes
    // its text by index.
    const QSignalBlocker quiet(TabBar);
    TabBar->addTab(QString());
    UpdateTab(document);
    return document;
}

int TFrmMain::DocumentIndex(const TDocument* document) const
{
    return FDocuments->IndexOf(document);
}

int TFrmMain::DocumentCount() const
{
    return FDocuments->Count();
}

// Rebuilds the tab's text and tooltip from the document's file name and modified state. A modified
// "art/a&b.txt" gets the caption "a&&b.txt *", drawn as "a&b.txt *", while its tooltip keeps the
// whole path. A document not in the list is ignored.
void TFrmMain::UpdateTab(TDocument* document)
{
    const int index = DocumentIndex(document);
    if (index < 0)
        return;
    UntitledNames::Number(*document, FDocuments->All());
    const QString name = document->FileName();
    const QString untitled = UntitledNames::Title(document->UntitledNumber());
    QString caption = name.isEmpty() ? untitled : QFileInfo(name).fileName();
    if (document->IsModified())
        caption += QStringLiteral(" *");
    // A name's '&' is a character, not a mnemonic.
    TabBar->setTabText(index, caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    TabBar->setTabToolTip(index, name.isEmpty() ? untitled : QDir::toNativeSeparators(name));
}

// Reads the view from the shared grid, so it is right only while the grid still shows this
// document; ShowDocument calls it before changing anything.
void TFrmMain::KeepView(TDocument& document) const
{
    TDocumentView& view = document.View;
    view.Zoom = StringGrid1->Zoom();
    view.ScrollX = StringGrid1->horizontalScrollBar()->value();
    view.ScrollY = StringGrid1->verticalScrollBar()->value();
    view.CursorCol = StringGrid1->Col();
    view.CursorRow = StringGrid1->Row();
    view.Selection = StringGrid1->Selection();
}

void TFrmMain::ShowDocument(TDocument* document)
{
    if (!document)
        return;
    // The tab bar may have moved even though the document has not, so only the current tab is set
    // again.
    if (document == FDocument) {
        const QSignalBlocker quiet(TabBar);
        TabBar->setCurrentIndex(DocumentIndex(document));
        return;
    }
    // A paste floating over the document that goes back is made there.
    if (FFloatingPaste)
        FFloatingPaste->Place();
    // A use of a tool begun on the document that goes back ends here.
    if (FTools)
        FTools->Abandon();
    // With no document going back, as at the first call, there is no view to keep, and the
    // incoming document takes the grid's present zoom.
    if (FDocument)
        KeepView(*FDocument);
    else
        document->View.Zoom = StringGrid1->Zoom();

    // These pointers are shortcuts into the current document and must change together; a stale one
    // would send steps or autosaves to the document just left.
    FDocument = document;
    FUndoStack = &document->History();
    FHistory = &document->Budget();
    FAutoSave = &document->AutoSave();
    FDocuments->Show(document);
    // Must come before the sizes are applied: SELarghezzaChange and SEAltezzaChange read the other
    // dimension from FPicture, which would otherwise still be the previous document's and resize
    // this one wrongly.
    ShowLayers();

    {
        // The grid takes the document's size without a step.
        const QScopedValueRollback<bool> loading(FLoading, true);
        // Cell 1,1 exists at every size, so a grid that shrinks next has no cursor to pull back
        // into range.
        StringGrid1->SetCursor(1, 1);
        // A picture 80 columns wide sets the control to 80 and the grid to 81, the extra column
        // being the header. The control's own signal is blocked inside, so no size step is pushed.
        ApplySizeControl(SELarghezza, std::max(FPicture->Cols(), 1));
        ApplySizeControl(SEAltezza, std::max(FPicture->Rows(), 1));
    }
    // Cursor and scroll positions go back only after the grid has its new size: a scroll bar
    // clamps a value to its current range, so an offset set too early could be cut short.
    const TDocumentView view = document->View;
    StringGrid1->SetCursor(view.CursorCol, view.CursorRow);
    StringGrid1->SetSelection(view.Selection);
    StringGrid1->horizontalScrollBar()->setValue(view.ScrollX);
    StringGrid1->verticalScrollBar()->setValue(view.ScrollY);

    {
        const QSignalBlocker quiet(TabBar);
        TabBar->setCurrentIndex(DocumentIndex(document));
    }
    FPanelNote.clear();
    UpdateHistoryActions();
    DocumentStateChanged();
    ShowEncoding();
    StringGrid1->UpdateRowHeaders();
    StringGrid1->viewport()->update();
}

// Repoints the window at the current document's picture and active layer. It runs on a switch of
// document and again whenever the current document's layers change, because FPicture and FCanvas
// may then refer to something else. The first call also creates the tool driver.
void TFrmMain::ShowLayers()
{
    FPicture = &FDocument->Picture();
    FCanvas = &FDocument->Canvas();
    // The document tells the grid what changed (OnPictureChanged).
    StringGrid1->SetPicture(const_cast<TPicture*>(FPicture), false);
    // The tools work on the active layer's cells; the tool chosen and its
    // toggles stay as the buttons show them.
    if (FTools)
        FTools->SetPicture(*FCanvas, FPicture);
    else
        CreateToolDriver();
    ShowLayerList();
    StringGrid1->UpdateRowHeaders();
    StringGrid1->viewport()->update();
}

// The new document takes the grid's current size without the header row and column, so an 81 by 26
// grid gives 80 by 25. It is added but not shown.
TDocument* TFrmMain::AddEmptyDocument()
{
    TDocument* document =
        AddDocument(std::make_unique<TDocument>(StringGrid1->ColCount() - 1, StringGrid1->RowCount() - 1));
    document->View.Zoom = StringGrid1->Zoom();
    return document;
}

TDocument* TFrmMain::NewDocumentTab()
{
    TDocument* document = AddEmptyDocument();
    ShowDocument(document);
    return document;
}

// History().count() includes undone steps, so a document drawn on and then undone back to empty
// still counts as touched and is not replaced by an opened file.
bool TFrmMain::IsUntouched(const TDocument& document) const
{
    return document.FileName().isEmpty() && document.StateWord() == QLatin1String("Nuovo") &&
           document.History().count() == 0;
}

TDocument* TFrmMain::DocumentOfFile(const QString& name) const
{
    return FDocuments->OfFile(name);
}

// A file already open is brought forward, not read again. Otherwise the file loads into the
// current document if untouched, or into a new tab, shown first because OpenDocument is given only
// the name. When opening fails or throws, a tab made for it is removed and the earlier document
// returns; a document used in place stays.
bool TFrmMain::OpenInTab(const QString& name)
{
    if (TDocument* open = DocumentOfFile(name)) {
        ShowDocument(open);
        return true;
    }
    // A window's first, untouched document gives its place to the file.
    TDocument* before = FDocument;
    const bool inPlace = IsUntouched(*FDocument);
    TDocument* document = inPlace ? FDocument : NewDocumentTab();
    bool opened = false;
    const auto dropUnopened = [&] {
        if (!inPlace)
            RemoveDocument(document, before);
    };
    try {
        opened = OpenDocument(name);
    } catch (...) {
        dropUnopened();
        throw;
    }
    if (!opened)
        dropUnopened();
    return opened;
}

// Closes without asking; CloseDocument does the asking. A null next picks the left neighbour, or
// the right one for the first tab: closing index 2 shows 1, closing 0 shows 1.
void TFrmMain::RemoveDocument(TDocument* document, TDocument* next)
{
    const int index = DocumentIndex(document);
    if (index < 0)
        return;
    // Closed on purpose: its copy aside has no more use.
    document->AutoSave().Discard();
    document->AutoSave().ForgetRecovered();
    if (FDocuments->Count() == 1) {
        // The window always shows a document.
        next = AddEmptyDocument();
    }
    if (!next || next == document)
        next = FDocuments->At(index > 0 ? index - 1 : index + 1);
    // The switch happens while the document still exists, because ShowDocument places a floating
    // paste on it, ends its tool use and stores its view.
    ShowDocument(next);
    document->disconnect(this);
    document->History().disconnect(this);
    {
        const QSignalBlocker quiet(TabBar);
        TabBar->removeTab(index);
    }
    // Tab and document leave under the same index, so the two lists match again; the current tab
    // is then set from the shown document's new index.
    FDocuments->Remove(document);
    const QSignalBlocker quiet(TabBar);
    TabBar->setCurrentIndex(DocumentIndex(FDocument));
}

// Returns true only when the document was closed. Cancel, or a save that leaves it modified, keeps
// it open.
bool TFrmMain::CloseDocument(TDocument* document)
{
    if (DocumentIndex(document) < 0)
        return false;
    if (document->IsModified()) {
        // Shown before the question, so the user sees which drawing is meant and Salva1Click,
        // which takes no argument, acts on it.
        ShowDocument(document);
        const QString name = UntitledNames::NameOf(*document);
        using TButton = TDialogs::TMsgButton;
        const TButton answer = Dialogs().MessageDlg(
            QStringLiteral("%1 non è salvato.\nSalvare le modifiche prima di chiudere?").arg(name),
            TDialogs::TMsgKind::Confirmation, {TButton::Yes, TButton::No, TButton::Cancel});
        if (answer == TButton::Cancel)
            return false;
        if (answer == TButton::Yes) {
            Salva1Click();
            // No name chosen: the document stays.
            if (document->IsModified())
                return false;
        }
    }
    RemoveDocument(document, nullptr);
    return true;
}

void TFrmMain::StepTab(int steps)
{
    const int count = FDocuments->Count();
    // The remainder in C++ keeps the sign of the dividend, hence the added count: with 3
    // documents, stepping -1 from index 0 gives (-1 + 3) % 3 = 2, the last tab.
    const int index = ((DocumentIndex(FDocument) + steps) % count + count) % count;
    ShowDocument(FDocuments->At(index));
}

void TFrmMain::BuildTabs()
{
    TabBar->setDocumentMode(true);
    TabBar->setTabsClosable(true);
    // Dragging a tab would change its index but not the document's, and every lookup here relies
    // on the two being equal.
    TabBar->setMovable(false);
    TabBar->setExpanding(false);
    TabBar->setElideMode(Qt::ElideMiddle);
    TabBar->setUsesScrollButtons(true);
    TabBar->setFocusPolicy(Qt::NoFocus);
    // The code's own tab changes block this signal, so it answers the user's. The index is -1 when
    // no tab is current, hence the test on the document.
    connect(TabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (TDocument* document = FDocuments->At(index))
            RunGuarded([&] { ShowDocument(document); });
    });
    connect(TabBar, &QTabBar::tabCloseRequested, this, [this](int index) {
        if (TDocument* document = FDocuments->At(index))
            RunGuarded([&] { CloseDocument(document); });
    });
    // A middle click on a tab closes it, as in a browser.
    TabBar->installEventFilter(this);
}

void TFrmMain::BuildTabActions(QMenu* file)
{
    ChiudiScheda1 = new QAction(QStringLiteral("C&hiudi"), this);
    ChiudiScheda1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(ChiudiScheda1, &QAction::triggered, this, [this] { RunGuarded([&] { CloseDocument(FDocument); }); });
    SchedaSuccessiva1 = new QAction(QStringLiteral("Disegno successivo"), this);
    SchedaSuccessiva1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    connect(SchedaSuccessiva1, &QAction::triggered, this, [this] { RunGuarded([&] { StepTab(1); }); });
    SchedaPrecedente1 = new QAction(QStringLiteral("Disegno precedente"), this);
    SchedaPrecedente1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
    connect(SchedaPrecedente1, &QAction::triggered, this, [this] { RunGuarded([&] { StepTab(-1); }); });
    for (QAction* action : {SchedaSuccessiva1, SchedaPrecedente1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // These two actions are in no menu here, so they must be added to the window for their
        // shortcuts to work.
        addAction(action);
    }
    file->insertAction(Esci1, ChiudiScheda1);
    file->insertSeparator(Esci1);
}
