// Fixture of the question-text tests: the library folder in a temporary folder, the sample banks
// built there on first use, the helpers with a scratch document of their own, and questions loaded from the banks.
#pragma once

#include "platform/com/Collection.h"
#include "platform/rtf/RtfReader.h"
#include "platform/vb/VbPaths.h"
#include "question_text/QuestionText.h"
#include "records/Build.h"
#include "records/KaoShiPath.h"
#include "records/QuestionItem.h"
#include "samples/SampleData.h"
#include "tests/support/RtfDocumentText.h"
#include "tests/support/TempFolder.h"

#include <QTextDocument>
#include <optional>

class QuestionTextTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        setLibraryFolder(temp.path());
        g_strKaoShiPath.clear();
    }
    void TearDown() override
    {
        setLibraryFolder(QString());
        setBuild(Build::v92());
        g_strKaoShiPath.clear();
    }

    const SampleData::Paths& samples()
    {
        if (!mSamples)
            mSamples = SampleData::build(temp.file(QStringLiteral("data")));
        return *mSamples;
    }

    // A question of a standalone sample bank, loaded as the windows load it.
    ComPtr<QuestionItem> question(const QString& bank, const QString& recNo)
    {
        auto item = ComPtr<QuestionItem>::make();
        item->setDataMdbPath(samples().bankPath);
        item->setLocalPaperMdb(samples().localPaperMdb);
        item->setIsNet(false);
        item->setDataCode(bank);
        item->setRecNo(recNo);
        QString message;
        EXPECT_TRUE(item->InitQuestionItem(message)) << message.toStdString();
        return item;
    }

    static ComPtr<Collection> collectionOf(const QStringList& items)
    {
        auto collection = ComPtr<Collection>::make();
        for (const QString& item : items)
            collection->Add(item);
        return collection;
    }

    // What a rich text shows when read back on its own: paragraphs with their runs and formats.
    static QString described(const QString& rtf)
    {
        QTextDocument document;
        RtfReader::read(rtf, &document);
        return rtftest::describe(document, true);
    }
    static QString shownText(const QString& rtf)
    {
        QTextDocument document;
        RtfReader::read(rtf, &document);
        return rtftest::paragraphs(document);
    }

    QuestionText text;

private:
    std::optional<SampleData::Paths> mSamples;
};
