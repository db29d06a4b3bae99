// Menu keys (the letter after "&" in a caption) are unique within each menu,
// so Alt and a letter always reaches one item.
#include "EditorFixture.h"

#include <QMenu>
#include <QMenuBar>

#include <map>

namespace {

class MenuKeys : public EditorFixture {};

// The key letters of a menu's items, lower case, with the items that share them.
void CollectClashes(const QString& where, const QList<QAction*>& items, QStringList& clashes)
{
    std::map<QChar, QStringList> byKey;
    for (QAction* item : items) {
        const QString text = item->text();
        const qsizetype amp = text.indexOf(u'&');
        if (!item->isSeparator() && amp >= 0 && amp + 1 < text.size() && text[amp + 1] != u'&')
            byKey[text[amp + 1].toLower()].append(text);
        if (item->menu())
            CollectClashes(where + QLatin1Char('>') + text, item->menu()->actions(), clashes);
    }
    for (const auto& [key, texts] : byKey)
        if (texts.size() > 1)
            clashes.append(where + QStringLiteral(": ") + texts.join(QStringLiteral(", ")));
}

TEST_F(MenuKeys, EveryMenuHasItsOwnKeys)
{
    QStringList clashes;
    CollectClashes(QStringLiteral("barra"), Frm->menuBar()->actions(), clashes);
    CollectClashes(QStringLiteral("menu del disegno"), Frm->PMModSelezione->actions(), clashes);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(u'\n').toStdString();
}

} // namespace
