#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;

// The extended colours 16..98 as a chart of 12 columns by 7 rows, one swatch
// button each with its number as tool tip; a click picks the colour.
class TColorChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int Columns = 12;
    static constexpr int First = 16;
    static constexpr int Last = 98;

    explicit TColorChart(QWidget* parent = nullptr);

    // The swatch of a colour number First..Last.
    QToolButton* Swatch(int color) const;
    // Draws the swatches again in the table of colours in use.
    void Refresh();

    std::function<void(int color)> OnPick;

private:
    std::vector<QToolButton*> FSwatches;
};
