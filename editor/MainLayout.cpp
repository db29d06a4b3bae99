// Builds the editor window: tool bands, grid, status bar and menus, and wires
// them to their handlers.
#include "Main.h"

#include "Ansi.h"
#include "CharPalette.h"
#include "ColorChart.h"
#include "Picture.h"
#include "ColorToolButton.h"
#include "CommandGuard.h"
#include "Fonts.h"
#include "Images.h"
#include "SizeSpinBox.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "ToolBand.h"
#include "ToolBarParts.h"
#include "UserSettings.h"
#include "WindowPlacement.h"
#include "documents/DocumentManager.h"
#include "view/TracingPart.h"
#include "view/ViewPart.h"
#include "drawtools/CurrentChar.h"
#include "panels/CharMenuPart.h"
#include "panels/CharPalettePart.h"
#include "window/AuxWindowsPart.h"
#include "window/EditorContext.h"
#include "window/WindowLayout.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QDockWidget>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QWindow>

namespace {

// Puts the main window together and connects it to its handlers. BuildLayout runs the other steps
// in a fixed order because they share members: the grid comes first, then the menu bar and the
// FContext that refers to both, the popup menus, the tool bands that open them, the status bar
// that measures the tool captions, and last the docks and connections. Menu and tool signals reach
// their handlers inside RunGuarded. The outer size is settled later: a size restored by
// BuildLayoutKeeping stands, otherwise FitOuterSize corrects the first one once the window has a
// frame.
constexpr int CoolBarWidth = 193;
constexpr int SplitterWidth = 4;

// The byte 183 of Windows-1252: the middle dot, the current character at start.
const std::string MiddleDot = "\xC2\xB7"; // U+00B7

// A check button with one of the editor's tool images.
QToolButton* AddCheckButton(QToolBar* bar, const QString& caption, const QString& hint, int image)
{
    // The QIcon argument selects the other overload. A QIcon does not convert to the int taken
    // here, so this is not a recursive call.
    return AddCheckButton(bar, caption, hint, QIcon(ToolImage(image)));
}

// A size box for the grid's width or height: typed or stepped, the keys go
// back to the grid.
QSpinBox* AddSizeSpin(QToolBar* bar, int value, int maximum, QWidget* grid)
{
    auto* spin = new TSizeSpinBox;
    // The range goes in before the value because a spin box clamps a new value to the range it has
    // at that moment, 0 to 99 by default.
    spin->setRange(1, maximum);
    spin->setSingleStep(1);
    spin->setValue(value);
    spin->SetHome(grid);
    bar->addWidget(spin);
    return spin;
}

} // namespace

