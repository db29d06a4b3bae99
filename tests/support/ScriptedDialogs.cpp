/*
 * Answers the program's dialogs from scripts, so that no box waits for a user. Each dialog method
 * first records what it was asked, then takes the front of the queue kept for that kind of dialog.
 * The instance is reached through SetDialogs from construction to destruction, so it must exist
 * before the code under test opens a dialog.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Takes the next scripted answer; an empty queue means the test did not expect the dialog.
std::optional<QString> TakeAnswer(std::deque<std::optional<QString>>& answers, const char* what)
{
    // A queued nullopt is a scripted cancel: the caller gets the same value as from an empty
    // queue, but no failure is recorded.
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what;
        return std::nullopt;
    }
    std::optional<QString> answer;
    answer.swap(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

TScriptedDialogs::TScriptedDialogs() { SetDialogs(this); }

// Sets nullptr and not an instance installed earlier, so the lifetimes of two instances must not
// overlap.
TScriptedDialogs::~TScriptedDialogs() { SetDialogs(nullptr); }

TDialogs::TMsgButton TScriptedDialogs::MessageDlg(const QString& text, TMsgKind kind,
                                                  const std::vector<TMsgButton>& buttons, TMsgButton defaultButton)
{
    Messages.push_back({text, kind, buttons, defaultButton});
    if (OnMessage) {
        const auto hook = OnMessage; // the hook may take itself away
        hook(text);
    }
    // Checked after the hook has run, so the hook may still queue the answer. A queued answer is
    // used up by a one-button box too.
    if (MessageAnswers.empty()) {
        // Failure boxes have only an OK button and need no scripted answer.
        if (buttons.size() == 1)
            return buttons.front();
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return buttons.empty() ? TMsgButton::Cancel : buttons.back();
    }
    TMsgButton answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return answer;
}

std::optional<QString> TScriptedDialogs::InputQuery(const QString& caption, const QString& prompt,
                                                    const QString& defaultText, int maxLength)
{
    Inputs.push_back({caption, prompt, defaultText, maxLength});
    return TakeAnswer(InputAnswers, "input box");
}

std::optional<QString> TScriptedDialogs::OpenFileName(const QString& filter)
{
    OpenFilters << filter;
    return TakeAnswer(OpenAnswers, "open dialog");
}

std::optional<QString> TScriptedDialogs::SaveFileName(const QString& filter,
                                                      const QString& proposedName,
                                                      const QString& defaultExtension)
{
    SaveFilters << filter;
    SaveProposedNames << proposedName;
    SaveDefaultExtensions << defaultExtension;
    return TakeAnswer(SaveAnswers, "save dialog");
}

QStringList TScriptedDialogs::MessageTexts() const
{
    QStringList texts;
    for (const auto& m : Messages)
        texts << m.Text;
    return texts;
}
