#pragma once

#include "AutoSave.h"
#include "DocumentFile.h"
#include "DocumentRead.h"
#include "FileEncoding.h"
#include "GridAccess.h"
#include "IrcClipboard.h"
#include "CellShape.h"
#include "Palettes.h"
#include "TextEncoding.h"
#include "formats/DocumentFormat.h"
#include "formats/PictureInfo.h"

#include <QList>
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
enum class ETurn;
enum class EColorPart;
class QCloseEvent;
class QDockWidget;
class QDragEnterEvent;
class QDropEvent;
class QImage;
class QMenu;
class QPainter;
class QSpinBox;
class QSplitter;
class QTabBar;
class QToolBar;
class QToolButton;
class QUndoGroup;
class QUndoStack;
class QWidget;

class TCellRecord;
class TDocument;
class TDocumentManager;
class TDiskChangeCheck;
class TCharPalette;
class TBrushList;
class TBrushStore;
class TCellsCommand;
class THistoryBudget;
class TColorChart;
class TFloatingPaste;
class TRecentFilesMenu;
class TToolDriver;
struct TCell;
class TColorToolButton;
class TPicture;
class TStatusBar;
class TTracingPart;
class TCharPalettePart;
class TCharMenuPart;
class TCurrentChar;
class TViewPart;
class TAuxWindowsPart;
struct TEditorContext;
struct TTracingSettings;
class TLayerList;
class TLayerFlagActions;
class TLayerStep;
class TStatusPanel;
class TIrcSendDialog;
class TStringGrid;
class TToolBand;
struct TCellColours;
struct TCellPaint;
struct TReadResult;
struct TGridDrawState;

class TFrmAbout;
class TFrmUpdate;
class TFrmHint;
class TWindowLayout;