void TFrmMain::BuildLayout()
{
    QFont windowFont = font();
    windowFont.setPointSize(8);
    setFont(windowFont);

    StringGrid1 = new TStringGrid;
    // One column and one row more than the picture has, for the headers: 21 and 16 here go with
    // the 20 and 15 that BuildToolBands puts in the size boxes. Cell numbers therefore start at 1.
    StringGrid1->SetColCount(21);
    StringGrid1->SetRowCount(16);
    StringGrid1->SetCellFont(GridCellFont());
    StringGrid1->SetHeaderFont(GridHeaderFont());
    StringGrid1->SetRangeSelect(true);
    StringGrid1->SetGridLines(true);
    StringGrid1->SetZoom(UserSettings::Zoom());
    StringGrid1->SetCellShape(UserSettings::CellShape());

    // Creates FContext, which the parts below take by reference, so it has to run before any of
    // them is made.
    BuildMenuBar();
    BuildPopupMenus();
    // The context was made before this popup existed, so its entry is filled in here, ahead of the
    // parts that are built from the context.
    FContext->Menus.GridPopup = PMModSelezione;
    FAuxWindows = new TAuxWindowsPart(*FContext);
    FCharMenu = new TCharMenuPart(*FContext);
    BuildMainMenu();
    // A file dropped anywhere on the window is opened.
    setAcceptDrops(true);

    CoolBar1 = new QWidget;
    // Needs PMColor and FCharMenu from the steps above: the colour buttons and the character
    // button take their menus from them.
    BuildToolBands();

    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setHandleWidth(SplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    // The bands scroll when the window is too short for all of them, so
    // showing the insert modes never makes the window taller.
    auto* bandScroll = new QScrollArea;
    bandScroll->setWidget(CoolBar1);
    bandScroll->setWidgetResizable(true);
    bandScroll->setFrameShape(QFrame::NoFrame);
    bandScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Taking no focus, the scroll area leaves the keys with the grid when someone clicks between
    // the bands.
    bandScroll->setFocusPolicy(Qt::NoFocus);
    Splitter1->addWidget(bandScroll);
    // The open documents' tabs stand above the grid that shows one of them.
    TabBar = new QTabBar;
    BuildTabs();
    auto* documentArea = new QWidget;
    auto* documentColumn = new QVBoxLayout(documentArea);
    documentColumn->setContentsMargins(0, 0, 0, 0);
    documentColumn->setSpacing(0);
    documentColumn->addWidget(TabBar);
    documentColumn->addWidget(StringGrid1, 1);
    Splitter1->addWidget(documentArea);
    // Stretch 0 against 1: when the window is resized, the document area takes the change in width
    // and the bands keep theirs.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    StatusBar = new TStatusBar;
    BuildStatusBar();

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Splitter1, 1);
    setCentralWidget(central);
    // The status bar runs under the side panels too, so they take room from
    // the grid, never widen the window.
    auto* bottom = new QStatusBar;
    bottom->setSizeGripEnabled(false);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    bottom->layout()->setContentsMargins(0, 0, 0, 0);
    // The panels' own widths decide, not the status bar's margins: the
    // window keeps its first width.
    StatusBar->setMinimumWidth(1);
    bottom->addWidget(StatusBar, 1);
    setStatusBar(bottom);

    // Until a frame is known (and without one) the client area has the outer size.
    resize(EditorOuterSize);
    // The document area gets what the bands and the handle leave. For a window 1000 wide that
    // would be 1000 - 193 - 4 = 803.
    Splitter1->setSizes({CoolBarWidth, EditorOuterSize.width() - CoolBarWidth - SplitterWidth});
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(CentredOuterPos(screen->availableGeometry(), EditorOuterSize));

    FCharPalettePart = new TCharPalettePart(*FContext);
    BuildBrushes();
    BuildLayers();
    // The palette's dock starts as narrow as its buttons and a scroll bar, so
    // the grid keeps most of the window.
    resizeDocks({FCharPalettePart->Dock()},
                {FCharPalettePart->Palette().sizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent)},
                Qt::Horizontal);
    // The grid and the tools are connected after the widgets have their starting values, so
    // filling the size boxes does not run SizeControlChanged on a half-built window.
    ConnectGrid();
    ConnectTools();
    BuildFloatingPaste();
}

// Makes the top-level menus, the current character and the context that the parts share.
// FDocuments and StringGrid1 are dereferenced here, so both must exist before the call.
void TFrmMain::BuildMenuBar()
{
    // The parts fill the menus in the order they are made.
    TEditorMenus menus;
    menus.File = menuBar()->addMenu(QStringLiteral("&File"));
    menus.Edit = menuBar()->addMenu(QStringLiteral("&Modifica"));
    menus.Options = menuBar()->addMenu(QStringLiteral("&Opzioni"));
    menus.View = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    menus.Layers = menuBar()->addMenu(QStringLiteral("&Livelli"));
    menus.Tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    menus.Help = menuBar()->addMenu(QStringLiteral("&Help"));
    FChar = new TCurrentChar(this);
    FContext = std::unique_ptr<TEditorContext>(new TEditorContext{
        *this, *FDocuments, *StringGrid1, *FChar, menus, [this](const QString& note) { ShowPanelNote(note); }});
}

// Only passes the windows on. FAuxWindows is made in BuildLayout, so this must be called after it.
void TFrmMain::SetAuxWindows(TFrmAbout* about, TFrmUpdate* update, TFrmHint* hint)
{
    FAuxWindows->SetWindows(about, update, hint);
}

