#include "host/Demo.h"

#include "host/ComponentLibrary.h"
#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/ComHost.h"
#include "platform/rtf/RtfReader.h"
#include "samples/SampleData.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <exception>

namespace {

DispatchPtr create(const QString& progId)
{
    DispatchPtr object;
    const HRESULT hr = CreateObject(progId, object);
    if (FAILED(hr))
        throw ComError(hr, progId, QStringLiteral("cannot create %1").arg(progId));
    return object;
}

// The plain text of a question's rich text, on one line.
QString plainText(const QString& rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, &document);
    return document.toPlainText().simplified();
}

} // namespace

Demo::Demo(const QStringList& args)
    : mOut(stdout)
{
    const int out = args.indexOf(QStringLiteral("--out"));
    mFolder = out >= 0 && out + 1 < args.size() ? args.at(out + 1) : mTemporary.path();
}

int Demo::run()
{
    try {
        if (!prepare())
            return 1;
        showUsers();
        showSubjects();
        showAnswerTexts();
        showBanks();
        recordPractice();
        showPractices();
        showQuestion(QStringLiteral("JC01"), QStringLiteral("1101003"));
        showQuestion(QStringLiteral("JC01"), QStringLiteral("1104002"));
    } catch (const ComError& e) {
        mOut << "error " << Qt::hex << quint32(e.hresult()) << Qt::dec << " (" << e.source() << "): "
             << e.description() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        mOut << "error: " << e.what() << Qt::endl;
        return 1;
    }
    if (!mTemporary.isValid() || mFolder != mTemporary.path())
        mOut << "demo folder: " << mFolder << Qt::endl;
    return 0;
}

