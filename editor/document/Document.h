#pragma once

#include "AutoSave.h"
#include "DiskFile.h"
#include "FileEncoding.h"
#include "GridAccess.h"
#include "StringGrid.h"
#include "TextEncoding.h"
#include "formats/PictureInfo.h"
#include "formats/ProjectFile.h"
#include "layers/LayerStack.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QUndoStack;
class THistoryBudget;
class TPicture;

// Where the window last showed a document: a tab that comes forward again
// shows the same place.
struct TDocumentView {
    int Zoom = 100;
    int ScrollX = 0;
    int ScrollY = 0;
    int CursorCol = 1;
    int CursorRow = 1;
    TGridRect Selection{1, 1, 1, 1};
};

// One open picture with everything that belongs to it rather than to the
// window: its layers, its history, its file name and encoding, its state
// word, the copy kept aside while it is unsaved and the byte counts of its
// rows. The window shows one document at a time; tests drive a document alone.
//
// The picture shown, saved, copied and exported is the layers' composite;
// painting writes on the active layer's cells (the canvas). With one
// visible layer both are the same picture.
class TDocument : public QObject {
    Q_OBJECT

public:
    // Steps kept; each holds only the cells it changed, and all of them
    // together, with the step being made, at most HistoryBytes: beyond that
    // the oldest steps are forgotten.
    static constexpr int UndoSteps = 1000;
    static constexpr std::size_t HistoryBytes = std::size_t{512} << 20;

    // An empty picture of the given size, "Nuovo", without a file.
    TDocument(int cols, int rows, QObject* parent = nullptr);
    ~TDocument() override;

    // The composite: what the document looks like.
    const TPicture& Picture() const { return FLayers.Composite(); }
    // The active layer's cells: what painting writes.
    TPicture& Canvas() { return FLayers.ActiveCells(); }
    TLayerStack& Layers() { return FLayers; }
    const TLayerStack& Layers() const { return FLayers; }
    // Whether the active layer takes paint; why not, when it does not.
    bool CanPaint(QString* why = nullptr) const;
    // A new picture in place of every layer: one layer "Sfondo" holding the
    // given cells (a file read, a new empty document), without a step.
    void Replace(TPicture&& picture);
    // Replaces the layers by a stack read from a project, without a step.
    void ReplaceLayers(TLayerStack&& layers);
    // The document's size changes, on every layer.
    void Resize(int cols, int rows) { FLayers.Resize(cols, rows); }
    QUndoStack& History() const { return *FHistory; }
    THistoryBudget& Budget() const { return *FBudget; }
    TAutoSave& AutoSave() const { return *FAutoSave; }

    // The file on disk as the document last read or wrote it.
    TDiskFile& Disk() { return FDisk; }
    // The file the document was read from or saved to; empty for a new one.
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& name);
    // Tells untitled documents apart ("Senza nome 2"); 0 until the window
    // gives one (UntitledNames).
    int UntitledNumber() const { return FUntitledNumber; }
    void SetUntitledNumber(int number) { FUntitledNumber = number; }
    // "Nuovo", "Non Modificato", "Salvato" or "Modificato".
    QString StateWord() const { return FStateWord; }
    void SetStateWord(const QString& word);
    bool IsModified() const;
    // The state word the history's clean state shows; the state word follows
    // the history: this at its clean state, "Modificato" elsewhere.
    QString CleanWord() const { return FCleanWord; }
    void SetCleanWord(const QString& word) { FCleanWord = word; }

    // The encoding the document was read in, or last saved in.
    ETextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(ETextEncoding encoding) { FEncoding = encoding; }
    // The encoding of the ANSI art file the document was read from or last
    // saved as: CP437, or UTF-8 for art in UTF-8; nullopt when it never was
    // ANSI art.
    std::optional<EFileEncoding> ArtEncoding() const { return FArtEncoding; }
    void SetArtEncoding(std::optional<EFileEncoding> encoding) { FArtEncoding = encoding; }
    // Title, author, group and the rest of an ANSI file's SAUCE record.
    const TPictureInfo& Info() const { return FInfo; }
    void SetInfo(const TPictureInfo& info) { FInfo = info; }

    // Moves on with every change of the picture and of the history.
    std::uint64_t Generation() const { return FGeneration; }
    void MoveGeneration() { ++FGeneration; }

    // Bytes of a row as saved in the given encoding (0 beyond the last
    // row), counted when first asked for and kept while the row stays the
    // same. A new encoding recounts every row: `recounted` tells so.
    int RowBytes(int row, ETextEncoding encoding, bool* recounted = nullptr);

    // Where the window showed the document when another came forward.
    TDocumentView View;
    // The image traced over, its file and how it shows; never part of the picture.
    TStringGrid::TTracing Tracing;
    QString TracingPath;
    // The tracing image as a project keeps it (its file, not its pixels).
    TTracingSettings TracingSettings() const;

    // Each changed rectangle of the composite (the stack's own notice).
    std::function<void(const TGridRect&)> OnPictureChanged;

signals:
    // The state word or the file name changed.
    void StateChanged();
    // The layers' list, a name or flag, or the active layer changed: the
    // composite and the canvas may be other pictures now.
    void LayersChanged();

private:
    TLayerStack FLayers;
    QUndoStack* FHistory = nullptr;
    std::unique_ptr<THistoryBudget> FBudget;
    std::unique_ptr<TAutoSave> FAutoSave;
    QString FFileName;
    TDiskFile FDisk;
    int FUntitledNumber = 0;
    QString FStateWord = QStringLiteral("Nuovo");
    QString FCleanWord = QStringLiteral("Nuovo");
    ETextEncoding FEncoding = ETextEncoding::Ansi;
    std::optional<EFileEncoding> FArtEncoding;
    TPictureInfo FInfo;
    std::uint64_t FGeneration = 0;

    struct TRowBytes {
        std::uint64_t Revision = 0;
        int Bytes = -1; // -1: not counted
    };
    std::vector<TRowBytes> FRowBytes;
    ETextEncoding FRowBytesEncoding = ETextEncoding::Utf8;
};