void TFrmMain::BuildLayoutKeeping()
{
    FLayout = std::make_unique<TWindowLayout>(*this);
    // Runs while the window still has the layout it was built with. After Restore a kept layout
    // may have taken its place, and that would be noted as the default instead.
    FLayout->NoteDefault();
    // A kept size and place stand; the first start's size is fitted once framed.
    FOuterSizeFitted = FLayout->Restore();
    // The View menu is found by its caption, so the text must equal the one in BuildMenuBar,
    // ampersand included. Without a match the reset entry is not created, and the connect below
    // has no action to work on.
    for (QAction* menu : menuBar()->actions())
        if (menu->menu() && menu->text() == QLatin1String("&Visualizza")) {
            menu->menu()->addSeparator();
            RipristinaDisposizione1 = menu->menu()->addAction(QStringLiteral("Ripristina &disposizione"));
            RipristinaDisposizione1->setObjectName(QStringLiteral("RipristinaDisposizione1"));
        }
    connect(RipristinaDisposizione1, &QAction::triggered, this,
            [this] { RunGuarded([&] { FLayout->Reset(EditorOuterSize); }); });
}

// Turns the provisional client size into the intended outer size, at most once. Both showEvent and
// moveEvent call it, because the frame may not be known yet at the first of them. After a
// successful Restore the flag is already set, so a kept size is left alone.
void TFrmMain::FitOuterSize()
{
    if (FOuterSizeFitted || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    // Returning without setting the flag leaves the next move event free to try again. A window
    // that never gets a frame keeps the size from BuildLayout.
    if (frame.isNull())
        return; // not framed (yet)
    // Set before resizing and moving: move can deliver a moveEvent at once, which calls this
    // method again, and the flag ends that inner call.
    FOuterSizeFitted = true;
    // QWidget::resize counts without the frame and QWidget::move with it. The size is therefore
    // converted with the margins, while the position is worked out from the outer size as it is.
    resize(ClientSizeForOuter(EditorOuterSize, frame));
    if (const QScreen* desktop = screen())
        move(CentredOuterPos(desktop->availableGeometry(), EditorOuterSize));
}

// The window system frames the window after it is shown; its first moves
// tell that the frame is there.
void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FitOuterSize();
}

void TFrmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    FitOuterSize();
}

