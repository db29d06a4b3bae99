#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

// One panel of the status bar: a fixed-width text, or a swatch painted by its
// owner when OwnerDraw is set (its text then only names the panel).
class TStatusPanel : public QLabel {
    Q_OBJECT

public:
    TStatusPanel(const QString& text, int width, Qt::Alignment alignment, bool bevel,
                 bool ownerDraw, QWidget* parent = nullptr);

    bool OwnerDraw() const { return FOwnerDraw; }
    std::function<void(QPainter&, TStatusPanel*, const QRect&)> OnDrawPanel;

    // Widens the panel beyond its width where needed, so that each of these
    // texts shows whole in the panel's font, also after the font changes.
    void FitTexts(const QStringList& texts);
    // Whether `text` shows whole in the panel as it is now.
    bool Fits(const QString& text) const;
    // Makes the panel take the room the fixed panels leave, never more:
    // it never widens the status bar (and the window).
    void SetFlexible();

    // A text too long for the panel loses its middle to an ellipsis, and the
    // whole text is the panel's tooltip. Off (Qt::ElideNone) by default. An
    // eliding panel keeps its width while the bar has room and gives up to
    // half of it to the panels after it when the window is too narrow.
    void SetElideMode(Qt::TextElideMode mode);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as the panel draws it.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateWidth();

    bool FOwnerDraw = false;
    bool FFlexible = false;
    Qt::TextElideMode FElide = Qt::ElideNone;
    int FDesignWidth = 0;
    QStringList FFitTexts;
};

// A status bar of fixed panels laid out from left to right.
class TStatusBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int Height = 19;

    explicit TStatusBar(QWidget* parent = nullptr);

    TStatusPanel* AddPanel(const QString& text, int width, Qt::Alignment alignment, bool bevel,
                           bool ownerDraw = false);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    TStatusPanel* Panel(int index) const { return FPanels.at(static_cast<std::size_t>(index)); }

    // Repaints every panel, the owner-drawn swatches included.
    void Repaint();

private:
    std::vector<TStatusPanel*> FPanels;
};
