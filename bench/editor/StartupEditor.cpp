// The editor window (no splash) shown and closed right after its grid's first paint.
#include "FirstPaint.h"
#include "Main.h"
#include "StringGrid.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TFrmMain frmMain;
    TFirstPaint firstPaint(frmMain.StringGrid1->viewport(), "editor");
    frmMain.show();
    return app.exec();
}
