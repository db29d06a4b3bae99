#pragma once

#include "Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Answers dialogs from queues filled by the test and records every call.
// Installs itself on construction and restores the real dialogs on destruction.
// An unexpected dialog (empty queue) fails the current test and is cancelled.
class TScriptedDialogs : public TDialogs {
public:
    struct TMessage {
        QString Text;
        TMsgKind Kind;
        std::vector<TMsgButton> Buttons;
        TMsgButton Default; // the button Enter presses
    };
    struct TInput {
        QString Caption;
        QString Prompt;
        QString DefaultText;
        int MaxLength;
    };

    TScriptedDialogs();
    ~TScriptedDialogs() override;

    // Queues of answers, taken in order.
    std::deque<TMsgButton> MessageAnswers;
    std::deque<std::optional<QString>> InputAnswers;
    std::deque<std::optional<QString>> OpenAnswers;
    std::deque<std::optional<QString>> SaveAnswers;

    // Run with each message's text before it is answered.
    std::function<void(const QString& text)> OnMessage;

    // What was asked.
    std::vector<TMessage> Messages;
    std::vector<TInput> Inputs;
    QStringList OpenFilters;
    QStringList SaveFilters;
    QStringList SaveProposedNames;
    QStringList SaveDefaultExtensions;

    using TDialogs::MessageDlg;
    TMsgButton MessageDlg(const QString& text, TMsgKind kind, const std::vector<TMsgButton>& buttons,
                          TMsgButton defaultButton) override;
    std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                      const QString& defaultText, int maxLength) override;
    std::optional<QString> OpenFileName(const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& filter, const QString& proposedName,
                                        const QString& defaultExtension) override;

    // The texts of all messages shown so far.
    QStringList MessageTexts() const;
};