// Fills one tool bar for each group of controls, then wraps them in captioned bands stacked in
// CoolBar1. It also sets the starting state: select tool, font colour mode, middle dot, grid
// shown.
void TFrmMain::BuildToolBands()
{
    ToolBar1 = NewToolBar();
    TBSelect = AddCheckButton(ToolBar1, QStringLiteral("Seleziona"), QStringLiteral("Seleziona"), 0);
    TBEdit = AddCheckButton(ToolBar1, QStringLiteral("Inserisci"), QStringLiteral("Scrivi"), 1);
    TBClear = AddCheckButton(ToolBar1, QStringLiteral("Cancella"), QStringLiteral("Cancella"), 2);
    ToolGroup = new QButtonGroup(this);
    ToolGroup->setExclusive(true);
    for (QToolButton* b : {TBSelect, TBEdit, TBClear})
        ToolGroup->addButton(b);
    TBSelect->setChecked(true);

    ToolBar7 = NewToolBar();
    TBSfondoFont = AddCheckButton(ToolBar7, QString(),
        QStringLiteral("Modifica il carattere, il colore dello sfondo e del carattere"), 9);
    TBSoloCar = AddCheckButton(ToolBar7, QString(), QStringLiteral("Modifica solo il carattere"), 3);
    TBSoloSfondo = AddCheckButton(ToolBar7, QString(),
        QStringLiteral("Modifica solo il colore dello sfondo"), 10);
    TBSoloFont = AddCheckButton(ToolBar7, QString(),
        QStringLiteral("Modifica solo il colore del carattere"), 12);
    ModeGroup = new QButtonGroup(this);
    ModeGroup->setExclusive(true);
    for (QToolButton* b : {TBSfondoFont, TBSoloCar, TBSoloSfondo, TBSoloFont})
        ModeGroup->addButton(b);
    TBSoloFont->setChecked(true);

    ToolBar6 = NewToolBar();
    TBChar = NewToolButton();
    TBChar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TBChar->setPopupMode(QToolButton::MenuButtonPopup);
    TBChar->setMenu(FCharMenu->PMCaratteri());
    TBChar->setFont(GridCellFont());
    TBChar->setMinimumWidth(36);
    ToolBar6->addWidget(TBChar);
    connect(FChar, &TCurrentChar::Chosen, TBChar, [this](const std::string& ch) {
        // The caption shows '&' literally: it is a symbol here, not a
        // mnemonic; the space shows as a sign of its own.
        const QString caption = ch == " " ? TCharPalette::Caption(U' ') : QString::fromStdString(ch);
        TBChar->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    });
    // Called after the connection above, so that a Chosen signal it leads to can already put the
    // first caption on the button.
    SetCurrentChar(MiddleDot);

    ToolBar3 = NewToolBar();
    TBFontColor = new TColorToolButton;
    TBFontColor->setToolTip(
        QStringLiteral("Puoi modificare il colore del carattere con il tasto <F2>"));
    ToolBar3->addWidget(TBFontColor);
    ToolBar2 = NewToolBar();
    TBBackGColor = new TColorToolButton;
    TBBackGColor->setToolTip(
        QStringLiteral("Puoi modificare il colore dello sfondo con il tasto <F3>"));
    ToolBar2->addWidget(TBBackGColor);
    for (TColorToolButton* b : {TBFontColor, TBBackGColor}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        // Both colour buttons open the same menu. Its check marks can't belong to either button
        // for good, which is why MarkCurrentColor runs each time the menu is about to show.
        b->setMenu(PMColor);
        // With tracking on, move events arrive even when no mouse button is held, and the event
        // filter installed below gets to see them.
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    TBFontColor->SetImageIndex(1);
    TBBackGColor->SetImageIndex(0);

    ToolBar4 = NewToolBar();
    SELarghezza = AddSizeSpin(ToolBar4, 20, TPicture::MaxCols, StringGrid1);
    ToolBar5 = NewToolBar();
    SEAltezza = AddSizeSpin(ToolBar5, 15, TPicture::MaxRows, StringGrid1);

    ToolBar8 = NewToolBar();
    TBVisGriglia = NewToolButton();
    TBVisGriglia->setCheckable(true);
    TBVisGriglia->setText(QStringLiteral("Visualizza"));
    TBVisGriglia->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TBVisGriglia->setChecked(true);
    ToolBar8->addWidget(TBVisGriglia);

    // The "Strumenti" band holds the tools' rows, the toggles and the brush size.
    auto* tools = new QWidget;
    auto* toolRows = new QVBoxLayout(tools);
    toolRows->setContentsMargins(0, 0, 0, 0);
    toolRows->setSpacing(0);
    toolRows->addWidget(ToolBar1);
    BuildDrawTools(tools);

    struct TBandRow {
        const char* Caption;
        int Image;
        QWidget* Bar;
    };
    // The order here is the order on screen, top to bottom, and also the index into Bands. A row
    // moved or inserted shifts the indexes used elsewhere, such as the Bands[1] below.
    const TBandRow rows[8] = {
        {"Strumenti", 0, tools},        {"Edit Mode", 5, ToolBar7},
        {"Carattere", 8, ToolBar6},        {"Colore Carattere", 3, ToolBar3},
        {"Colore Sfondo", 4, ToolBar2},    {"Larghezza", 6, ToolBar4},
        {"Altezza", 7, ToolBar5},          {"Griglia", 11, ToolBar8},
    };
    auto* column = new QVBoxLayout(CoolBar1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    for (int i = 0; i < 8; ++i) {
        Bands[i] = new TToolBand(QString::fromUtf8(rows[i].Caption), rows[i].Image, rows[i].Bar);
        column->addWidget(Bands[i]);
    }
    // The stretch at the end takes the spare height, so the bands stay packed at the top instead
    // of spreading out.
    column->addStretch(1);
    // Index 1 is the "Edit Mode" row. It starts disabled, while the select tool is the one
    // checked.
    Bands[1]->setEnabled(false);
    CoolBar1->setMinimumWidth(60);
}

// Adds the panels from left to right and then fits their widths. Panels are addressed by position:
// 1 is the state, 3 the activity, 9 the file name, 10 the encoding and 11 the zoom. A panel
// inserted in between shifts these numbers, here and wherever else they are used.
void TFrmMain::BuildStatusBar()
{
    const Qt::Alignment right = Qt::AlignRight;
    const Qt::Alignment centre = Qt::AlignHCenter;
    StatusBar->AddPanel(QStringLiteral("Stato:"), 40, right, false);
    StatusBar->AddPanel(QStringLiteral("Nuovo"), 65, centre, true);
    StatusBar->AddPanel(QStringLiteral("Attività:"), 50, right, false);
    StatusBar->AddPanel(QStringLiteral("Selezione"), 60, centre, true);
    StatusBar->AddPanel(QStringLiteral("Font:"), 40, right, false);
    // For the two owner-drawn panels the text is a key: StatusBarDrawPanel compares it to decide
    // whether to draw the font or the background colour. Renaming or translating it would leave
    // the swatch undrawn.
    StatusBar->AddPanel(QStringLiteral("FontColor"), 19, Qt::AlignLeft, true, true);
    StatusBar->AddPanel(QStringLiteral("Sfondo:"), 50, right, false);
    StatusBar->AddPanel(QStringLiteral("BackGColor"), 19, Qt::AlignLeft, true, true);
    StatusBar->AddPanel(QStringLiteral("Nome file:"), 60, right, false);
    // Eliding in the middle keeps both the start and the end of a long name readable.
    StatusBar->AddPanel(QString(), 200, Qt::AlignLeft, true)->SetElideMode(Qt::ElideMiddle);
    StatusBar->AddPanel(QStringLiteral("ANSI"), 45, centre, true);
    // The zoom, in the room the window leaves: plain text, as the captions.
    StatusBar->AddPanel(QStringLiteral("100%"), 30, centre, false);
    // Each panel is at least wide enough for every text it shows.
    StatusBar->Panel(1)->FitTexts({QStringLiteral("Nuovo"), QStringLiteral("Modificato"),
                                   QStringLiteral("Salvato"), QStringLiteral("Non Modificato")});
    // The activity panel shows every tool's caption whole.
    QStringList activities{QStringLiteral("Selezione")};
    // Reads the captions from the buttons themselves, so ToolGroup must already be filled by
    // BuildToolBands. A tool added to the group by then is measured without a change here.
    for (const QAbstractButton* tool : ToolGroup->buttons())
        activities << tool->text();
    StatusBar->Panel(3)->FitTexts(activities);
    StatusBar->Panel(10)->FitTexts({QStringLiteral("ANSI"), QStringLiteral("UTF-8")});
    StatusBar->Panel(11)->FitTexts({QStringLiteral("400%")});
    for (int i = 0; i < StatusBar->PanelCount(); ++i) {
        TStatusPanel* panel = StatusBar->Panel(i);
        // What passes this test is the fixed captions, panels 0, 2, 4, 6 and 8. Panels 1, 3, 10
        // and 11 were fitted above to several texts, 5 and 7 are drawn by StatusBarDrawPanel, and
        // 9 starts empty.
        if (!panel->OwnerDraw() && i != 1 && i != 3 && i != 10 && i != 11 && !panel->text().isEmpty())
            panel->FitTexts({panel->text()});
        if (panel->OwnerDraw())
            panel->OnDrawPanel = [this](QPainter& canvas, TStatusPanel* p, const QRect& r) {
                StatusBarDrawPanel(canvas, p, r);
            };
    }
}

void TFrmMain::BuildMainMenu()
{
    QMenu* file = FContext->Menus.File;
    Nuovo1 = file->addAction(QStringLiteral("&Nuovo"));
    Apri1 = file->addAction(QStringLiteral("&Apri"));
    Salva1 = file->addAction(QStringLiteral("&Salva"));
    Salvaconnome1 = file->addAction(QStringLiteral("Sal&va su"));
    RiapriCodifica1 = file->addMenu(QStringLiteral("Riapri con &codifica"));
    RiapriUtf81 = RiapriCodifica1->addAction(QStringLiteral("UTF-8"));
    RiapriAnsi1 = RiapriCodifica1->addAction(QStringLiteral("ANSI (Windows-1252)"));
    // The encoding in use is checked.
    auto* encodings = new QActionGroup(this);
    for (QAction* action : {RiapriUtf81, RiapriAnsi1}) {
        action->setCheckable(true);
        encodings->addAction(action);
    }
    // Agrees with the "ANSI" that BuildStatusBar puts in the encoding panel at the start.
    RiapriAnsi1->setChecked(true);
    EsportaImmagine1 = file->addAction(QStringLiteral("Esporta immagine..."));
    ImportaImmagine1 = file->addAction(QStringLiteral("Importa immagine..."));
    InviaIrc1 = file->addAction(QStringLiteral("Invia a IRC..."));
    InviaIrc1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    file->addSeparator();
    Esci1 = file->addAction(QStringLiteral("&Esci"));
    BuildTabActions(file);
    BuildEditMenu();
    QMenu* options = FContext->Menus.Options;
    QMenu* palette = options->addMenu(QStringLiteral("&Tavolozza"));
    auto* palettes = new QActionGroup(palette);
    TavolozzaClient1 = palettes->addAction(QStringLiteral("Client IRC"));
    TavolozzaClassica1 = palettes->addAction(QStringLiteral("Classica"));
    // An action created through the group belongs to the group but appears in no menu until it is
    // added to one.
    for (QAction* kind : palettes->actions()) {
        kind->setCheckable(true);
        palette->addAction(kind);
    }
    TavolozzaClient1->setChecked(true);
    // The entry's text has to match the Edit caption in BuildMenuBar exactly, otherwise
    // BuildPaintToolEntries is not called and its actions are never created.
    for (QAction* menu : menuBar()->actions())
        if (menu->menu() && menu->text() == QLatin1String("&Modifica"))
            BuildPaintToolEntries(menu->menu(), options);
    // Listens to triggered, which setChecked does not emit. SetPaletteKindShown can therefore
    // check the matching entry itself without calling itself again through this connection.
    connect(TavolozzaClient1, &QAction::triggered, this,
            [this] { RunGuarded([&] { SetPaletteKindShown(EPaletteKind::Client); }); });
    connect(TavolozzaClassica1, &QAction::triggered, this,
            [this] { RunGuarded([&] { SetPaletteKindShown(EPaletteKind::Classic); }); });
    FView = new TViewPart(*FContext);
    FTracing = new TTracingPart(*FContext);

    const std::pair<QAction*, void (TFrmMain::*)()> commands[] = {
        {Nuovo1, &TFrmMain::Nuovo1Click},
        {Apri1, &TFrmMain::Apri1Click},
        {Salva1, &TFrmMain::Salva1Click},
        {Salvaconnome1, &TFrmMain::Salvaconnome1Click},
        {EsportaImmagine1, &TFrmMain::EsportaImmagine1Click},
        {ImportaImmagine1, &TFrmMain::ImportaImmagine1Click},
        {InviaIrc1, &TFrmMain::InviaIrc1Click},
        {Esci1, &TFrmMain::Esci1Click},
    };
    // The init-capture copies the member pointer into the lambda: a structured binding can't be
    // captured by its plain name before C++20, and a reference would outlive the local table.
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this,
                [this, handler = handler] { RunGuarded([&] { (this->*handler)(); }); });
    // Checking an entry does not make it the encoding in use: the check mark
    // follows the document again after the reopen, done or not.
    connect(RiapriUtf81, &QAction::triggered, this, [this] {
        // Two guarded calls instead of one, so that a failing reopen does not skip ShowEncoding.
        RunGuarded([&] { ReopenWithEncoding(EFileEncoding::Utf8); });
        RunGuarded([&] { ShowEncoding(); });
    });
    connect(RiapriAnsi1, &QAction::triggered, this, [this] {
        RunGuarded([&] { ReopenWithEncoding(EFileEncoding::Ansi); });
        RunGuarded([&] { ShowEncoding(); });
    });
}

void TFrmMain::BuildPopupMenus()
{
    PMColor = new QMenu(this);
    for (int i = 0; i < 16; ++i) {
        QAction* item = PMColor->addAction(QIcon(ColorSwatch(i)), QString::fromUtf8(IRCColorNames[i]));
        // The colour number travels with the action, which lets the single handler Item0Click
        // serve all sixteen entries.
        item->setData(i);
        item->setCheckable(true);
        item->setToolTip(QStringLiteral("%1 %2").arg(i).arg(QString::fromUtf8(IRCColorNames[i])));
        ColorItems[i] = item;
        connect(item, &QAction::triggered, this,
                [this, item] { RunGuarded([&] { Item0Click(item); }); });
    }
    // Gives the separately named members the same actions as ColorItems. The position in this
    // table is the colour number: Lime1 stands at index 9, so it becomes ColorItems[9], and Blu1
    // at index 12 becomes ColorItems[12].
    QAction** named[16] = {&Item0, &Item1, &Item2,  &Item3,  &Item4,  &Item5,  &Item6,  &Item7,
                           &Item8, &Lime1, &Item10, &Cyan1, &Blu1, &Item13, &Item14, &Item15};
    for (int i = 0; i < 16; ++i)
        *named[i] = ColorItems[i];
    PMColor->addSeparator();
    FColorChart = new TColorChart(PMColor);
    FColorChart->OnPick = [this](int color) {
        // A click inside an embedded widget does not trigger its action, so the menu would stay
        // open. It is closed by hand before the colour is applied.
        PMColor->close();
        RunGuarded([&] { PickColor(color); });
    };
    auto* chart = new QWidgetAction(PMColor);
    // The action takes ownership of the chart. FColorChart remains as a plain pointer, through
    // which SetPaletteKindShown refreshes it.
    chart->setDefaultWidget(FColorChart);
    PMColor->addAction(chart);
    Predefinito1 = PMColor->addAction(QIcon(ColorSwatch(DefaultColor)), QStringLiteral("Predefinito (99)"));
    Predefinito1->setCheckable(true);
    // Menus do not show the tooltips of their actions by default. Without this the "number name"
    // hints set above would stay hidden.
    PMColor->setToolTipsVisible(true);
    // The colour of the button the menu opens for is checked.
    connect(PMColor, &QMenu::aboutToShow, this, [this] { RunGuarded([&] { MarkCurrentColor(); }); });
    connect(Predefinito1, &QAction::triggered, this,
            [this] { RunGuarded([&] { PickColor(DefaultColor); }); });


    PMModSelezione = new QMenu(this);
    Taglia1 = PMModSelezione->addAction(QIcon(ToolImage(13)), QStringLiteral("&Taglia"));
    Copia1 = PMModSelezione->addAction(QIcon(ToolImage(14)), QStringLiteral("&Copia"));
    Incolla1 = PMModSelezione->addAction(QIcon(ToolImage(15)), QStringLiteral("&Incolla"));
    // Disabled until there is something to paste; Copia1Click calls UpdatePasteEnabled once the
    // copy buffer is filled.
    Incolla1->setEnabled(false);
    PMCancella = PMModSelezione->addAction(QIcon(ToolImage(2)), QStringLiteral("Ca&ncella"));
    PMCancella->setEnabled(false);
    PMModSelezione->addSeparator();
    InserisciFrase1 = PMModSelezione->addMenu(QStringLiteral("Ins&erisci"));
    Frase1 = InserisciFrase1->addAction(QStringLiteral("Frase"));
    Selezione1 = PMModSelezione->addMenu(QStringLiteral("&Selezione"));
    // Worked out again by PMModSelezionePopup whenever the context menu is about to show: enabled
    // if the selection spans more than one cell.
    Selezione1->menuAction()->setEnabled(false);
    Riempi1 = Selezione1->addAction(QStringLiteral("&Riempi"));
    Selezione1->addSeparator();
    OpzioniRiempinto1 = Selezione1->addMenu(QStringLiteral("&Opzioni Riempimento"));
    ColoreCarattere1 = OpzioniRiempinto1->addAction(QStringLiteral("Colore Carattere"));
    ColoreSfondo1 = OpzioniRiempinto1->addAction(QStringLiteral("Colore Sfondo"));
    Carattere1 = OpzioniRiempinto1->addAction(QStringLiteral("Carattere"));
    // The three options are independent and start checked. Riempi1Click reads them at the moment
    // of filling and sets only the checked parts in TFillOptions.
    for (QAction* option : {ColoreCarattere1, ColoreSfondo1, Carattere1}) {
        option->setCheckable(true);
        option->setChecked(true);
    }

    connect(PMModSelezione, &QMenu::aboutToShow, this,
            [this] { RunGuarded([&] { PMModSelezionePopup(); }); });
    const std::pair<QAction*, void (TFrmMain::*)()> commands[] = {
        {Taglia1, &TFrmMain::Taglia1Click},       {Copia1, &TFrmMain::Copia1Click},
        {Incolla1, &TFrmMain::Incolla1Click},     {PMCancella, &TFrmMain::PMCancellaClick},
        {Frase1, &TFrmMain::Frase1Click},         {Riempi1, &TFrmMain::Riempi1Click},
    };
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this,
                [this, handler = handler] { RunGuarded([&] { (this->*handler)(); }); });
}

