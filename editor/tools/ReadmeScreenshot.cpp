// Makes the README's screenshot: the editor window with a picture opened in
// it, as a user would see it, saved as PNG.
//   readme_screenshot PICTURE.txt OUTPUT.png
// Run it on the offscreen platform (scripts/screenshot.sh does).
#include "CommandGuard.h"
#include "Main.h"
#include "StringGrid.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: readme_screenshot PICTURE.txt OUTPUT.png\n");
        return 2;
    }
    TFrmMain form;
    // The screenshot shows the normal size, whatever this user last chose.
    form.StringGrid1->SetZoom(100);
    form.resize(900, 560);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    bool opened = false;
    RunGuarded([&] {
        form.OpenDocument(args.at(1));
        opened = true;
    });
    if (!opened)
        return 1;
    // The insert tool in red on white, the cursor just past the picture.
    form.TBEdit->click();
    form.StringGrid1->setFocus();
    form.StringGrid1->SetCursor(form.StringGrid1->ColCount() - 1, 1);
    QTest::qWait(50);
    if (!form.grab().save(args.at(2), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
