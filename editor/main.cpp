// The program entry: the splash, then the editor and its auxiliary windows;
// the message loop runs until the editor closes.
#include "StartUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunProgram(app);
}