void TFrmMain::ConnectGrid()
{
    // canSelect is passed by reference through both lambdas, so what the handler writes to it gets
    // back to the grid.
    StringGrid1->OnSelectCell = [this](int col, int row, bool& canSelect) {
        RunGuarded([&] { StringGrid1SelectCell(col, row, canSelect); });
    };
    // This callback has to return a value, so it calls its method directly, without RunGuarded.
    // While there is no picture, StringGrid1CellColours answers with the widget's own palette.
    StringGrid1->OnCellColours = [this](int col, int row) {
        return StringGrid1CellColours(col, row);
    };
    StringGrid1->OnKeyDown = [this](int key, Qt::KeyboardModifiers shift) {
        RunGuarded([&] { StringGrid1KeyDown(key, shift); });
    };
    StringGrid1->OnKeyChar = [this](char32_t ch) {
        RunGuarded([&] { StringGrid1KeyChar(ch); });
    };
    // popup returns at once instead of waiting for a choice as exec would. The entries are brought
    // up to date by the menu's aboutToShow connection.
    StringGrid1->OnContextPopup = [this](const QPoint& globalPos) {
        PMModSelezione->popup(globalPos);
    };
    // In a scroll area the mouse events go to the viewport, so a filter on the grid itself would
    // not see them.
    StringGrid1->viewport()->installEventFilter(this);
    // The keys work from the start, without a click on the grid.
    StringGrid1->setFocus();
}

void TFrmMain::ConnectTools()
{
    // clicked comes from the user and not from setChecked. Code that switches the tool has to call
    // TBSelectClick as well, as SelezionaTutto1Click does.
    for (QToolButton* tool : {TBSelect, TBEdit, TBClear})
        connect(tool, &QToolButton::clicked, this,
                [this, tool] { RunGuarded([&] { TBSelectClick(tool); }); });
    connect(TBVisGriglia, &QToolButton::clicked, this,
            [this] { RunGuarded([&] { TBVisGrigliaClick(); }); });
    // valueChanged is also emitted when code sets a new value, not just when the user types or
    // steps, so SizeControlChanged must expect both.
    for (QSpinBox* spin : {SELarghezza, SEAltezza})
        connect(spin, &QSpinBox::valueChanged, this,
                [this, spin] { RunGuarded([&] { SizeControlChanged(spin); }); });
    ConnectDrawTools();
}
