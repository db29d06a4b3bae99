#pragma once

// A TFrmMain over a temporary program folder, with scripted dialogs and
// helpers to read and write real files and to look at the document.
#include "Main.h"
#include "ScriptedDialogs.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QAction;
class QMenu;

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '{' << texts.join(QStringLiteral(" | ")).toStdString() << '}';
}

// What the user sees of the document: the grid's document size, every cell
// text and every colour pair.
struct TDocumentSnapshot {
    int Cols = 0;
    int Rows = 0;
    std::vector<std::string> Cells;
    std::vector<int> Pairs;

    friend bool operator==(const TDocumentSnapshot&, const TDocumentSnapshot&) = default;
};

class TDocumentsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, created at first use: program files must be written before.
    TFrmMain& Form();
    void RecreateForm();

    QString Path(const QString& name) const;
    void WriteFile(const QString& path, const std::string& bytes) const;
    std::string FileBytes(const QString& path) const;

    // Writes an "X" the way the user does: the insert tool entering the cell
    // from its left (col > 1), one step of the history.
    void Paint(int col, int row);
    // Sets a document cell's text and colour pair directly.
    void Put(int col, int row, const std::string& text, int pair);
    void Select(int left, int top, int right, int bottom);
    void SetDocSize(int cols, int rows);
    TDocumentSnapshot Snapshot();
    std::string Cell(int col, int row);
    int Pair(int col, int row);
    QString State();
    QString FileName();

    // Opens the grid's context menu as a right click would, then closes it.
    void ShowContextMenu();
    // Triggers an action of a menu as the user choosing it would.
    static void Choose(QAction* action);

    // The failure boxes shown so far.
    QStringList Failures() const;

    QTemporaryDir FDir;
    TScriptedDialogs FDialogs;

private:
    std::unique_ptr<TFrmMain> FForm;
};
