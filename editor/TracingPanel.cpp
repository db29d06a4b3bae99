/*
 * Edits the opacity, scale, offset and visibility of a reference picture, leaving the choosing and
 * removing of the image to callbacks. Show loads a setting into the controls; a later change to
 * one of them runs Changed, which rebuilds the setting and hands it to OnChanged. FTracing carries
 * what has no control, such as the image, from one to the other.
 */
#include "TracingPanel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVBoxLayout>

TTracingPanel::TTracingPanel(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Immagine di riferimento"));
    LBFile = new QLabel;
    LBFile->setTextFormat(Qt::PlainText);
    LBFile->setWordWrap(true);
    BTScegli = new QPushButton(QStringLiteral("Scegli immagine..."));
    BTRimuovi = new QPushButton(QStringLiteral("Rimuovi"));
    TBOpacita = new QSlider(Qt::Horizontal);
    TBOpacita->setRange(0, 100);
    SEScala = new QDoubleSpinBox;
    SEScala->setRange(5, 2000);
    SEScala->setDecimals(0);
    SEScala->setSuffix(QStringLiteral(" %"));
    SEX = new QDoubleSpinBox;
    SEY = new QDoubleSpinBox;
    for (QDoubleSpinBox* offset : {SEX, SEY}) {
        offset->setRange(-30000, 30000);
        offset->setDecimals(1);
        offset->setSingleStep(0.5);
    }
    CBMostra = new QCheckBox(QStringLiteral("Mostra"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Opacità:"), TBOpacita);
    form->addRow(QStringLiteral("Scala:"), SEScala);
    form->addRow(QStringLiteral("Spostamento colonne:"), SEX);
    form->addRow(QStringLiteral("Spostamento righe:"), SEY);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BTScegli);
    buttons->addWidget(BTRimuovi);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(LBFile);
    column->addLayout(buttons);
    column->addLayout(form);
    column->addWidget(CBMostra);
    column->addWidget(close);

    connect(close, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(BTScegli, &QPushButton::clicked, this, [this] {
        if (OnChoose)
            OnChoose();
    });
    connect(BTRimuovi, &QPushButton::clicked, this, [this] {
        if (OnRemove)
            OnRemove();
    });
    // Every control reports through Changed, so the caller gets the whole setting rather than one
    // field.
    connect(TBOpacita, &QSlider::valueChanged, this, [this] { Changed(); });
    connect(CBMostra, &QCheckBox::toggled, this, [this] { Changed(); });
    for (QDoubleSpinBox* box : {SEScala, SEX, SEY})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { Changed(); });
}

void TTracingPanel::Show(const TStringGrid::TTracing& tracing, const QString& path)
{
    // Filling the controls emits their signals one by one, and a setting read halfway would mix
    // old and new values. Changed ignores them while this flag is set, and the guard restores it
    // on leaving.
    const QScopedValueRollback<bool> showing(FShowing, true);
    FTracing = tracing;
    LBFile->setText(path.isEmpty() ? QStringLiteral("Nessuna immagine") : QFileInfo(path).fileName());
    LBFile->setToolTip(path);
    TBOpacita->setValue(tracing.Opacity);
    // The box shows whole percents and Tracing divides them back: 1.5 shows as 150, while 1.256
    // shows as 126 and is read as 1.26.
    SEScala->setValue(tracing.Scale * 100);
    SEX->setValue(tracing.OffsetX);
    SEY->setValue(tracing.OffsetY);
    CBMostra->setChecked(tracing.Visible);
    // Without an image there is nothing to adjust or remove; the choose button is left out of the
    // list, so it stays usable.
    const bool present = !tracing.Image.isNull();
    for (QWidget* control : std::initializer_list<QWidget*>{TBOpacita, SEScala, SEX, SEY, CBMostra, BTRimuovi})
        control->setEnabled(present);
}

TStringGrid::TTracing TTracingPanel::Tracing() const
{
    // Starts from the stored setting so that the image survives.
    TStringGrid::TTracing tracing = FTracing;
    tracing.Opacity = TBOpacita->value();
    tracing.Scale = SEScala->value() / 100.0;
    tracing.OffsetX = SEX->value();
    tracing.OffsetY = SEY->value();
    tracing.Visible = CBMostra->isChecked();
    return tracing;
}

void TTracingPanel::Changed()
{
    if (FShowing)
        return;
    // Stored before the call, so the panel is already up to date while OnChanged runs.
    FTracing = Tracing();
    if (OnChanged)
        OnChanged(FTracing);
}
