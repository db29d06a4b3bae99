#include "Splash.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(SplashTest, ShowsVersionAuthorAndPicture)
{
    TFrmSplash splash;
    EXPECT_EQ(splash.LblVer->text(), QStringLiteral("v. 0.4"));
    EXPECT_EQ(splash.LblVer->pos(), QPoint(24, 176));
    EXPECT_EQ(splash.Label2->text(), QStringLiteral("by Quellmar"));
    EXPECT_EQ(splash.Label2->pos(), QPoint(200, 176));
    EXPECT_EQ(splash.size(), QSize(300, 220));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.Image1->pixmap().size(), QSize(300, 220));
}

// The one test that waits for a real two-second timer: the window ends its
// own modal showing, with nobody touching it.
TEST(SplashTest, ClosesItselfAfterTwoSeconds)
{
    TFrmSplash splash;
    EXPECT_EQ(splash.Timer->interval(), 2000);
    EXPECT_TRUE(splash.Timer->isActive());

    // A safety net so a broken timer fails the test instead of hanging it.
    QTimer::singleShot(6000, &splash, [&] { splash.done(QDialog::Rejected); });
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
    EXPECT_FALSE(splash.isVisible());
}

// Escape, Alt+F4 (the window system's close request) and a plain close do
// not end the showing early; the timer still ends it.
TEST(SplashTest, IgnoresEveryWayOfClosingItEarly)
{
    TFrmSplash splash;
    bool shownAfterAttempts = false;
    QTimer::singleShot(100, &splash, [&] {
        QTest::keyClick(&splash, Qt::Key_Escape);
        QTest::keyClick(&splash, Qt::Key_F4, Qt::AltModifier);
        splash.windowHandle()->close();
        splash.close();
        splash.reject();
        shownAfterAttempts = splash.isVisible() && splash.Timer->isActive();
    });
    QTimer::singleShot(6000, &splash, [&] { splash.done(QDialog::Rejected); });
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
    EXPECT_TRUE(shownAfterAttempts);
}

} // namespace
