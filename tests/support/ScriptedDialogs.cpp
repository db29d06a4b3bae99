#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

TScriptedDialogs::TScriptedDialogs() { SetDialogs(this); }

TScriptedDialogs::~TScriptedDialogs() { SetDialogs(nullptr); }

TDialogs::TMsgButton TScriptedDialogs::MessageDlg(const QString& text, TMsgKind kind,
                                                  const std::vector<TMsgButton>& buttons)
{
    Messages.push_back({text, kind, buttons});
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
    if (InputAnswers.empty()) {
        ADD_FAILURE() << "unexpected input box: " << caption.toStdString();
        return std::nullopt;
    }
    auto answer = InputAnswers.front();
    InputAnswers.pop_front();
    return answer;
}

std::optional<QString> TScriptedDialogs::OpenFileName(const QString& filter)
{
    OpenFilters << filter;
    if (OpenAnswers.empty()) {
        ADD_FAILURE() << "unexpected open dialog";
        return std::nullopt;
    }
    auto answer = OpenAnswers.front();
    OpenAnswers.pop_front();
    return answer;
}

std::optional<QString> TScriptedDialogs::SaveFileName(const QString& filter,
                                                      const QString& proposedName,
                                                      const QString& defaultExtension)
{
    SaveFilters << filter;
    SaveProposedNames << proposedName;
    SaveDefaultExtensions << defaultExtension;
    if (SaveAnswers.empty()) {
        ADD_FAILURE() << "unexpected save dialog";
        return std::nullopt;
    }
    auto answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    return answer;
}

QStringList TScriptedDialogs::MessageTexts() const
{
    QStringList texts;
    for (const auto& m : Messages)
        texts << m.Text;
    return texts;
}
