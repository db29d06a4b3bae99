// The program entry: the editor window is the main window; the message loop
// runs until it closes.
#include "Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TFrmMain FrmMain;
    FrmMain.show();
    return app.exec();
}
