/*
 * Turns an image into half-block cells by the options chosen in a dialog, and shows the result
 * beforehand. A changed option goes to OptionsChanged, which gives the new height at once and
 * starts a timer; UpdatePreview then converts the reduced copy, measures its longest row and draws
 * it. FitLine and Picture read the whole image instead. All these conversions take their settings
 * from Options. The cell shape and the line limit are not among them: within the dialog the shape
 * only affects how the preview is drawn, and the limit only the byte label and FitLine.
 */
#include "ImageImportDialog.h"

#include "ColorMap.h"
#include "ImageFile.h"
#include "Images.h"
#include "ShortRows.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Room for the image and the preview, each.
const QSize ShowBox(360, 270);

// A picture shown in the box: enlarged by a whole factor (pixels stay crisp),
// or reduced smoothly.
QPixmap Shown(const QImage& image)
{
    if (image.isNull())
        return {};
    // Whole division keeps the factor whole: 100 x 50 gives min(3, 5) = 3 and is shown at 300 x
    // 150. An image larger than the box gives 0, raised to 1.
    const int factor = std::max(1, std::min(ShowBox.width() / image.width(), ShowBox.height() / image.height()));
    if (factor > 1)
        return QPixmap::fromImage(image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // An image that fits but has no room to double, such as 200 x 200, is shown at its own size.
    if (image.width() <= ShowBox.width() && image.height() <= ShowBox.height())
        return QPixmap::fromImage(image);
    return QPixmap::fromImage(image.scaled(ShowBox, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The pixels in their screen colours, each as wide and tall as half a cell
// of the shape shows it (square for the client shape, 3:2 for the classic
// 12 x 16 cell); the default colour shows as the editor's default background.
QImage PixelsImage(const TPixelImage& pixels, ECellShape shape)
{
    if (pixels.Width <= 0 || pixels.Height <= 0)
        return {};
    QImage image(pixels.Width, pixels.Height, QImage::Format_RGB32);
    QRgb colours[DefaultColor + 1];
    for (int n = 0; n <= DefaultColor; ++n)
        colours[n] = PaletteColor(n, false).rgb();
    for (int y = 0; y < pixels.Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A value above DefaultColor would index past the table, so it takes the default colour.
        for (int x = 0; x < pixels.Width; ++x)
            line[x] = colours[std::min(pixels.At(x, y), DefaultColor)];
    }
    const TCellSize cell = CellSizeAt(shape, 100);
    // Half a cell is already square here, so one image pixel per half cell has the right
    // proportions.
    if (cell.Height == 2 * cell.Width)
        return image;
    // The smallest whole factors with the half cell's proportions: for 12 x 16 the half is 12 x 8,
    // the divisor 4, so each pixel becomes 3 across and 2 down.
    const int across = cell.Width / std::gcd(cell.Width, cell.Height / 2);
    const int down = cell.Height / 2 / std::gcd(cell.Width, cell.Height / 2);
    return image.scaled(image.width() * across, image.height() * down, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

// FReduced is made from FImage, so FImage must stay declared before it. The widgets are built
// before OptionsChanged reads them, and the closing UpdatePreview gives the dialog its first
// preview before it is shown, cancelling the timer that OptionsChanged started.
TImageImportDialog::TImageImportDialog(const QImage& image, QWidget* parent)
    : QDialog(parent)
    , FImage(image.format() == QImage::Format_RGBA8888 ? image : image.convertToFormat(QImage::Format_RGBA8888))
    , FReduced(ReducedImage(FImage, PreviewBudget))
{
    setWindowTitle(QStringLiteral("Importa immagine"));
    BuildLayout();
    FPreviewTimer.setSingleShot(true);
    // Fires once the event loop runs again; starting it again before that only restarts it, so
    // several changes share one preview.
    FPreviewTimer.setInterval(0);
    connect(&FPreviewTimer, &QTimer::timeout, this, &TImageImportDialog::UpdatePreview);
    LBImmagine->setPixmap(Shown(FReduced));
    OptionsChanged();
    UpdatePreview();
}

// Makes the widgets first and connects them last. Filling a combo box or setting a value emits
// change signals, which would otherwise reach OptionsChanged before every widget exists, and would
// tick the transparent colour's button while its list is filled. The layouts give the widgets
// their parents, so the dialog deletes them.
void TImageImportDialog::BuildLayout()
{
    SELarghezza = new QSpinBox;
    SELarghezza->setRange(1, TPicture::MaxCols);
    SELarghezza->setValue(80);
    SELarghezza->setSuffix(QStringLiteral(" celle"));
    LBAltezza = new QLabel;
    CBColori = new QComboBox;
    CBColori->addItem(QStringLiteral("16 colori"), 16);
    CBColori->addItem(QStringLiteral("99 colori"), 99);
    CBDithering = new QComboBox;
    CBDithering->addItem(QStringLiteral("Nessuno"));
    CBDithering->addItem(QStringLiteral("Floyd–Steinberg"));
    CBForma = new QComboBox;
    // The item carries the shape itself, which CellShape casts back.
    CBForma->addItem(QStringLiteral("Client IRC"), static_cast<int>(ECellShape::Client));
    CBForma->addItem(QStringLiteral("Classica"), static_cast<int>(ECellShape::Classic));
    LBByteRiga = new QLabel;
    BAdatta = new QPushButton(QStringLiteral("Adatta alla riga IRC"));
    // Buttons in a dialog are auto-default, so with the focus here Enter would press this one
    // instead of OK.
    BAdatta->setAutoDefault(false);

    RBTrasparentePredefinito = new QRadioButton(QStringLiteral("Colore predefinito (99)"));
    RBTrasparenteColore = new QRadioButton(QStringLiteral("Colore:"));
    RBTrasparentePredefinito->setChecked(true);
    CBColoreTrasparente = new QComboBox;
    for (int n = 0; n < ColorCount; ++n) {
        // Only the first 16 colours are given names; the others show their number alone.
        const QString name = n < 16 ? QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(IRCColorNames[n]))
                                    : QString::number(n);
        CBColoreTrasparente->addItem(QIcon(ColorSwatch(n)), name, n);
    }
    // Radio buttons exclude each other within one parent, so the two group boxes keep this choice
    // apart from the destination's.
    auto* transparent = new QGroupBox(QStringLiteral("Pixel trasparenti"));
    auto* transparentLayout = new QVBoxLayout(transparent);
    transparentLayout->addWidget(RBTrasparentePredefinito);
    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(RBTrasparenteColore);
    pickRow->addWidget(CBColoreTrasparente, 1);
    transparentLayout->addLayout(pickRow);

    RBNuovoDocumento = new QRadioButton(QStringLiteral("Nuovo documento"));
    RBIncollaCursore = new QRadioButton(QStringLiteral("Incolla al cursore"));
    RBNuovoDocumento->setChecked(true);
    auto* target = new QGroupBox(QStringLiteral("Destinazione"));
    auto* targetLayout = new QVBoxLayout(target);
    targetLayout->addWidget(RBNuovoDocumento);
    targetLayout->addWidget(RBIncollaCursore);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Larghezza:"), SELarghezza);
    form->addRow(QStringLiteral("Altezza:"), LBAltezza);
    form->addRow(QStringLiteral("Colori:"), CBColori);
    form->addRow(QStringLiteral("Dithering:"), CBDithering);
    form->addRow(QStringLiteral("Forma delle celle:"), CBForma);
    form->addRow(LBByteRiga);
    form->addRow(BAdatta);
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(transparent);
    settings->addWidget(target);
    settings->addStretch(1);

    LBImmagine = new QLabel;
    LBAnteprima = new QLabel;
    for (QLabel* label : {LBImmagine, LBAnteprima}) {
        // A fixed least size keeps the layout steady when a preview is smaller than the box.
        label->setMinimumSize(ShowBox);
        label->setAlignment(Qt::AlignCenter);
    }
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(new QLabel(QStringLiteral("Immagine")));
    pictures->addWidget(LBImmagine);
    pictures->addWidget(new QLabel(QStringLiteral("Anteprima")));
    pictures->addWidget(LBAnteprima);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addLayout(pictures);
    columns->addLayout(settings);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addWidget(buttons);

    connect(SELarghezza, &QSpinBox::valueChanged, this, &TImageImportDialog::OptionsChanged);
    connect(CBColori, &QComboBox::currentIndexChanged, this, &TImageImportDialog::OptionsChanged);
    connect(CBDithering, &QComboBox::currentIndexChanged, this, &TImageImportDialog::OptionsChanged);
    connect(CBForma, &QComboBox::currentIndexChanged, this, &TImageImportDialog::OptionsChanged);
    connect(BAdatta, &QPushButton::clicked, this, &TImageImportDialog::FitLine);
    // Picking a colour also chooses to use it. When the button is already checked it emits no
    // toggled signal, so OptionsChanged is called here as well; a double call still makes one
    // preview.
    connect(CBColoreTrasparente, &QComboBox::currentIndexChanged, this, [this] {
        RBTrasparenteColore->setChecked(true);
        OptionsChanged();
    });
    // One button of the pair is enough: it toggles both when it is chosen and when the other one
    // is.
    connect(RBTrasparenteColore, &QRadioButton::toggled, this, &TImageImportDialog::OptionsChanged);
}

// Reads the widgets afresh on each call. Fields not set here, ShortRows among them, keep the
// defaults of TImageImportOptions.
TImageImportOptions TImageImportDialog::Options() const
{
    TImageImportOptions options;
    options.Width = SELarghezza->value();
    options.Colors = CBColori->currentData().toInt();
    options.Dither = CBDithering->currentIndex() == 1 ? EDither::FloydSteinberg : EDither::None;
    options.Transparent = RBTrasparenteColore->isChecked()
                              ? static_cast<std::uint8_t>(CBColoreTrasparente->currentData().toInt())
                              : DefaultColor;
    return options;
}

bool TImageImportDialog::PasteAtCursor() const
{
    return RBIncollaCursore->isChecked();
}

TPicture TImageImportDialog::Picture() const
{
    return ImageToPicture(ImageViewOf(FImage), Options());
}

// The indexes follow the order in which BuildLayout adds the items. The spin box pulls a width
// outside its range back to the nearest end, and a colour count other than 99 selects 16. Each
// value that really changes reaches OptionsChanged through its signal, so the preview follows by
// itself.
void TImageImportDialog::SetChoices(const UserSettings::TImportChoices& choices, ECellShape shape)
{
    SELarghezza->setValue(choices.Width);
    CBColori->setCurrentIndex(choices.Colours == 99 ? 1 : 0);
    CBDithering->setCurrentIndex(choices.Dither ? 1 : 0);
    CBForma->setCurrentIndex(shape == ECellShape::Classic ? 1 : 0);
}

// The shape is not part of the choices; callers get it from CellShape.
UserSettings::TImportChoices TImageImportDialog::Choices() const
{
    return {SELarghezza->value(), CBColori->currentData().toInt(), CBDithering->currentIndex() == 1};
}

ECellShape TImageImportDialog::CellShape() const
{
    return static_cast<ECellShape>(CBForma->currentData().toInt());
}

// A limit below 1 counts as 1. The preview's rows stay the same, so only the label is written
// again, from the length already measured.
void TImageImportDialog::SetLineLimit(int bytes)
{
    FLineLimit = std::max(1, bytes);
    ShowRowBytes();
}

void TImageImportDialog::ShowRowBytes()
{
    // A row of exactly the limit still fits.
    const bool over = FLongestRow > FLineLimit;
    LBByteRiga->setText(QStringLiteral("Riga più lunga: %1 / %2 byte").arg(FLongestRow).arg(FLineLimit));
    LBByteRiga->setStyleSheet(over ? QStringLiteral("color: red;") : QString());
    LBByteRiga->setToolTip(over ? QStringLiteral("Le righe più lunghe del limite di una riga IRC vengono tagliate "
                                                 "dal server: \"Adatta alla riga IRC\" trova la larghezza giusta.")
                                : QString());
}

void TImageImportDialog::FitLine()
{
    // The lambda ends the wait cursor's life as soon as the search is over, before the label or
    // the preview changes.
    const int width = [&] {
        const TWaitCursor wait;
        return FitImportWidth(ImageViewOf(FImage), Options(), FLineLimit);
    }();
    // 0 means that no width fits. The chosen width is left alone, and the message stays until
    // ShowRowBytes next writes the label.
    if (width == 0) {
        LBByteRiga->setText(QStringLiteral("Nessuna larghezza sta in %1 byte").arg(FLineLimit));
        LBByteRiga->setStyleSheet(QStringLiteral("color: red;"));
        return;
    }
    SELarghezza->setValue(width);
    // If the width found is the one already set, the spin box emits no signal; this call still
    // replaces an earlier message. If it changed, the call stops the pending timer, so the preview
    // is not made twice.
    UpdatePreview();
}

void TImageImportDialog::OptionsChanged()
{
    const TPixelSize size = ImportPixelSize(FImage.width(), FImage.height(), SELarghezza->value());
    // A cell holds two pixels one above the other, and an odd last row takes a cell of its own: 75
    // pixels make 38 cells.
    LBAltezza->setText(QStringLiteral("%1 celle").arg((size.Height + 1) / 2));
    FPreviewTimer.start();
}

void TImageImportDialog::UpdatePreview()
{
    // Cancels a preview still waiting, which would only repeat this one when called directly.
    FPreviewTimer.stop();
    const TImageImportOptions options = Options();
    FPreview = ImageToPixels(ImageViewOf(FReduced), options);
    ++FPreviewCount;
    // This picture serves only to measure the rows; what is shown is drawn from the pixels.
    TPicture picture = PixelsToPicture(FPreview, std::min(options.Transparent, DefaultColor));
    // Done before measuring, so that the byte count is that of the shortened rows.
    if (options.ShortRows)
        ShortenRows(picture);
    FLongestRow = LongestRowBytes(picture);
    ShowRowBytes();
    LBAnteprima->setPixmap(Shown(PixelsImage(FPreview, CellShape())));
}
