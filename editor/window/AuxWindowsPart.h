#pragma once

#include <QObject>

class QAction;
class TFrmAbout;
class TFrmHint;
class TFrmUpdate;
struct TEditorContext;

// The menu entries that show the About, tips and update windows: Opzioni >
// "Visualizza Suggerimenti", Tools > "Aggiornamenti", Help > "Info".
class TAuxWindowsPart : public QObject {
    Q_OBJECT

public:
    explicit TAuxWindowsPart(TEditorContext& context);

    // The windows the entries show; not owned, any may be null.
    void SetWindows(TFrmAbout* about, TFrmUpdate* update, TFrmHint* hint);

    void Info1Click();
    void Suggerimento1Click();
    void Controllaaggiornamenti1Click();

private:
    QAction* Suggerimento1 = nullptr;
    QAction* Controllaaggiornamenti1 = nullptr;
    QAction* Info1 = nullptr;
    TFrmAbout* FFrmAbout = nullptr;
    TFrmUpdate* FFrmUpdate = nullptr;
    TFrmHint* FFrmHint = nullptr;
};
