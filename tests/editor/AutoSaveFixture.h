#pragma once

// The copy kept aside while a document is unsaved: a window whose user data
// folder is a temporary folder of the test alone.
#include "DocumentsFixture.h"

#include "CopyInfo.h"
#include "PictureAccess.h"
#include "StringGrid.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSpinBox>

#include <chrono>
#include <optional>
#include <string>

// Points the user's data folder at a folder of the test alone while it lives.
class TDataHome {
public:
    explicit TDataHome(const QString& folder) : FSaved(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
    }
    ~TDataHome() { qputenv("XDG_DATA_HOME", FSaved); }

private:
    QByteArray FSaved;
};

class AutoSaveTest : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        ASSERT_TRUE(FData.isValid());
        FDataHome.emplace(FData.path());
    }
    void TearDown() override
    {
        TDocumentsFixture::TearDown();
        FDataHome.reset();
    }
    void PaintSample()
    {
        SetDocSize(3, 2);
        Put(1, 1, "A", 0x41);
        Put(2, 2, "\u2580", 0x2C);
        Form().SetStateWord(QStringLiteral("Modificato"));
    }
    QStringList Copies() const
    {
        return QDir(FData.filePath("Tesselvo/autosave")).entryList({"*.txt"}, QDir::Files);
    }

    QString CopyFolder() const { return FData.filePath("Tesselvo/autosave"); }

    // A copy as a run that ended left it: a dead process in its name, no lock.
    QString LeaveCopy(const std::string& bytes, const QString& originalName,
                      const QString& stem = QStringLiteral("copia-999999999-1-1"))
    {
        QDir().mkpath(CopyFolder());
        TCopyInfo info;
        info.CopyEncoding = ETextEncoding::Utf8;
        info.FileName = originalName;
        const QByteArray text = info.Text();
        WriteFile(CopyFolder() + "/" + stem + ".info", text.toStdString());
        WriteFile(CopyFolder() + "/" + stem + ".txt", bytes);
        return CopyFolder() + "/" + stem + ".txt";
    }
    static void SetAge(const QString& path, std::chrono::minutes age)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * age.count()),
                                     QFileDevice::FileModificationTime));
    }
    // The window's own document before any copy is offered: modified.
    void PaintOwnDocument()
    {
        PaintSample();
        Form().SetDocumentFileName(Path("own.txt"));
        Form().SetStateWord(QStringLiteral("Modificato"));
    }

    QTemporaryDir FData;
    std::optional<TDataHome> FDataHome;
};

