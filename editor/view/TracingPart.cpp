/*
 * Keeps the grid, the show action and the image panel in line with the reference image held by the
 * shown document. A change is written to the document's Tracing first, and ApplyTracing then
 * carries it outward; a switch of document runs the same method. The panel reports through
 * callbacks, so its edits take this path too.
 */
#include "TracingPart.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "ImageFile.h"
#include "StringGrid.h"
#include "TracingPanel.h"
#include "document/Document.h"
#include "documents/DocumentManager.h"
#include "formats/ProjectFile.h"
#include "window/EditorContext.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>

namespace {

// Wide enough to trace the widest picture at the largest zoom without
// holding a photograph's every pixel.
constexpr int TracingWidth = 4096;

} // namespace

TTracingPart::TTracingPart(TEditorContext& context)
    : QObject(&context.Window)
    , FContext(context)
{
    QMenu* view = context.Menus.View;
    view->addSeparator();
    ImmagineRiferimento1 = view->addAction(QStringLiteral("Imma&gine di riferimento..."));
    ImmagineRiferimento1->setObjectName(QStringLiteral("ImmagineRiferimento1"));
    connect(ImmagineRiferimento1, &QAction::triggered, this,
            [this] { RunGuarded([&] { ImmagineRiferimento1Click(); }); });
    MostraRiferimento1 = view->addAction(QStringLiteral("Mostra immagine di riferimento"));
    MostraRiferimento1->setObjectName(QStringLiteral("MostraRiferimento1"));
    MostraRiferimento1->setCheckable(true);
    MostraRiferimento1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // Connected to triggered, not toggled: the setChecked call in ApplyTracing emits only toggled
    // and so does not come back here.
    connect(MostraRiferimento1, &QAction::triggered, this, [this](bool shown) {
        RunGuarded([&] {
            FContext.Documents.Shown()->Tracing.Visible = shown;
            ApplyTracing();
        });
    });
    connect(&context.Documents, &TDocumentManager::ShownChanged, this, [this] { ApplyTracing(); });
}

void TTracingPart::ImmagineRiferimento1Click()
{
    TDocument& document = *FContext.Documents.Shown();
    // Without an image the file dialog comes first; if there is still none afterwards, the choice
    // was cancelled and the panel stays closed.
    if (document.Tracing.Image.isNull()) {
        ChooseTracingImage();
        if (document.Tracing.Image.isNull())
            return;
    }
    if (!FTracingPanel) {
        FTracingPanel = new TTracingPanel(&FContext.Window);
        // The document is looked up at each call, not captured, because this one panel serves
        // whichever document is shown. The whole struct is replaced, image included.
        FTracingPanel->OnChanged = [this](const TStringGrid::TTracing& tracing) {
            FContext.Documents.Shown()->Tracing = tracing;
            ApplyTracing();
        };
        FTracingPanel->OnChoose = [this] { RunGuarded([&] { ChooseTracingImage(); }); };
        FTracingPanel->OnRemove = [this] { RunGuarded([&] { RemoveTracingImage(); }); };
        // Beside the window, so the picture stays in view.
        FTracingPanel->adjustSize();
        FTracingPanel->move(FContext.Window.frameGeometry().topRight() + QPoint(8, 0));
    }
    FTracingPanel->Show(document.Tracing, document.TracingPath);
    FTracingPanel->show();
    FTracingPanel->raise();
}

void TTracingPart::ChooseTracingImage()
{
    const std::optional<QString> name = Dialogs().OpenFileName(ImageFileFilter());
    if (name)
        SetTracingImage(*name);
}

void TTracingPart::SetTracingImage(const QString& name)
{
    // A file that cannot be read leaves the image there was.
    const QImage image = ReadImageFile(name, TracingWidth);
    TDocument& document = *FContext.Documents.Shown();
    // Scale, offsets and opacity are left alone, so a new image takes over the placement of the
    // one before it.
    document.Tracing.Image = image;
    document.Tracing.Visible = true;
    document.TracingPath = name;
    ApplyTracing();
}

void TTracingPart::RemoveTracingImage()
{
    TDocument& document = *FContext.Documents.Shown();
    // This also puts scale, offsets and opacity back to their defaults, so the next image does not
    // inherit them.
    document.Tracing = {};
    document.TracingPath.clear();
    ApplyTracing();
}

void TTracingPart::ApplyTracing()
{
    const TDocument* document = FContext.Documents.Shown();
    if (!document)
        return;
    const TStringGrid::TTracing& tracing = document->Tracing;
    FContext.Grid.SetTracing(tracing);
    MostraRiferimento1->setEnabled(!tracing.Image.isNull());
    // The tick needs both an image and Visible: a project whose image could not be read may have
    // Visible true, yet the action is disabled and unticked.
    MostraRiferimento1->setChecked(!tracing.Image.isNull() && tracing.Visible);
    // A hidden panel is skipped, as ImmagineRiferimento1Click fills it again before showing it.
    if (FTracingPanel && FTracingPanel->isVisible())
        FTracingPanel->Show(tracing, document->TracingPath);
}

void TTracingPart::TakeTracingSettings(const TTracingSettings& settings)
{
    TDocument& document = *FContext.Documents.Shown();
    // Cleared first, so a project without image settings does not keep the former image.
    document.Tracing = {};
    document.TracingPath.clear();
    if (settings.Present) {
        document.TracingPath = QString::fromStdString(settings.Path);
        TStringGrid::TTracing& tracing = document.Tracing;
        // The settings are stored before the file is read, so a read that throws leaves them and
        // the path in place with a null image.
        tracing.Scale = settings.Scale;
        tracing.OffsetX = settings.OffsetX;
        tracing.OffsetY = settings.OffsetY;
        tracing.Opacity = settings.Opacity;
        tracing.Visible = settings.Visible;
        try {
            tracing.Image = ReadImageFile(document.TracingPath, TracingWidth);
        } catch (const std::exception&) {
            // The project opens all the same; the image can be chosen again.
            FContext.ShowNote(QStringLiteral("Immagine di riferimento non letta: %1").arg(document.TracingPath));
        }
    }
    ApplyTracing();
}
