#pragma once

#include <QFont>
#include <QLabel>

// A one-line status text that is always readable whole: a text wider than the
// line is drawn in a smaller size of the same face, down to MinPointSize,
// instead of being cut at both ends.
class TStatusLine : public QLabel {
    Q_OBJECT

public:
    static constexpr qreal MinPointSize = 6.0;

    explicit TStatusLine(QWidget* parent = nullptr);

    // The font the current text is drawn in.
    QFont FittingFont() const { return FittingFont(text()); }
    QFont FittingFont(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
