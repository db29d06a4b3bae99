#include "ImageImportDialog.h"

#include "ColorMap.h"
#include "ImageFile.h"
#include "Images.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room for the image and the preview, each.
const QSize ShowBox(360, 270);

// A picture shown in the box: enlarged by a whole factor (pixels stay crisp),
// or reduced smoothly.
QPixmap Shown(const QImage& image)
{
    if (image.isNull())
        return {};
    const int factor = std::max(1, std::min(ShowBox.width() / image.width(), ShowBox.height() / image.height()));
    if (factor > 1)
        return QPixmap::fromImage(image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (image.width() <= ShowBox.width() && image.height() <= ShowBox.height())
        return QPixmap::fromImage(image);
    return QPixmap::fromImage(image.scaled(ShowBox, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The pixels in their screen colours; the default colour shows as the
// editor's default background.
QImage PixelsImage(const TPixelImage& pixels)
{
    if (pixels.Width <= 0 || pixels.Height <= 0)
        return {};
    QImage image(pixels.Width, pixels.Height, QImage::Format_RGB32);
    QRgb colours[DefaultColor + 1];
    for (int n = 0; n <= DefaultColor; ++n)
        colours[n] = PaletteColor(n, false).rgb();
    for (int y = 0; y < pixels.Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.Width; ++x)
            line[x] = colours[std::min(pixels.At(x, y), DefaultColor)];
    }
    return image;
}

} // namespace

TImageImportDialog::TImageImportDialog(const QImage& image, QWidget* parent)
    : QDialog(parent)
    , FImage(image.format() == QImage::Format_RGBA8888 ? image : image.convertToFormat(QImage::Format_RGBA8888))
    , FReduced(ReducedImage(FImage, PreviewBudget))
{
    setWindowTitle(QStringLiteral("Importa immagine"));
    BuildLayout();
    FPreviewTimer.setSingleShot(true);
    FPreviewTimer.setInterval(0);
    connect(&FPreviewTimer, &QTimer::timeout, this, &TImageImportDialog::UpdatePreview);
    LBImmagine->setPixmap(Shown(FReduced));
    OptionsChanged();
    UpdatePreview();
}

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

    RBTrasparentePredefinito = new QRadioButton(QStringLiteral("Colore predefinito (99)"));
    RBTrasparenteColore = new QRadioButton(QStringLiteral("Colore:"));
    RBTrasparentePredefinito->setChecked(true);
    CBColoreTrasparente = new QComboBox;
    for (int n = 0; n < ColorCount; ++n) {
        const QString name = n < 16 ? QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(IRCColorNames[n]))
                                    : QString::number(n);
        CBColoreTrasparente->addItem(QIcon(ColorSwatch(n)), name, n);
    }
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
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(transparent);
    settings->addWidget(target);
    settings->addStretch(1);

    LBImmagine = new QLabel;
    LBAnteprima = new QLabel;
    for (QLabel* label : {LBImmagine, LBAnteprima}) {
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
    connect(CBColoreTrasparente, &QComboBox::currentIndexChanged, this, [this] {
        RBTrasparenteColore->setChecked(true);
        OptionsChanged();
    });
    connect(RBTrasparenteColore, &QRadioButton::toggled, this, &TImageImportDialog::OptionsChanged);
}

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

void TImageImportDialog::OptionsChanged()
{
    const TPixelSize size = ImportPixelSize(FImage.width(), FImage.height(), SELarghezza->value());
    LBAltezza->setText(QStringLiteral("%1 celle").arg((size.Height + 1) / 2));
    FPreviewTimer.start();
}

void TImageImportDialog::UpdatePreview()
{
    FPreviewTimer.stop();
    FPreview = ImageToPixels(ImageViewOf(FReduced), Options());
    ++FPreviewCount;
    LBAnteprima->setPixmap(Shown(PixelsImage(FPreview)));
}