// The editor window: the picture grid, the tool bands on the left, the status
// bar and the menus. The document is FPicture; the grid shows it.
class TFrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // --- Layout -----------------------------------------------------------
    QSplitter* Splitter1 = nullptr;
    QWidget* CoolBar1 = nullptr;
    TToolBand* Bands[8] = {};
    // One tab for each open document, above the grid.
    QTabBar* TabBar = nullptr;
    TStringGrid* StringGrid1 = nullptr;

    QToolBar* ToolBar1 = nullptr; // Strumenti
    QToolBar* ToolBar2 = nullptr; // Colore Sfondo
    QToolBar* ToolBar3 = nullptr; // Colore Carattere
    QToolBar* ToolBar4 = nullptr; // Larghezza
    QToolBar* ToolBar5 = nullptr; // Altezza
    QToolBar* ToolBar6 = nullptr; // Carattere
    QToolBar* ToolBar7 = nullptr; // Edit Mode
    QToolBar* ToolBar8 = nullptr; // Griglia

    QToolButton* TBSelect = nullptr;
    QToolButton* TBEdit = nullptr;
    QToolButton* TBClear = nullptr;
    QToolButton* TBSfondoFont = nullptr;
    QToolButton* TBSoloCar = nullptr;
    QToolButton* TBSoloSfondo = nullptr;
    QToolButton* TBSoloFont = nullptr;
    QToolButton* TBChar = nullptr;
    TColorToolButton* TBFontColor = nullptr;
    TColorToolButton* TBBackGColor = nullptr;
    QToolButton* TBVisGriglia = nullptr;
    QSpinBox* SELarghezza = nullptr;
    QSpinBox* SEAltezza = nullptr;
    QButtonGroup* ToolGroup = nullptr; // TBSelect, TBEdit, TBClear and the drawing tools
    // The drawing tools' buttons, in the catalog's order, and the band's toggles.
    QList<QToolButton*> DrawToolButtons;
    QToolButton* TBPieno = nullptr;     // rectangles and ellipses filled
    QToolButton* TBSpecchioX = nullptr; // mirror left-right
    QToolButton* TBSpecchioY = nullptr; // mirror top-bottom
    QToolButton* TBPixel = nullptr;     // tools work on half-block pixels
    QToolButton* TBScambia = nullptr;   // swap font and background colours
    QSpinBox* SEPennelloL = nullptr;    // brush width, 1..20
    QSpinBox* SEPennelloA = nullptr;    // brush height, 1..20
    // The keys of the drawing tools and toggles (window shortcuts).
    QList<QAction*> DrawToolKeys;
    QButtonGroup* ModeGroup = nullptr; // the four insert modes

    TStatusBar* StatusBar = nullptr;

    // Main menu.
    QAction* Nuovo1 = nullptr;
    QAction* Apri1 = nullptr;
    QAction* Salva1 = nullptr;
    QAction* Salvaconnome1 = nullptr;
    QAction* EsportaImmagine1 = nullptr;
    QAction* ImportaImmagine1 = nullptr;
    QAction* InviaIrc1 = nullptr; // "Invia a IRC..."
    QAction* Esci1 = nullptr;
    QMenu* RiapriCodifica1 = nullptr; // reopen the file as UTF-8 or as ANSI
    QAction* RiapriUtf81 = nullptr;
    QAction* RiapriAnsi1 = nullptr;

    // The "Modifica" menu; it also holds Taglia1, Copia1 and Incolla1.
    QAction* Annulla1 = nullptr;
    QAction* Ripeti1 = nullptr;
    QAction* CopiaDisegno1 = nullptr;
    QAction* SelezionaTutto1 = nullptr; // Ctrl+A: every document cell
    QAction* IncollaImmagine1 = nullptr; // enabled while the clipboard holds an image

    // Colour menu shared by the two colour buttons; ColorItems[i] has colour index i.
    QMenu* PMColor = nullptr;
    QAction* ColorItems[16] = {};
    QAction* Item0 = nullptr;
    QAction* Item1 = nullptr;
    QAction* Item2 = nullptr;
    QAction* Item3 = nullptr;
    QAction* Item4 = nullptr;
    QAction* Item5 = nullptr;
    QAction* Item6 = nullptr;
    QAction* Item7 = nullptr;
    QAction* Item8 = nullptr;
    QAction* Lime1 = nullptr;
    QAction* Item10 = nullptr;
    QAction* Cyan1 = nullptr;
    QAction* Blu1 = nullptr;
    QAction* Item13 = nullptr;
    QAction* Item14 = nullptr;
    QAction* Item15 = nullptr;
    // Below the sixteen: the chart of the colours 16..98 and the client's default.
    TColorChart* FColorChart = nullptr;
    QAction* Predefinito1 = nullptr;
    // Opzioni > Tavolozza: the sixteen as IRC clients show them, or classic.
    QAction* TavolozzaClient1 = nullptr;
    QAction* TavolozzaClassica1 = nullptr;
    // Modifica > Riduci a 16 colori.
    QAction* RiduciColori1 = nullptr;
    // Modifica > Ottimizza per IRC: one-colour full blocks as spaces where rows get shorter.
    QAction* OttimizzaIrc1 = nullptr;

    // Character menu.

    // The grid's context menu.
    QMenu* PMModSelezione = nullptr;
    QAction* Taglia1 = nullptr;
    QAction* Copia1 = nullptr;
    QAction* Incolla1 = nullptr;
    QAction* PMCancella = nullptr;
    QMenu* InserisciFrase1 = nullptr;
    QAction* Frase1 = nullptr;
    QMenu* Selezione1 = nullptr;
    QAction* Riempi1 = nullptr;
    QMenu* OpzioniRiempinto1 = nullptr;
    QAction* ColoreCarattere1 = nullptr;
    QAction* ColoreSfondo1 = nullptr;
    QAction* Carattere1 = nullptr;

    // --- State --------------------------------------------------------------
    TStatusPanel* FPanelState = nullptr; // the state word
    TStatusPanel* FPanelTool = nullptr;  // caption of the active tool
    TStatusPanel* FPanelFile = nullptr;  // the document's file name
    TStatusPanel* FPanelEncoding = nullptr; // "UTF-8" or "ANSI"
    TStatusPanel* FPanelZoom = nullptr;     // the zoom, "100%"
    QWidget* FColorButton = nullptr;     // colour button the pointer last moved over
    // The open documents, in the tabs' order, and the one shown. FPicture,
    // FUndoStack, FHistory and FAutoSave are the shown document's.
    TDocumentManager* FDocuments = nullptr;
    TDocument* FDocument = nullptr;
    TDocument& Document() const { return *FDocument; }
    // The shown document's composite (what it looks like) and canvas (the
    // active layer's cells, what painting writes); one picture while the
    // document has one visible layer.
    const TPicture* FPicture = nullptr;
    TPicture* FCanvas = nullptr;
    // The copy buffer, a block of cells; a copy of a layer's own cells keeps
    // their transparency, which a paste leaves alone.
    std::unique_ptr<TPicture> FClipRegion;
    std::mt19937 FRandom; // seeded from the clock at creation

    // --- History ------------------------------------------------------------
    // Every change of cells, colours or grid size is a step of FUndoStack; New
    // and Open start an empty history. While a step is being made
    // (FRunningCommand), a cell entry it raises paints as part of it; while
    // one is undone or redone (FReplaying), cell entries paint nothing; while a
    // document is loaded (FLoading), cells change without steps.
    QUndoStack* FUndoStack = nullptr;
    QUndoGroup* FUndoGroup = nullptr; // every document's history; the shown one active
    TCellsCommand* FRunningCommand = nullptr;
    // Keeps the history's memory within its limit.
    THistoryBudget* FHistory = nullptr;
    // A step being made will hold this many bytes: older steps make room.
    void MakeHistoryRoom(std::size_t running);
    bool FReplaying = false;
    bool FLoading = false;
    TIrcClipboard FClipboard;

    // --- Window -------------------------------------------------------------
    void FormCreate();
    void BindPanels();
    bool IsModified() const;
    void SetStateWord(const QString& word);
    QString StateWord() const;

    // The current character (UTF-8) shown on TBChar, and the
    // current colours held by the two colour buttons.
    std::string CurrentChar() const;
    void SetCurrentChar(const std::string& ch);
    // Makes one character current (shown on TBChar, the space as "␣") and
    // puts it first among the palette's recent characters.
    void SetCurrentChar(char32_t ch);
    int CurrentFontColor() const;
    int CurrentBackColor() const;

    // --- Painting -----------------------------------------------------------
    TCellColours StringGrid1CellColours(int col, int row) const;
    void StatusBarDrawPanel(QPainter& canvas, TStatusPanel* panel, const QRect& rect);

    // --- Tools, modes and keys ----------------------------------------------
    void TBSelectClick(QToolButton* sender);
    void StringGrid1SelectCell(int col, int row, bool& canSelect);
    void StringGrid1KeyDown(int key, Qt::KeyboardModifiers shift);
    // A typed character that takes one cell (the space too) becomes current.
    void StringGrid1KeyChar(char32_t ch);
    // What a cell entry writes under the active tool; nothing under the select tool.
    std::optional<TCellPaint> ToolPaint() const;
    void TBBackGColorMouseMove(QWidget* sender);
    void Item0Click(QAction* sender);
    // The colour button the pointer last moved over takes the colour number.
    void PickColor(int color);
    // Checks the colour menu's entry of the current colour of the button it opens for.
    void MarkCurrentColor();
    // Shows every colour in the table of the given kind, and remembers it.
    void SetPaletteKindShown(EPaletteKind kind, bool remember = true);
    void RiduciColori1Click();
    void OttimizzaIrc1Click();
    void TBVisGrigliaClick();
    void SELarghezzaChange();
    void SEAltezzaChange();
    // A size control changed its value: a step of the history unless a
    // document is being loaded or a step replayed.
    void SizeControlChanged(QSpinBox* sender);

    // --- Drawing tools (MainDrawing.cpp) ---------------------------------------
    std::unique_ptr<TToolDriver> FTools;
    // The button of a tool by its caption, or null.
    QToolButton* ToolButton(const QString& caption) const;
    void TBScambiaClick();
    // A tool's use ended with changes: one step of the history.
    void ToolStep(const QString& caption, TCellRecord record);
    // Whether the active layer takes paint; when not, the status bar says why.
    bool MayPaint();
    // The picker took a cell's character and colours (or a pixel's colour).
    void ToolPicked(const TCell& current);
    // Sets a size control without its signal and resizes the grid to it.
    void ApplySizeControl(QSpinBox* control, int value);

    // --- Document commands --------------------------------------------------
    void Nuovo1Click();
    void Apri1Click();
    // Opens a file in place of the document (whose changes the caller has
    // agreed to lose), in the given encoding or in the one its bytes suggest.
    // False when the user cancelled the read: the document is as it was.
    bool OpenDocument(const QString& name, std::optional<EFileEncoding> encoding = std::nullopt);
    // The same for a file read as IRC text.
    bool OpenTextDocument(const QString& name, std::optional<EFileEncoding> encoding);
    // Reads a file aside with the progress dialog, the state panel telling
    // the file is being read; nullopt when the user cancelled. Throws
    // EInOutError naming the file; the document is untouched either way.
    std::optional<TDocumentRead> ReadDocumentFile(const QString& name,
                                                    std::optional<EFileEncoding> encoding);
    // Makes a file read aside the document, under the given name.
    void InstallDocument(TDocumentRead&& loaded, const QString& name);
    void ReopenWithEncoding(EFileEncoding encoding);
    ETextEncoding DocumentEncoding() const;
    void SetDocumentEncoding(ETextEncoding encoding);
    // The encoding a save would write now: UTF-8 when the document was read or
    // saved so, or holds a character Windows-1252 lacks.
    ETextEncoding EncodingInUse() const;
    // Shows EncodingInUse() on the status panel and checks it in the reopen menu.
    void ShowEncoding();
    void Salva1Click();
    // The document as Save writes it, and the encoding it is written in.
    std::string SavedBytes(ETextEncoding& written) const;
    // The encoding a save would write, without writing the document where
    // both encodings give the same bytes.
    ETextEncoding SaveEncoding() const;
    void Salvaconnome1Click();
    // Save and Save as: false when the user gave the save up (no name, a
    // question cancelled), and the document keeps its name; a failed write throws.
    bool SaveDocument();
    bool SaveDocumentAs();
    void Esci1Click();
    void EsportaImmagine1Click();
    // Other formats and the picture's info (MainFormats.cpp).
    void BuildFormatMenus();
    void EsportaClick(EDocumentFormat format);
    void ProprietaDisegno1Click();
    const TPictureInfo& PictureInfo() const;
    void SetPictureInfo(const TPictureInfo& info);
    // Opens an ANSI art file in place of the document, as OpenDocument does.
    bool OpenAnsiDocument(const QString& name);
    // Opens a project (layers and a tracing image) in place of the document;
    // a damaged one throws and changes nothing.
    bool OpenProjectDocument(const QString& name);
    // Says so and gives true when another tab holds the file `name`.
    bool HeldByAnotherTab(const QString& name);
    // Whether the document holds what only a project keeps: layers or a
    // tracing image.
    bool HasProjectParts() const;
    // The document as a project file holds it.
    std::string ProjectBytes() const;
    QMenu* Esporta1 = nullptr;
    QAction* EsportaIrc1 = nullptr;
    QAction* EsportaAnsi1 = nullptr;
    QAction* EsportaHtml1 = nullptr;
    QAction* EsportaTesto1 = nullptr;
    QAction* EsportaPng1 = nullptr;
    QAction* ProprietaDisegno1 = nullptr;
    // Pictures from images (MainImage.cpp): from a file or from the
    // clipboard, through the import dialog.
    void ImportaImmagine1Click();
    // File > "Invia a IRC..." (MainIrc.cpp): the send dialog, kept open
    // beside the window so the picture can change between sends.
    void InviaIrc1Click();
    void IncollaImmagine1Click();
    void ImportImage(const QImage& image);
    // Puts an imported picture in a new document (asking first when the
    // document is modified) or at the cursor, as one step of the history;
    // the grid grows to show the whole picture.
    void PlaceImportedPicture(const TPicture& picture, bool atCursor);
    // Pastes a block at the selection's top-left cell as one step of the
    // history, together with the grid taking the size cols x rows.
    void PasteSized(const TPicture& block, const QString& caption, int cols, int rows);
    // Opens a file handed over from outside (command line, drop): asks first
    // when the document is modified.
    void OpenFromOutside(const QString& name);
    bool ConfirmDiscard();
    bool ChooseSaveFile();
    void FormCloseQuery(bool& canClose);
    // Tells what reading a picture had to change: cut to the largest size.
    void TellReadNotices(const TReadResult& read);

    // --- Selection commands -------------------------------------------------
    void PMModSelezionePopup();
    void Copia1Click();
    void Taglia1Click();
    // Lifts the copy buffer, or text from the clipboard, over the picture at
    // the selection's top-left cell, floating until it is placed.
    void Incolla1Click();
    // The paste floating over the picture until it is placed.
    TFloatingPaste& FloatingPaste() const { return *FFloatingPaste; }
    // Pastes a block at the selection's top-left cell. One that runs past
    // the picture's edges asks first: the picture grows to hold it, or the
    // block is cut to the picture and the status bar says so.
    void PasteFitting(const TPicture& block, const QString& caption);
    void PMCancellaClick();
    void Riempi1Click();
    void Frase1Click();
    // Selects every document cell under the select tool; the view stays where it is.
    void SelezionaTutto1Click();

    // --- Edit menu ------------------------------------------------------------
    void CopiaDisegno1Click();
    // Starts an empty history whose clean state shows the given state word.
    void ResetHistory(const QString& word);
    // The document as it is now is saved: undoing back to it shows the word again.
    void MarkClean(const QString& word);

    // --- Character menu -----------------------------------------------------

    // --- Transforms (MainTransform.cpp) --------------------------------------
    QMenu* Trasforma1 = nullptr;
    QList<QAction*> TurnActions; // in the menu's order
    void BuildTransformMenu(QMenu* edit);
    // Turns the selection, or the whole picture when a single cell is
    // selected, or the current brush while the brush tool holds one.
    void TurnClick(ETurn turn, const QString& caption);
    // Turns the current brush when the brush tool holds one; false otherwise.
    bool TurnBrush(ETurn turn);

    // --- Colour replace and the gradient's option (MainPaintTools.cpp) -------
    QAction* SostituisciColore1 = nullptr;
    QAction* GradientMezziBlocchi1 = nullptr; // Opzioni: the gradient in half blocks
    void BuildPaintToolEntries(QMenu* edit, QMenu* options);
    void SostituisciColore1Click();
    // Replaces a colour in the rectangle as one step of the history.
    void ReplaceColorIn(const TGridRect& rect, std::uint8_t from, std::uint8_t to, EColorPart part);

    // --- Brushes made of cells (MainBrushes.cpp) -----------------------------
    QAction* UsaComePennello1 = nullptr; // Ctrl+B: the selection becomes the brush
    QDockWidget* DockPennelli = nullptr;
    TBrushList* FBrushList = nullptr;
    std::unique_ptr<TBrushStore> FBrushStore;
    // The brush made of cells that the insert tool stamps; null for the plain brush.
    std::shared_ptr<const TPicture> FBrushBlock;
    void BuildBrushes();
    void UsaComePennello1Click();
    // Takes a brush (null: the plain brush); a brush chooses the insert tool.
    void SetBrushBlock(std::shared_ptr<const TPicture> brush);
    // Stamps the brush made of cells with its anchor at the entered cell.
    void StampBrush(int col, int row);
    void ChooseKeptBrush(const QString& name);
    void AddBrushClick();
    void RenameBrushClick();
    void DeleteBrushClick();
    std::optional<QString> AskBrushName(const QString& caption, const QString& proposal);
    // Lists the kept brushes, the chosen one (by default the one chosen now) current.
    void ShowBrushNames(QString chosen = QString());

    // --- Documents in tabs (MainTabs.cpp) -------------------------------------
    QAction* ChiudiScheda1 = nullptr;     // Ctrl+W: closes the shown document
    QAction* SchedaSuccessiva1 = nullptr; // Ctrl+Tab
    QAction* SchedaPrecedente1 = nullptr; // Ctrl+Shift+Tab
    // Takes a document into the window as the last tab, wired to the window.
    TDocument* AddDocument(std::unique_ptr<TDocument> document);
    // Shows a document in the grid; the one shown before keeps its view.
    void ShowDocument(TDocument* document);
    // A new empty document of the grid's size, in a tab of its own, shown.
    TDocument* NewDocumentTab();
    // The same, not shown yet.
    TDocument* AddEmptyDocument();
    // Opens a file in a tab of its own, or brings its tab forward when it is
    // open already; a window's untouched first document gives its place.
    // False when the read was cancelled; a failure throws, leaving every
    // document as it was.
    bool OpenInTab(const QString& name);
    // Closes a document, asking first when it is modified; false when it stays.
    bool CloseDocument(TDocument* document);
    // Shows the document `steps` tabs on, round.
    void StepTab(int steps);
    // The open document of a file, or null.
    TDocument* DocumentOfFile(const QString& name) const;
    int DocumentIndex(const TDocument* document) const;
    int DocumentCount() const;
    // A new document nobody has touched: no file, no step, "Nuovo".
    bool IsUntouched(const TDocument& document) const;

    // --- Layers (MainLayers.cpp) ---------------------------------------------
    QDockWidget* DockLivelli = nullptr;
    TLayerList* FLayerList = nullptr;
    QAction* NuovoLivello1 = nullptr;
    QAction* DuplicaLivello1 = nullptr;
    QAction* EliminaLivello1 = nullptr;
    QAction* RinominaLivello1 = nullptr;
    QAction* LivelloSu1 = nullptr;
    QAction* LivelloGiu1 = nullptr;
    QAction* UnisciSotto1 = nullptr;
    QAction* Appiattisci1 = nullptr;
    void BuildLayers();
    // The panel and the menu show the shown document's layers.
    void ShowLayerList();
    // Makes a change of the layers one step of the history; a refused
    // change throws ELayerRefused (its message is for the user).
    void PushLayerStep(const QString& caption, std::unique_ptr<TLayerStep> step);
    void NuovoLivello1Click();
    void DuplicaLivello1Click();
    void EliminaLivello1Click();
    void RinominaLivello1Click();
    void RenameLayer(int layer);
    void LivelloSu1Click();
    void LivelloGiu1Click();
    void UnisciSotto1Click();
    void Appiattisci1Click();

    // The About, tips and update windows, which the menus show.
    void SetAuxWindows(TFrmAbout* about, TFrmUpdate* update, TFrmHint* hint);

    // --- Files as a desktop keeps them (MainFiles.cpp) ------------------------
    // Standard keys, recent files, the further encodings, the IRC line
    // length and the autosave copy, wired to the window.
    void BuildFileExtras();
    // The state word or the file name changed: title, autosave copy, line lengths.
    void DocumentStateChanged();
    void SetDocumentFileName(const QString& name);
    // A file was opened or saved under this name.
    void NoteDocumentFile(const QString& name);
    // Tells that a file was read from UTF-16 or CP437 and will be saved as UTF-8.
    void TellSourceEncoding(EFileEncoding encoding);
    // Offers back the copies that runs ended without closing left behind.
    void OfferRecovery();
    // Makes a copy the document, unsaved; false when the read was cancelled
    // or failed (told), leaving the copy and the document as they were.
    bool RecoverCopy(const TAutoSave::TCopy& copy);
    // Writes the autosave copy now (the document is modified) or removes it.
    void AutoSaveNow();
    // The last copy as the program is made to end: no question, no box;
    // what failed goes to the error output.
    void AutoSaveBeforeEnd();
    // Shows (or, with an empty text, takes back) why the copy kept aside
    // could not be written.
    void ShowAutoSaveProblem(const QString& problem);
    TAutoSave& AutoSave() { return *FAutoSave; }
    TAutoSave* FAutoSave = nullptr; // the shown document's
    // Bytes of a document row as saved (0 beyond the last row).
    int RowBytes(int row);
    int LineLimit() const { return FLineLimit; }
    void SetLineLimit(int bytes);
    void LunghezzaRiga1Click();
    // Copied IRC text with rows over the limit is noted in the status bar.
    void NoteCopiedText(const std::string& ircText);
    // Shows a passing note in the line length's panel until the cursor moves.
    void ShowPanelNote(const QString& note);

    QMenu* FileRecenti1 = nullptr;
    QAction* RiapriUtf16Le1 = nullptr;
    QAction* RiapriUtf16Be1 = nullptr;
    QAction* RiapriCp4371 = nullptr;
    QAction* LunghezzaRiga1 = nullptr; // Opzioni: the IRC line limit
    TStatusPanel* FPanelLineBytes = nullptr; // bytes of the cursor's row

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Layout building (MainLayout.cpp).
    void BuildLayout();
    void BuildTabs();
    void BuildTabActions(QMenu* file);
    // The tab's caption and tooltip follow the document's name and state.
    void UpdateTab(TDocument* document);
    // Keeps where the grid shows the document, for when it comes back.
    void KeepView(TDocument& document) const;
    // The shown document's layers changed: the grid, the tools and the
    // layers' panel follow.
    void ShowLayers();
    // Drops a document without a question and shows `next` (or a neighbour).
    void RemoveDocument(TDocument* document, TDocument* next);
    void BuildToolBands();
    void BuildStatusBar();
    void BuildMainMenu();
    void BuildPopupMenus();
    void ConnectGrid();
    void ConnectTools();
    void BuildDrawTools(QWidget* band);
    void ConnectDrawTools();
    void CreateToolDriver();
    void BuildFloatingPaste();
    std::unique_ptr<TFloatingPaste> FFloatingPaste;
    // Sizes and centres the window by its outer size once its frame is known.
    void FitOuterSize();
    bool FOuterSizeFitted = false;
    // The size, place and docks kept between runs; Visualizza >
    // "Ripristina disposizione" puts back those of the first start.
    std::unique_ptr<TWindowLayout> FLayout;
    QAction* RipristinaDisposizione1 = nullptr;
    void BuildLayoutKeeping();
    // What the parts share, and the parts.
    std::unique_ptr<TEditorContext> FContext;
    TTracingPart* FTracing = nullptr;
    TAuxWindowsPart* FAuxWindows = nullptr;
    TViewPart* FView = nullptr;
    TCharPalettePart* FCharPalettePart = nullptr;
    TCharMenuPart* FCharMenu = nullptr;
    TCurrentChar* FChar = nullptr; // the character painting writes
    // Makes the menu bar's menus, empty, and what the parts share.
    void BuildMenuBar();

    void BuildEditMenu();
    // Undo and redo are enabled while they have a kept step to replay.
    void UpdateHistoryActions();
    void UpdatePasteEnabled();

    // The "Livelli" menu's checks of the active layer's flags.
    TLayerFlagActions* FLayerFlags = nullptr;

    bool FRegionCopied = false;  // FClipRegion holds a copy
    int FStroke = 0;             // number of the latest mouse stroke
    bool FMouseHeld = false;     // the left button is down on the grid


    // Files as a desktop keeps them.
    std::unique_ptr<TRecentFilesMenu> FRecentFiles;
    TDiskChangeCheck* FDiskChange = nullptr; // owned by the window
    TIrcSendDialog* FIrcSendDialog = nullptr; // made at its first use
    int FLineLimit = 400;
    QString FCaption; // the program's caption, before the file's name
    // A passing note (rows of a copy over the limit, a paste cut to the
    // picture) shown until the cursor moves.
    QString FPanelNote;
    void UpdateLineBytes();
};
