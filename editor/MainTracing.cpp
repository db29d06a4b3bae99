// An image to trace over, chosen in Visualizza: it shows see-through over the
// document's cells and is never part of the picture, its exports or its saves.
#include "Main.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "ImageFile.h"
#include "TracingPanel.h"
#include "document/Document.h"
#include "formats/ProjectFile.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// Wide enough to trace the widest picture at the largest zoom without
// holding a photograph's every pixel.
constexpr int TracingWidth = 4096;

} // namespace

void TFrmMain::BuildTracing(QMenu* view)
{
    view->addSeparator();
    ImmagineRiferimento1 = view->addAction(QStringLiteral("Imma&gine di riferimento..."));
    connect(ImmagineRiferimento1, &QAction::triggered, this,
            [this] { RunGuarded([&] { ImmagineRiferimento1Click(); }); });
    MostraRiferimento1 = view->addAction(QStringLiteral("Mostra immagine di riferimento"));
    MostraRiferimento1->setCheckable(true);
    MostraRiferimento1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    connect(MostraRiferimento1, &QAction::triggered, this, [this](bool shown) {
        RunGuarded([&] {
            FDocument->Tracing.Visible = shown;
            ApplyTracing();
        });
    });
}

void TFrmMain::ImmagineRiferimento1Click()
{
    if (FDocument->Tracing.Image.isNull()) {
        ChooseTracingImage();
        if (FDocument->Tracing.Image.isNull())
            return;
    }
    if (!FTracingPanel) {
        FTracingPanel = new TTracingPanel(this);
        FTracingPanel->OnChanged = [this](const TStringGrid::TTracing& tracing) {
            FDocument->Tracing = tracing;
            ApplyTracing();
        };
        FTracingPanel->OnChoose = [this] { RunGuarded([&] { ChooseTracingImage(); }); };
        FTracingPanel->OnRemove = [this] { RunGuarded([&] { RemoveTracingImage(); }); };
        // Beside the window, so the picture stays in view.
        FTracingPanel->adjustSize();
        FTracingPanel->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    FTracingPanel->Show(FDocument->Tracing, FDocument->TracingPath);
    FTracingPanel->show();
    FTracingPanel->raise();
}

void TFrmMain::ChooseTracingImage()
{
    const std::optional<QString> name = Dialogs().OpenFileName(ImageFileFilter());
    if (name)
        SetTracingImage(*name);
}

void TFrmMain::SetTracingImage(const QString& name)
{
    // A file that cannot be read leaves the image there was.
    const QImage image = ReadImageFile(name, TracingWidth);
    FDocument->Tracing.Image = image;
    FDocument->Tracing.Visible = true;
    FDocument->TracingPath = name;
    ApplyTracing();
}

void TFrmMain::RemoveTracingImage()
{
    FDocument->Tracing = {};
    FDocument->TracingPath.clear();
    ApplyTracing();
}

void TFrmMain::ApplyTracing()
{
    const TStringGrid::TTracing& tracing = FDocument->Tracing;
    StringGrid1->SetTracing(tracing);
    if (MostraRiferimento1) {
        MostraRiferimento1->setEnabled(!tracing.Image.isNull());
        MostraRiferimento1->setChecked(!tracing.Image.isNull() && tracing.Visible);
    }
    if (FTracingPanel && FTracingPanel->isVisible())
        FTracingPanel->Show(tracing, FDocument->TracingPath);
}

void TFrmMain::TakeTracingSettings(const TTracingSettings& settings)
{
    FDocument->Tracing = {};
    FDocument->TracingPath.clear();
    if (settings.Present) {
        FDocument->TracingPath = QString::fromStdString(settings.Path);
        TStringGrid::TTracing& tracing = FDocument->Tracing;
        tracing.Scale = settings.Scale;
        tracing.OffsetX = settings.OffsetX;
        tracing.OffsetY = settings.OffsetY;
        tracing.Opacity = settings.Opacity;
        tracing.Visible = settings.Visible;
        try {
            tracing.Image = ReadImageFile(FDocument->TracingPath, TracingWidth);
        } catch (const std::exception&) {
            // The project opens all the same; the image can be chosen again.
            ShowPanelNote(QStringLiteral("Immagine di riferimento non letta: %1").arg(FDocument->TracingPath));
        }
    }
    ApplyTracing();
}
