#pragma once

#include <QObject>

#include <string>

// The character that painting writes (UTF-8, one character), chosen by a
// typed key, the character menu, the "Caratteri" panel or the picker.
class TCurrentChar : public QObject {
    Q_OBJECT

public:
    explicit TCurrentChar(QObject* parent = nullptr);

    const std::string& Text() const { return FText; }
    // The first character of the text; 0 while there is none.
    char32_t First() const;

    void Set(const std::string& text);
    void Set(char32_t ch);

signals:
    // Told at every choice, also of the character that was current: a
    // choice puts it first among the recent ones.
    void Chosen(const std::string& text);

private:
    std::string FText;
};
