#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TDocument;

// What is asked when another program changed a document's file since the
// document read or wrote it ("Il file è stato modificato da un altro
// programma"): read the file again ("Ricarica", as an open), write the
// document over it ("Sovrascrivi") or leave both ("Annulla"). Asked before
// a save, and when the window comes to the front, once for each change.
class TDiskChangeCheck : public QObject {
    Q_OBJECT

public:
    // Watches `window` come to the front.
    explicit TDiskChangeCheck(QWidget& window);

    // What the window does: the document it shows, reading a document's
    // file again, saving a document over its file. Failures are thrown.
    std::function<TDocument*()> Shown;
    std::function<void(TDocument&)> Reload;
    std::function<void(TDocument&)> Save;

    // Before `document` is written to `target`: true when the save goes on
    // (the file is not the document's, is unchanged, or the user chose to
    // write over it); false when it is given up or the file was read again.
    bool MaySave(TDocument& document, const QString& target);
    // Asks about the shown document's file when it changed since last asked.
    void CheckShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& FWindow;
    bool FAsking = false;
};
