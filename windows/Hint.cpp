#include "Hint.h"

#include "Ansi.h"
#include "IniFile.h"
#include "ProgramFolder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <string>

namespace {

constexpr int ClientWidth = 369;
constexpr int ClientHeight = 252;

// A button on the bottom row; a face wider than the classic one widens it
// rather than cutting its caption.
QPushButton* MakeButton(const QString& caption, int x, int width, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, 216, std::max(width, button->sizeHint().width()), 25);
    return button;
}

} // namespace

TFrmHint::TFrmHint(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    setWindowTitle(QStringLiteral("Lo sapevi che..."));

    StaticText = new QLabel(this);
    StaticText->setGeometry(0, 8, ClientWidth, 201);
    StaticText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText->setAutoFillBackground(true);
    StaticText->setBackgroundRole(QPalette::ToolTipBase);
    StaticText->setForegroundRole(QPalette::ToolTipText);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier.setPixelSize(16);
    StaticText->setFont(courier);
    StaticText->setWordWrap(true);
    StaticText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText->setTextFormat(Qt::RichText);
    StaticText->setTextInteractionFlags(Qt::NoTextInteraction);
    SetCaption(QStringLiteral("Ecco alcuni suggerimenti per facilitare l'uso del programma"));

    BtnSucc = MakeButton(QStringLiteral("&Successivo >>"), 96, 83, this);
    BtnPrec = MakeButton(QStringLiteral("<< &Precedente"), 8, 81, this);
    Button3 = MakeButton(QStringLiteral("&Chiudi"), 288, 75, this);
    // Keep the two step buttons apart, and the close button at the right edge,
    // when they had to grow.
    BtnSucc->move(std::max(BtnSucc->x(), BtnPrec->geometry().right() + 8), BtnSucc->y());
    Button3->move(std::min(Button3->x(), ClientWidth - 6 - Button3->width()), Button3->y());
    connect(BtnSucc, &QPushButton::clicked, this, &TFrmHint::BtnSuccClick);
    connect(BtnPrec, &QPushButton::clicked, this, &TFrmHint::BtnPrecClick);
    connect(Button3, &QPushButton::clicked, this, &TFrmHint::Button3Click);

    setFixedSize(ClientWidth, ClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TFrmHint::~TFrmHint()
{
    FormDestroy();
}

void TFrmHint::FormCreate()
{
    // The count is read once; the tips themselves at each step, so edits to
    // the file show at the next click.
    FIni = std::make_unique<TIniFile>(ProgramDataFile(QStringLiteral("Tesselvo.ini")));
    FHintCount = FIni->ReadInteger("Generale", "HintNumber", 0);
    FHintIndex = 0;
}

void TFrmHint::FormDestroy()
{
    FIni.reset();
}

// A step past the last tip undoes itself and disables the button that made it.
void TFrmHint::BtnSuccClick()
{
    ++FHintIndex;
    BtnPrec->setEnabled(true);
    if (FHintIndex > FHintCount) {
        --FHintIndex;
        BtnSucc->setEnabled(false);
    }
    ShowTip(FHintIndex);
}

void TFrmHint::BtnPrecClick()
{
    --FHintIndex;
    BtnSucc->setEnabled(true);
    if (FHintIndex < 1) {
        BtnPrec->setEnabled(false);
        ++FHintIndex;
    }
    ShowTip(FHintIndex);
}

void TFrmHint::Button3Click()
{
    hide();
}

void TFrmHint::ShowTip(int k)
{
    std::string key = "S";
    key += std::to_string(k); // not "S" + ...: g++ 12 warns falsely on that at -O2
    SetCaption(FromAnsi(FIni->ReadString("Hint", key, std::string())));
}

void TFrmHint::SetCaption(const QString& caption)
{
    StaticText->setText(CaptionToRichText(caption));
}

QString TFrmHint::CaptionToRichText(const QString& caption)
{
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QString shown(caption[i]);
        bool underlined = false;
        if (caption[i] == QLatin1Char('&')) {
            // A marker at the very end has nothing to mark and shows nothing.
            if (++i == caption.size())
                break;
            shown = caption[i];
            underlined = caption[i] != QLatin1Char('&');
        }
        if (underlined)
            html += QStringLiteral("<u>") + shown.toHtmlEscaped() + QStringLiteral("</u>");
        else
            html += shown.toHtmlEscaped();
    }
    // Runs of blanks stay as written, and long lines still wrap.
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + html + QStringLiteral("</div>");
}
