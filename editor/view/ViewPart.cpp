/*
 * Adds the zoom commands and the choice of cell shape to a menu and carries them out on the grid.
 * Menu commands and the grid's own zoom requests meet in SetZoom, which sets the grid, saves the
 * zoom and announces it with ZoomShown. A switch of document sets the grid directly instead, so it
 * leaves the saved zoom alone.
 */
#include "ViewPart.h"

#include "CommandGuard.h"
#include "StringGrid.h"
#include "UserSettings.h"
#include "ZoomSteps.h"
#include "document/Document.h"
#include "documents/DocumentManager.h"
#include "window/EditorContext.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>

TViewPart::TViewPart(TEditorContext& context)
    : QObject(&context.Window)
    , FContext(context)
{
    QMenu* view = context.Menus.View;
    // The action is stored in the member through the reference, so each add call must come before
    // any line that uses that member.
    const auto add = [this](QMenu* menu, QAction*& action, const QString& caption, const char* name) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
    };
    add(view, Ingrandisci1, QStringLiteral("&Ingrandisci"), "Ingrandisci1");
    Ingrandisci1->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add(view, Riduci1, QStringLiteral("&Riduci"), "Riduci1");
    Riduci1->setShortcut(QKeySequence::ZoomOut);
    add(view, DimensioneNormale1, QStringLiteral("Dimensione &normale"), "DimensioneNormale1");
    DimensioneNormale1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // The pairs copy the action pointers, so this table has to follow the add calls. The handler
    // is captured as "handler = handler" because C++17 lambdas cannot capture a structured binding
    // by name.
    for (const auto& [action, handler] : {std::pair{Ingrandisci1, &TViewPart::Ingrandisci1Click},
                                          std::pair{Riduci1, &TViewPart::Riduci1Click},
                                          std::pair{DimensioneNormale1, &TViewPart::DimensioneNormale1Click}})
        connect(action, &QAction::triggered, this, [this, handler = handler] { RunGuarded([&] { (this->*handler)(); }); });

    QMenu* shapes = view->addMenu(QStringLiteral("&Forma delle celle"));
    // An action group is exclusive by default, so ticking one shape unticks the other.
    auto* shapeGroup = new QActionGroup(shapes);
    add(shapes, FormaClient1, QStringLiteral("Client IRC"), "FormaClient1");
    add(shapes, FormaClassica1, QStringLiteral("Classica"), "FormaClassica1");
    for (QAction* shape : {FormaClient1, FormaClassica1}) {
        shape->setCheckable(true);
        shapeGroup->addAction(shape);
    }
    connect(FormaClient1, &QAction::triggered, this,
            [this] { RunGuarded([&] { SetCellShapeShown(ECellShape::Client); }); });
    connect(FormaClassica1, &QAction::triggered, this,
            [this] { RunGuarded([&] { SetCellShapeShown(ECellShape::Classic); }); });
    // Ticks the entry of the shape the grid already has; false keeps start-up from writing the
    // setting.
    SetCellShapeShown(context.Grid.CellShape(), false);

    // Ctrl and the wheel ask for a zoom about the cell under the pointer.
    context.Grid.OnZoom = [this](int percent) { RunGuarded([&] { SetZoom(percent); }); };
    // Each document comes back at the zoom it was left at.
    connect(&context.Documents, &TDocumentManager::ShownChanged, this, [this](TDocument*, TDocument* shown) {
        FContext.Grid.SetZoom(shown->View.Zoom);
        emit ZoomShown(FContext.Grid.Zoom());
    });
}

void TViewPart::SetZoom(int percent)
{
    FContext.Grid.SetZoom(percent);
    // The zoom is read back from the grid, so what is saved and announced is what the grid took,
    // even if that differs from percent.
    UserSettings::SetZoom(FContext.Grid.Zoom());
    emit ZoomShown(FContext.Grid.Zoom());
}

void TViewPart::SetCellShapeShown(ECellShape shape, bool remember)
{
    // The tick is set here as well because the call may not come from a click. setChecked does not
    // emit triggered, so the handlers are not run again.
    FContext.Grid.SetCellShape(shape);
    (shape == ECellShape::Classic ? FormaClassica1 : FormaClient1)->setChecked(true);
    if (remember)
        UserSettings::SetCellShape(shape);
}

void TViewPart::Ingrandisci1Click()
{
    // The step starts from the grid's present zoom, so it carries on from a zoom set with the
    // wheel or restored with a document.
    SetZoom(ZoomSteps::Step(FContext.Grid.Zoom(), 1));
}

void TViewPart::Riduci1Click()
{
    SetZoom(ZoomSteps::Step(FContext.Grid.Zoom(), -1));
}

void TViewPart::DimensioneNormale1Click()
{
    SetZoom(ZoomSteps::Normal);
}