bool Demo::prepare()
{
    // The demo keeps its class registry inside its own folder, away from the user's.
    QDir().mkpath(mFolder + QStringLiteral("/config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mFolder + QStringLiteral("/config")));

    const SampleData::Paths paths = SampleData::build(mFolder + QStringLiteral("/data"));
    mOut << "sample databases in " << paths.root << Qt::endl;

    QString message;
    if (!ComponentLibrary::registerServer(ComponentLibrary::defaultPath(), message)) {
        mOut << "cannot register the library: " << message << Qt::endl;
        return false;
    }
    mOut << "registered " << message << Qt::endl;
    ClassRegistry registry;
    if (registry.load())
        mOut << "classes: " << registry.childNames(QStringLiteral("ProgID")).join(u' ') << Qt::endl;
    mClientPath = paths.clientPath;
    mBankPath = paths.bankPath;
    mLocalPaperMdb = paths.localPaperMdb;
    return true;
}

void Demo::showUsers()
{
    DispatchPtr user = create(QStringLiteral("Pevrolog.VARAUser"));
    setProperty(user.get(), QStringLiteral("ClientPath"), mClientPath);
    for (int id : {1, 2}) {
        callMethod(user.get(), QStringLiteral("Init"), {id});
        mOut << "user " << id << ": " << getProperty(user.get(), QStringLiteral("UserName")).toString() << " ("
             << getProperty(user.get(), QStringLiteral("UserExameID")).toString() << ")" << Qt::endl;
    }
}

void Demo::showSubjects()
{
    DispatchPtr subject = create(QStringLiteral("Pevrolog.SubjectInfo"));
    setProperty(subject.get(), QStringLiteral("ClientPath"), mClientPath);
    for (int code : {1, 3, 5}) {
        callMethod(subject.get(), QStringLiteral("Init"), {code});
        mOut << "subject " << code << ": " << getProperty(subject.get(), QStringLiteral("Description")).toString()
             << Qt::endl;
    }
}

void Demo::showAnswerTexts()
{
    DispatchPtr utilities = create(QStringLiteral("Pevrolog.Utilities"));
    for (int mask : {1, 5, 11})
        mOut << "choice answer " << mask << ": "
             << callMethod(utilities.get(), QStringLiteral("GetChoiceAnswerString"), {mask}).toString() << Qt::endl;
}

void Demo::showBanks()
{
    DispatchPtr bank = create(QStringLiteral("Pevrolog.DataInfo"));
    setProperty(bank.get(), QStringLiteral("TotalPath"), mBankPath);
    callMethod(bank.get(), QStringLiteral("InitDb"), {QString()});
    for (const QString& code : {QStringLiteral("JC01"), QStringLiteral("CZ01")}) {
        if (callMethod(bank.get(), QStringLiteral("LoadFromDataCode"), {code, -1}).toBool())
            mOut << "bank " << code << ": " << getProperty(bank.get(), QStringLiteral("Description")).toString()
                 << Qt::endl;
    }
}

void Demo::showQuestion(const QString& bank, const QString& recNo)
{
    DispatchPtr question = create(QStringLiteral("Pevrolog.QuestionItem"));
    setProperty(question.get(), QStringLiteral("DataMdbPath"), mBankPath);
    setProperty(question.get(), QStringLiteral("LocalPaperMdb"), mLocalPaperMdb);
    setProperty(question.get(), QStringLiteral("DataCode"), bank);
    setProperty(question.get(), QStringLiteral("RecNo"), recNo);
    if (!callMethod(question.get(), QStringLiteral("InitQuestionItem"), {QString()}).toBool()) {
        mOut << "question " << bank << " " << recNo << " could not be loaded" << Qt::endl;
        return;
    }
    mOut << "question " << bank << " " << recNo << " ("
         << getProperty(question.get(), QStringLiteral("QuestionType")).toString() << "): "
         << plainText(getProperty(question.get(), QStringLiteral("Title")).toString()) << Qt::endl;
    const QVariant choices = getProperty(question.get(), QStringLiteral("ChoiceItems"));
    if (holdsObject(choices) && choices.value<DispatchPtr>()) {
        IDispatch* items = choices.value<DispatchPtr>().get();
        const int count = getProperty(items, QStringLiteral("Count")).toInt();
        for (int i = 1; i <= count; ++i)
            mOut << "  " << QChar(u'A' + i - 1) << ". "
                 << plainText(callMethod(items, QStringLiteral("Item"), {i}).toString()) << Qt::endl;
    }
    mOut << "  answer: " << getProperty(question.get(), QStringLiteral("Answer")).toString() << Qt::endl;
}

void Demo::recordPractice()
{
    DispatchPtr practice = create(QStringLiteral("Pevrolog.TrainInfo"));
    DispatchPtr results = create(QStringLiteral("Pevrolog.TrainResult"));
    setProperty(practice.get(), QStringLiteral("ClientPath"), mClientPath);
    setProperty(results.get(), QStringLiteral("ClientPath"), mClientPath);
    callMethod(practice.get(), QStringLiteral("Init"), {QString()});

    const QDateTime start = QDateTime::currentDateTime().addSecs(-1815);
    const int id = callMethod(practice.get(), QStringLiteral("AddNewTrain"), {start, 1, 2, 0, 1}).toInt();
    const QVariantList paper[] = {
        {id, 1, QStringLiteral("JC01"), QStringLiteral("1101003"), 2.0f, 0.0f, QStringLiteral("4"), QString(),
         QString(), 1, 2, 1},
        {id, 26, QStringLiteral("JC01"), QStringLiteral("1104002"), 2.0f, 0.0f, QStringLiteral("运算器#ALU@控制器"),
         QString(), QString(), 1, 2, 2},
    };
    for (const QVariantList& question : paper)
        callMethod(results.get(), QStringLiteral("Add"), question);
    callMethod(results.get(), QStringLiteral("Update"),
               {id, QStringLiteral("JC01"), QStringLiteral("1101003"), 2.0f, QStringLiteral("4"), QString(), QString()});
    callMethod(practice.get(), QStringLiteral("Update"), {id, start.addSecs(1815), 2.0f});
    mOut << "recorded practice " << id << " for user 1: 2 of 4 marks in 1815 seconds" << Qt::endl;
}

void Demo::showPractices()
{
    DispatchPtr practice = create(QStringLiteral("Pevrolog.TrainInfo"));
    setProperty(practice.get(), QStringLiteral("ClientPath"), mClientPath);
    callMethod(practice.get(), QStringLiteral("Init"), {QString()});
    const DispatchPtr list = callMethod(practice.get(), QStringLiteral("GetRecordset"), {QString()}).value<DispatchPtr>();
    if (!list) {
        mOut << "the practice list could not be read" << Qt::endl;
        return;
    }
    auto field = [&](const char* name) {
        const DispatchPtr item = callMethod(list.get(), QStringLiteral("Fields"), {QString::fromLatin1(name)}).value<DispatchPtr>();
        return getProperty(item.get(), QStringLiteral("Value"));
    };
    mOut << "practices with results (number, start, marks obtained / full marks):" << Qt::endl;
    for (; !getProperty(list.get(), QStringLiteral("EOF")).toBool(); callMethod(list.get(), QStringLiteral("MoveNext")))
        mOut << "  " << field("TrainID").toInt() << "  " << field("StartDate").toDateTime().toString(u"yyyy-MM-dd hh:mm")
             << "  " << field("GetScore").toDouble() << " / " << field("PaperScore").toDouble() << Qt::endl;
    callMethod(list.get(), QStringLiteral("Close"));
}
