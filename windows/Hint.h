#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class TIniFile;

// Pages through the usage tips of "Tesselvo.ini". Modeless; closing only hides
// it, so the tip on show and the button states last as long as the window.
class TFrmHint : public QDialog {
    Q_OBJECT

public:
    explicit TFrmHint(QWidget* parent = nullptr);
    ~TFrmHint() override;

    void BtnSuccClick();
    void BtnPrecClick();
    void Button3Click();

    int HintIndex() const { return FHintIndex; }
    int HintCount() const { return FHintCount; }

    // A caption as rich text: "&x" shows x underlined (the access-key
    // marker), "&&" shows one "&", everything else shows as written.
    static QString CaptionToRichText(const QString& caption);

    QLabel* StaticText;
    QPushButton* BtnSucc;
    QPushButton* BtnPrec;
    QPushButton* Button3;

private:
    void FormCreate();
    void FormDestroy();
    void SetCaption(const QString& caption);
    void ShowTip(int k);

    int FHintIndex = 0;
    int FHintCount = 0;
    std::unique_ptr<TIniFile> FIni;
};
