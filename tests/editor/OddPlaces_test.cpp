// Paste enabled from the clipboard's formats alone, and a refused save that
// keeps the document's name.
#include "DocumentsFixture.h"

#include "ColorMap.h"
#include "StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace {

// Clipboard data that counts how often its contents are fetched.
class TCountingMimeData : public QMimeData {
public:
    // The counter stays with the test and is reached by pointer, because the clipboard takes
    // ownership of this object.
    explicit TCountingMimeData(int* fetches) : FFetches(fetches) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == "text/plain"; }

protected:
    // QMimeData's getters such as text() come through here, so one count is one fetch of contents.
    // Asking for formats() or hasFormat() does not touch it.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        ++*FFetches;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    int* FFetches;
};

using OddPlaces = TDocumentsFixture;

TEST_F(OddPlaces, PasteIsEnabledWithoutFetchingTheClipboardsText)
{
    Form();
    int fetches = 0;
    auto* data = new TCountingMimeData(&fetches);
    data->setText(QString(1000000, u'x'));
    // Only fetches made once the data is on the clipboard count.
    fetches = 0;
    QApplication::clipboard()->setMimeData(data);
    // Lets queued clipboard notifications run before the action's state is read.
    QApplication::processEvents();
    EXPECT_TRUE(Form().Incolla1->isEnabled());
    EXPECT_EQ(fetches, 0);
    QApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_FALSE(Form().Incolla1->isEnabled());
}

TEST_F(OddPlaces, ARefusedSaveKeepsTheName)
{
    WriteFile(Path("pic.txt"), "abc\r\n");
    FDialogs.OpenAnswers.push_back(Path("pic.txt"));
    Choose(Form().Apri1);
    Form().SetStateWord(QStringLiteral("Modificato"));
    // On Linux this device opens for writing but fails writes as if the disk were full.
    FDialogs.SaveAnswers.push_back(QStringLiteral("/dev/full"));
    Choose(Form().Salvaconnome1);
    EXPECT_EQ(Failures(), QStringList{"Accesso al file negato"});
    EXPECT_EQ(FileName(), Path("pic.txt"));
    EXPECT_EQ(State(), "Modificato");

    // A document without a name keeps none.
    FDialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Yes);
    Choose(Form().Nuovo1);
    Form().SetStateWord(QStringLiteral("Modificato"));
    FDialogs.SaveAnswers.push_back(QStringLiteral("/dev/full"));
    // The document has no name, so plain save takes one from SaveAnswers; the failed write must
    // not leave that name behind.
    Choose(Form().Salva1);
    EXPECT_EQ(FileName(), QString());
}

} // namespace
