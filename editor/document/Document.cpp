#include "Document.h"

#include "DocumentFile.h"
#include "HistoryBudget.h"
#include "Picture.h"

#include <QUndoStack>

TDocument::TDocument(int cols, int rows, QObject* parent)
    : QObject(parent)
    , FLayers(cols, rows)
    , FHistory(new QUndoStack(this))
    , FAutoSave(std::make_unique<TAutoSave>())
{
    FHistory->setUndoLimit(UndoSteps);
    FBudget = std::make_unique<THistoryBudget>(*FHistory, HistoryBytes);
    // Every step taken, undone or redone: the history keeps to its budget and
    // the state word follows it.
    connect(FHistory, &QUndoStack::indexChanged, this, [this] {
        ++FGeneration;
        FBudget->Limit();
        SetStateWord(FHistory->isClean() ? FCleanWord : QStringLiteral("Modificato"));
    });
    FLayers.OnCompositeChanged = [this](const TGridRect& rect) {
        ++FGeneration;
        if (OnPictureChanged)
            OnPictureChanged(rect);
    };
    FLayers.OnLayersChanged = [this] {
        ++FGeneration;
        // The composite may be another picture now: its rows count afresh.
        FRowBytes.clear();
        emit LayersChanged();
    };
}

TTracingSettings TDocument::TracingSettings() const
{
    TTracingSettings settings;
    settings.Present = !TracingPath.isEmpty();
    settings.Path = TracingPath.toStdString();
    settings.Scale = Tracing.Scale;
    settings.OffsetX = Tracing.OffsetX;
    settings.OffsetY = Tracing.OffsetY;
    settings.Opacity = Tracing.Opacity;
    settings.Visible = Tracing.Visible;
    return settings;
}

bool TDocument::CanPaint(QString* why) const
{
    const TLayer& layer = FLayers.ActiveLayer();
    if (layer.Visible && !layer.Locked)
        return true;
    if (why)
        *why = QStringLiteral("Il livello \"%1\" è %2: non si può disegnare")
                   .arg(QString::fromStdString(layer.Name),
                        layer.Locked ? QStringLiteral("bloccato") : QStringLiteral("nascosto"));
    return false;
}

void TDocument::Replace(TPicture&& picture)
{
    const int cols = picture.Cols(), rows = picture.Rows();
    TLayerStack layers(cols, rows, picture.Blank());
    layers.Cells(0).Assign(std::move(picture));
    ReplaceLayers(std::move(layers));
}

void TDocument::ReplaceLayers(TLayerStack&& layers)
{
    // The stack keeps its callbacks and tells them everything changed.
    FLayers = std::move(layers);
    FRowBytes.clear();
}

TDocument::~TDocument()
{
    // The steps refer to the picture: they go first.
    FHistory->clear();
}

void TDocument::SetFileName(const QString& name)
{
    FFileName = name;
    emit StateChanged();
}

void TDocument::SetStateWord(const QString& word)
{
    FStateWord = word;
    emit StateChanged();
}

bool TDocument::IsModified() const
{
    return FStateWord == QLatin1String("Modificato");
}

int TDocument::RowBytes(int row, ETextEncoding encoding, bool* recounted)
{
    // Only the rows asked for are written (the cursor's, the rows in view),
    // and each again only after it changed: a cursor step writes nothing.
    if (recounted)
        *recounted = encoding != FRowBytesEncoding;
    if (encoding != FRowBytesEncoding) {
        FRowBytes.clear();
        FRowBytesEncoding = encoding;
    }
    const TPicture& picture = Picture();
    if (row < 1 || row > picture.Rows())
        return 0;
    if (FRowBytes.size() < static_cast<std::size_t>(picture.Rows()))
        FRowBytes.resize(static_cast<std::size_t>(picture.Rows()));
    TRowBytes& kept = FRowBytes[static_cast<std::size_t>(row - 1)];
    const std::uint64_t revision = picture.RowRevision(row);
    if (kept.Bytes < 0 || kept.Revision != revision)
        kept = {revision, SavedRowBytes(picture, row, FRowBytesEncoding)};
    return kept.Bytes;
}
