// The baseline: a plain Qt Widgets window of the editor's size, closed right
// after its first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(727, 499);
    TFirstPaint firstPaint(&window, "minimal");
    window.show();
    return app.exec();
}
