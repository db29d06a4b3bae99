#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The "Caratteri" palette: groups of characters for pictures (blocks, shades,
// box drawing, arrows and symbols, the space) and the characters used last.
// A click on a character, or any one-cell character typed or pasted into its
// field, makes it the current character through OnChoose. The recent list
// keeps the last MaxRecent characters made current, the latest first.
class TCharPalette : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxRecent = 32;

    explicit TCharPalette(QWidget* parent = nullptr);

    // A character was chosen.
    std::function<void(char32_t ch)> OnChoose;

    // The button showing a character in a group (not among the recent ones), or null.
    QToolButton* Button(char32_t ch) const;
    QLineEdit* Field() const { return FField; }
    // The note under the field: why a character was refused.
    QString Note() const;

    const std::vector<char32_t>& Recent() const { return FRecent; }
    void SetRecent(std::vector<char32_t> recent);
    // Puts the character first among the recent ones.
    void NoteUsed(char32_t ch);
    // The recent character `steps` places after (before, when negative) the
    // one last stepped to, from the latest; nothing while the list is empty.
    std::optional<char32_t> StepRecent(int steps);
    // The recent characters' buttons, the latest first.
    QList<QToolButton*> RecentButtons() const;

    // The caption a character's button shows (the space shows as "␣").
    static QString Caption(char32_t ch);

private:
    void AddGroup(const QString& title, const std::vector<char32_t>& chars);
    QToolButton* NewCharButton(char32_t ch);
    void FieldEdited();
    void ShowRecent();

    QGridLayout* FGrid = nullptr;
    int FNextRow = 0;
    QLineEdit* FField = nullptr;
    QLabel* FNote = nullptr;
    QWidget* FRecentBox = nullptr;
    QGridLayout* FRecentGrid = nullptr;
    std::vector<std::pair<char32_t, QToolButton*>> FButtons;
    std::vector<char32_t> FRecent;
    int FRecentStep = -1; // the recent character last stepped to
};
