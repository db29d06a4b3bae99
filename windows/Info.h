#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

// The About window: four pages of read-only text and a title that scrolls
// like a marquee while the window is shown. Created once; page and title keep
// their state between showings.
class TFrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAbout(QWidget* parent = nullptr);

    // Shows the window modally with the marquee running, and stops the
    // marquee once it has closed.
    void ShowModalWithMarquee();

    // One marquee step: the title's first character moves to its end.
    void TimerTimer();
    void Button1Click();

    // Opens an address in the user's web browser; tests put a recorder here.
    using TUrlOpener = std::function<bool(const QUrl&)>;
    void SetUrlOpener(TUrlOpener opener) { FOpenUrl = std::move(opener); }

    QTimer* Timer;
    QPushButton* BitBtn1;
    QFrame* Bevel1;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QWidget* TabSheet3;
    QPushButton* Button1;
    QPlainTextEdit* Memo3;
    QWidget* TabSheet4;
    QPlainTextEdit* Memo4;

private:
    TUrlOpener FOpenUrl;
};
