#include "Splash.h"

#include "Images.h"
#include "ver.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int ClientWidth = 300;
constexpr int ClientHeight = 220;
constexpr int SplashMs = 2000;

// Blue text straight on the picture.
QLabel* MakeLabel(const QString& caption, int x, int y, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

TFrmSplash::TFrmSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    Timer = new QTimer(this);
    Timer->setInterval(SplashMs);
    connect(Timer, &QTimer::timeout, this, &TFrmSplash::TimerTimer);

    Image1 = new QLabel(this);
    Image1->setPixmap(SplashPicture());
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);

    LblVer = MakeLabel(QStringLiteral("v. "), 24, 176, this);
    Label2 = MakeLabel(QStringLiteral("by Quellmar"), 200, 176, this);

    setFixedSize(ClientWidth, ClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
    // The timer keeps ticking: a tick that comes before the modal showing has
    // begun cannot leave the window open for good, the next one closes it.
    Timer->start();
}

void TFrmSplash::FormCreate()
{
    LblVer->setText(LblVer->text() + QLatin1String(VersionText));
    LblVer->adjustSize();
}

void TFrmSplash::TimerTimer()
{
    accept();
}
