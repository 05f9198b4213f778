// The demo's steps. Everything after the first step goes through the automation runtime
// alone: create by programmatic id, set properties, call methods, read results.
#include "host/Demo.h"

#include "host/ComponentLibrary.h"
#include "host/EventSink.h"
#include "host/RtfPlainText.h"
#include "host/WindowControls.h"
#include "host/scrivlet/ScrivletLibrary.h"
#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "platform/com/runtime/FileReason.h"
#include "samples/SampleData.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace {

// Creates the object by programmatic id through the automation runtime. A failed HRESULT becomes a
// ComError carrying the code and the id as its source; run() catches it, prints it under the
// current step's number and skips every later step.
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
    // simplified() turns the line breaks and runs of spaces left in the extracted text into single
    // spaces, so a question's title or option prints on one output line.
    return RtfPlainText::of(rtf).simplified();
}

// Makes `folder`, or fails the step saying which folder and why.
void makeFolder(const QString& folder)
{
    QString reason;
    // makeFolders reports why it failed through `reason`. The thrown std::runtime_error ends run()
    // at the current step, and the message names both the folder and that reason.
    if (!makeFolders(folder, reason))
        throw std::runtime_error(QStringLiteral("cannot make the folder %1: %2").arg(folder, reason).toStdString());
}

// The folder the demo writes into, absolute, so the path it prints can be used anywhere.
QString demoFolder(const QString& outFolder)
{
    // An empty argument means pevrolog-demo under the working folder. cleanPath of the absolute
    // path drops "." and "..", so "out/../demo" run from /work becomes /work/demo.
    const QString folder = outFolder.isEmpty() ? QStringLiteral("pevrolog-demo") : outFolder;
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

// mFolder is finished before mDriver is built, because Demo.h declares it first; the driver's
// picture folder <folder>/windows depends on it. mOut is declared before mDriver too, so the
// driver gets a stream that already writes to standard output.
Demo::Demo(const QString& outFolder)
    : mFolder(demoFolder(outFolder)), mOut(stdout), mDriver(mFolder + QStringLiteral("/windows"), mOut)
{}

const QList<Demo::Step>& Demo::steps()
{
    // The table is a function-local static, built on the first call and shared by every Demo;
    // run() walks it in order. Later rows depend on earlier ones: the paths buildSamples stores,
    // the registry registerLibrary sets up, and the practice recordPractice adds before the log
    // and print steps.
    static const QList<Step> table = {
        {"Build the sample databases the classes will read", "the host itself, with SQLite", &Demo::buildSamples},
        {"Register copies of the library and the document component stand-in in the demo's own class registry",
         "DllRegisterServer of each library", &Demo::registerLibrary},
        {"Read two candidates from Client.mdb", "Pevrolog.VARAUser", &Demo::showUsers},
        {"Read the subjects' names", "Pevrolog.SubjectInfo", &Demo::showSubjects},
        {"Read the question banks listed in Total.mdb", "Pevrolog.DataInfo", &Demo::showBanks},
        {"Show a single-choice question, its answer as the letter a candidate picks",
         "Pevrolog.QuestionItem, Pevrolog.Utilities", &Demo::showChoiceQuestion},
        {"Show a fill-in question, its answer blank by blank", "Pevrolog.QuestionItem, Pevrolog.FillAnswer",
         &Demo::showFillInQuestion},
        {"Record a practice of two questions for candidate 1", "Pevrolog.TrainInfo, Pevrolog.TrainResult",
         &Demo::recordPractice},
        {"List the practices in Client.mdb that have results, of every candidate and subject, with their marks",
         "Pevrolog.TrainInfo (GetRecordset)", &Demo::showPractices},
        {"Show the practice log, its list then its chart; review the practice just recorded, "
         "then ask to re-do its paper",
         "Pevrolog.UITrain (ShowUI, its events)", &Demo::showPracticeLog},
        {"Print that practice's paper from the practice log", "Pevrolog.UITrain, Scrivlet.CreatDoc", &Demo::printPaper},
        {"Show the notes window with a note's question, then its analysis", "Pevrolog.UIManageNotes (ShowDlg)",
         &Demo::showNotes},
        {"Show the knowledge points as a picture, then as a table", "Pevrolog.KnowDot (ShowForm)",
         &Demo::showKnowledgePoints},
    };
    return table;
}

int Demo::run()
{
    mOut << "pevrolog-host demo: the library's classes driven by programmatic id, as a host application does."
         << Qt::endl;
    // number is incremented before its step runs, so a step that throws is still reported by its
    // own number, counting from 1: a throw in showUsers reports "step 3 failed".
    int number = 0;
    int status = 0;
    // The first exception from any step ends the loop. The remaining steps are skipped and status
    // becomes 1, which is what run() returns.
    try {
        for (const Step& step : steps()) {
            mOut << "\n== " << ++number << ". " << step.what << " [" << step.classes << "]" << Qt::endl;
            (this->*step.run)();
        }
    } catch (const ComError& e) {
        // Qt::hex applies only to this temporary stream. The HRESULT prints unpadded after "0x",
        // so 0x0000ABCD would print as 0xabcd.
        QTextStream(stderr) << "step " << number << " failed: " << e.description() << " (" << e.source() << ", 0x"
                            << Qt::hex << quint32(e.hresult()) << ")" << Qt::endl;
        status = 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "step " << number << " failed: " << e.what() << Qt::endl;
        status = 1;
    }
    // These lines print even after a failure, so whatever was written can be found. The pictures
    // line appears only if the driver saved any; the data line appears only once buildSamples set
    // mDataBuilt.
    if (!mDriver.pictures().isEmpty())
        mOut << "\nThe windows' pictures: " << mFolder << "/windows" << Qt::endl;
    if (mDataBuilt)
        mOut << "\nThe demo's data folder: " << mFolder << Qt::endl;
    return status;
}

void Demo::buildSamples()
{
    const QString data = mFolder + QStringLiteral("/data");
    // An existing data folder is not an error. The message only warns that an earlier demo's
    // databases, and the practices recorded in them, are rebuilt.
    if (QFileInfo::exists(data))
        mOut << "  " << data << " already exists: its sample databases are built afresh "
             << "(what an earlier demo recorded there is replaced)" << Qt::endl;
    makeFolder(data);
    // SampleData::build returns the paths that the later steps give the classes as properties.
    const SampleData::Paths paths = SampleData::build(data);
    mExamFolder = data + QStringLiteral("/KaoShi");
    makeFolder(mExamFolder);
    // This is set only after both the data folder and the exam folder exist, so run() names the
    // data folder only when it really holds this demo's databases.
    mDataBuilt = true;
    mOut << "  client database  " << paths.clientMdb << Qt::endl
         << "  bank folder      " << paths.bankPath << Qt::endl
         << "  local papers     " << paths.localPaperMdb << Qt::endl
         << "  exam folder      " << mExamFolder << Qt::endl;
    // These members are read from step 3 onward. If this step throws they stay empty, but run()
    // stops at the first throw anyway.
    mClientPath = paths.clientPath;
    mBankPath = paths.bankPath;
    mLocalPaperMdb = paths.localPaperMdb;
    mKnowDotPicture = paths.picture;
}

void Demo::registerLibrary()
{
    // The demo's registry lives in its folder, away from the user's own.
    const QString config = mFolder + QStringLiteral("/config");
    makeFolder(config);
    // This is set before either registration below, so both of them, and the objects created in
    // later steps, work with the demo's registry under <folder>/config instead of the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    mOut << "  the libraries are copied into " << libraryFolder()
         << " and registered from there, so the logs they write beside themselves stay in the demo's folder"
         << Qt::endl;
    // Each registerCopy throws when it fails, so the second library is not registered if the first
    // one fails.
    registerCopy(ComponentLibrary::defaultPath());
    registerCopy(ScrivletLibrary::defaultPath());
}

QString Demo::libraryFolder() const
{
    return mFolder + QStringLiteral("/lib");
}

void Demo::registerCopy(const QString& source)
{
    makeFolder(libraryFolder());
    // The copy keeps the source's file name, so libpevrolog92.so becomes
    // <folder>/lib/libpevrolog92.so. registerServer makes the path absolute, so the registry names
    // this copy and not the build beside the host.
    const QString copy = QDir(libraryFolder()).filePath(QFileInfo(source).fileName());
    // A copy left by an earlier demo is replaced, not written over: a process still running
    // that demo keeps the file it mapped.
    QFile::remove(copy);
    QFile file(source);
    // QFile::copy does not overwrite an existing file, which is another reason the removal above
    // must come first. Its error text goes into the exception through withinSentence.
    if (!file.copy(copy))
        throw std::runtime_error(QStringLiteral("cannot copy %1 to %2: %3")
                                     .arg(source, copy, withinSentence(file.errorString()))
                                     .toStdString());
    const ComponentLibrary::Outcome outcome = ComponentLibrary::registerServer(copy);
    // A registration that was not done fails the step with the outcome's own text, which already
    // names the file and the reason.
    if (!outcome.done)
        throw std::runtime_error(outcome.text.toStdString());
    // The outcome's extra lines (libraries it replaces, classes staying with another build) are
    // indented two spaces, like its first line.
    mOut << "  " << QString(outcome.text).replace(u'\n', QStringLiteral("\n  ")) << Qt::endl;
}

void Demo::showUsers()
{
    DispatchPtr user = create(QStringLiteral("Pevrolog.VARAUser"));
    setProperty(user.get(), QStringLiteral("ClientPath"), mClientPath);
    // A single object is reused: ClientPath is set once and Init is called for each id. The name
    // and examination number read after each Init are printed against that id.
    for (int id : {1, 2}) {
        callMethod(user.get(), QStringLiteral("Init"), {id});
        mOut << "  candidate " << id << ": " << getProperty(user.get(), QStringLiteral("UserName")).toString()
             << ", examination number " << getProperty(user.get(), QStringLiteral("UserExameID")).toString()
             << Qt::endl;
    }
}

void Demo::showSubjects()
{
    DispatchPtr subject = create(QStringLiteral("Pevrolog.SubjectInfo"));
    setProperty(subject.get(), QStringLiteral("ClientPath"), mClientPath);
    // The same object is reused with Init called per subject code, and Description is read after
    // each call.
    for (int code : {1, 3, 5}) {
        callMethod(subject.get(), QStringLiteral("Init"), {code});
        mOut << "  subject " << code << ": " << getProperty(subject.get(), QStringLiteral("Description")).toString()
             << Qt::endl;
    }
}

void Demo::showBanks()
{
    DispatchPtr bank = create(QStringLiteral("Pevrolog.DataInfo"));
    setProperty(bank.get(), QStringLiteral("TotalPath"), mBankPath);
    callMethod(bank.get(), QStringLiteral("InitDb"), {QString()});
    for (const QString& code : {QStringLiteral("JC01"), QStringLiteral("CZ01")}) {
        // LoadFromDataCode returns false for a code it cannot load. That bank is then left out of
        // the output instead of failing the step.
        if (callMethod(bank.get(), QStringLiteral("LoadFromDataCode"), {code, -1}).toBool())
            mOut << "  bank " << code << ": " << getProperty(bank.get(), QStringLiteral("Description")).toString()
                 << Qt::endl;
    }
}

DispatchPtr Demo::loadQuestion(const QString& recNo)
{
    // Every call creates a new QuestionItem. The bank, the local paper database, the data code
    // JC01 and the record number are all set before InitQuestionItem, whose false result makes
    // this return null; both callers then end their step quietly.
    DispatchPtr question = create(QStringLiteral("Pevrolog.QuestionItem"));
    setProperty(question.get(), QStringLiteral("DataMdbPath"), mBankPath);
    setProperty(question.get(), QStringLiteral("LocalPaperMdb"), mLocalPaperMdb);
    setProperty(question.get(), QStringLiteral("DataCode"), QStringLiteral("JC01"));
    setProperty(question.get(), QStringLiteral("RecNo"), recNo);
    if (!callMethod(question.get(), QStringLiteral("InitQuestionItem"), {QString()}).toBool()) {
        mOut << "  question JC01 " << recNo << " could not be loaded" << Qt::endl;
        return {};
    }
    mOut << "  question JC01 " << recNo << " ("
         << getProperty(question.get(), QStringLiteral("QuestionType")).toString()
         << "): " << plainText(getProperty(question.get(), QStringLiteral("Title")).toString()) << Qt::endl;
    const QVariant choices = getProperty(question.get(), QStringLiteral("ChoiceItems"));
    // The value is checked to hold an object and to be non-null, so a question without a choice
    // collection prints no option lines.
    if (holdsObject(choices) && choices.value<DispatchPtr>()) {
        IDispatch* items = choices.value<DispatchPtr>().get();
        const int count = getProperty(items, QStringLiteral("Count")).toInt();
        // The collection counts from 1. Item i prints under the letter 'A' + i - 1, so items 1 to
        // 4 show as A to D.
        for (int i = 1; i <= count; ++i)
            mOut << "    " << QChar(u'A' + i - 1) << ". "
                 << plainText(callMethod(items, QStringLiteral("Item"), {i}).toString()) << Qt::endl;
    }
    return question;
}

void Demo::showChoiceQuestion()
{
    const DispatchPtr question = loadQuestion(QStringLiteral("1101003"));
    if (!question)
        return;
    // A choice answer is stored as a mask: 1 for A, 2 for B, 4 for C, 8 for D, added up.
    const QString mask = getProperty(question.get(), QStringLiteral("Answer")).toString();
    DispatchPtr utilities = create(QStringLiteral("Pevrolog.Utilities"));
    mOut << "  answer: "
         << callMethod(utilities.get(), QStringLiteral("GetChoiceAnswerString"), {mask.toInt()}).toString()
         << "   (stored as the mask " << mask << ")" << Qt::endl
         << "  [%user%] stands for the candidate's exam folder: the windows show in its place the KaoShiPath"
         << " the host gives them (step 10)" << Qt::endl;
}

void Demo::showFillInQuestion()
{
    const DispatchPtr question = loadQuestion(QStringLiteral("1104002"));
    if (!question)
        return;
    DispatchPtr answer = create(QStringLiteral("Pevrolog.FillAnswer"));
    const QString stored = getProperty(question.get(), QStringLiteral("Answer")).toString();
    // InitClass takes the answer exactly as stored. ToString returns its blanks as lines joined by
    // CR LF, and they are split here so each prints indented on its own line.
    callMethod(answer.get(), QStringLiteral("InitClass"), {stored});
    const QString lines = callMethod(answer.get(), QStringLiteral("ToString")).toString();
    for (const QString& line : lines.split(QStringLiteral("\r\n")))
        mOut << "  " << line << Qt::endl;
    mOut << "  (stored as \"" << stored << "\": blanks split by @, accepted answers of a blank by #)" << Qt::endl;
}

void Demo::recordPractice()
{
    DispatchPtr practice = create(QStringLiteral("Pevrolog.TrainInfo"));
    DispatchPtr results = create(QStringLiteral("Pevrolog.TrainResult"));
    setProperty(practice.get(), QStringLiteral("ClientPath"), mClientPath);
    setProperty(results.get(), QStringLiteral("ClientPath"), mClientPath);
    callMethod(practice.get(), QStringLiteral("Init"), {QString()});

    // The start is 1815 seconds in the past. The practice's Update below ends it at start + 1815,
    // which is about now, giving the duration the output line states.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1815);
    // AddNewTrain returns the new practice's id. It is the first value of each result row and of
    // both Update calls, so every row belongs to this practice.
    const int id = callMethod(practice.get(), QStringLiteral("AddNewTrain"), {start, 1, 2, 0, 1}).toInt();
    // Each row is the argument list of one TrainResult.Add, passed in order. Both rows name
    // questions of JC01 by the record numbers that steps 6 and 7 showed.
    const QVariantList paper[] = {
        {id, 1, QStringLiteral("JC01"), QStringLiteral("1101003"), 2.0f, 0.0f, QStringLiteral("4"), QString(),
         QString(), 1, 2, 1},
        {id, 26, QStringLiteral("JC01"), QStringLiteral("1104002"), 2.0f, 0.0f, QStringLiteral("运算器#ALU@控制器"),
         QString(), QString(), 1, 2, 2},
    };
    for (const QVariantList& question : paper)
        callMethod(results.get(), QStringLiteral("Add"), question);
    // Only the choice question, 1101003, is updated here, with the answer "4". The 2.0 passed here
    // and to the practice's Update are the 2 marks the output line reports.
    callMethod(
        results.get(), QStringLiteral("Update"),
        {id, QStringLiteral("JC01"), QStringLiteral("1101003"), 2.0f, QStringLiteral("4"), QString(), QString()});
    callMethod(practice.get(), QStringLiteral("Update"), {id, start.addSecs(1815), 2.0f});
    // The paper's title, kept for the practice log's print command.
    setProperty(practice.get(), QStringLiteral("PaperTitle"), QStringLiteral("计算机基础知识练习"));
    mPracticeId = id;
    mOut << "  practice " << id << " recorded: candidate 1 answered the two questions above in 1815 seconds,"
         << " the choice question right: 2 of 4 marks" << Qt::endl;
}

void Demo::showPractices()
{
    DispatchPtr practice = create(QStringLiteral("Pevrolog.TrainInfo"));
    setProperty(practice.get(), QStringLiteral("ClientPath"), mClientPath);
    callMethod(practice.get(), QStringLiteral("Init"), {QString()});
    const DispatchPtr list
        = callMethod(practice.get(), QStringLiteral("GetRecordset"), {QString()}).value<DispatchPtr>();
    // A null recordset is reported and ends the step, without throwing.
    if (!list) {
        mOut << "  the practice list could not be read" << Qt::endl;
        return;
    }
    // Reads one column of the current row through Fields(name).Value. Every column is fetched
    // again for each row.
    auto field = [&](const char* name) {
        const DispatchPtr item
            = callMethod(list.get(), QStringLiteral("Fields"), {QString::fromLatin1(name)}).value<DispatchPtr>();
        return getProperty(item.get(), QStringLiteral("Value"));
    };
    mOut << "  practice  candidate  started           marks" << Qt::endl;
    // MoveNext runs after each row and the loop ends when EOF is true, so an empty list prints
    // only the header. The widths 8 and 9 match the header words "practice" and "candidate".
    for (; !getProperty(list.get(), QStringLiteral("EOF")).toBool(); callMethod(list.get(), QStringLiteral("MoveNext")))
        mOut << "  " << QString::number(field("TrainID").toInt()).rightJustified(8) << "  "
             << QString::number(field("UserID").toInt()).rightJustified(9) << "  "
             << field("StartDate").toDateTime().toString(u"yyyy-MM-dd hh:mm") << "  " << field("GetScore").toDouble()
             << " of " << field("PaperScore").toDouble() << Qt::endl;
    // The recordset is closed only after the loop; a throw inside the loop skips this.
    callMethod(list.get(), QStringLiteral("Close"));
}

void Demo::showNotes()
{
    DispatchPtr notes = create(QStringLiteral("Pevrolog.UIManageNotes"));
    setProperty(notes.get(), QStringLiteral("ClientPath"), mClientPath);
    setProperty(notes.get(), QStringLiteral("TotalPath"), mBankPath);
    setProperty(notes.get(), QStringLiteral("DataMdbPath"), mBankPath);
    setProperty(notes.get(), QStringLiteral("LocalPaperPath"), mLocalPaperMdb);
    setProperty(notes.get(), QStringLiteral("UserId"), 1);
    setProperty(notes.get(), QStringLiteral("KaoShiPath"), mExamFolder);
    // The first lambda opens the modal dialog and the second drives the window while it is shown.
    // The success line depends on whileShown's result. Pressing cmdping opens the analysis window
    // inside that, so a nested whileShown photographs it.
    const bool driven = mDriver.whileShown(
        [&] { callMethod(notes.get(), QStringLiteral("ShowDlg")); },
        [&](QWidget& window) {
            WindowControls::clickItem(window, QStringLiteral("TvNotes"), QStringLiteral("存储单位"));
            mDriver.snap(window, QStringLiteral("notes"));
            mDriver.whileShown([&] { WindowControls::press(window, QStringLiteral("cmdping")); },
                               [&](QWidget& analysis) { mDriver.snap(analysis, QStringLiteral("notes-analysis")); });
        });
    if (driven)
        mOut << "  the note 存储单位 of candidate 1 showed its question and its analysis" << Qt::endl;
}

void Demo::showKnowledgePoints()
{
    DispatchPtr knowDot = create(QStringLiteral("Pevrolog.KnowDot"));
    setProperty(knowDot.get(), QStringLiteral("Picname"), mKnowDotPicture);
    bool shown = false;
    // shown takes ShowForm's result inside the first lambda. The window is closed by cmdExit after
    // both pictures. When shown is false, ErrMsg is read from the same object to say why.
    mDriver.whileShown([&] { shown = callMethod(knowDot.get(), QStringLiteral("ShowForm")).toBool(); },
                       [&](QWidget& window) {
                           mDriver.snap(window, QStringLiteral("knowdot-picture"));
                           WindowControls::press(window, QStringLiteral("Piclst(1)"));
                           mDriver.snap(window, QStringLiteral("knowdot-table"));
                           WindowControls::press(window, QStringLiteral("cmdExit"));
                       });
    if (!shown) {
        mOut << "  the window could not be shown: " << getProperty(knowDot.get(), QStringLiteral("ErrMsg")).toString()
             << Qt::endl;
        return;
    }
    mOut << "  the knowledge points of " << mKnowDotPicture << " and of the client database beside it" << Qt::endl;
}

DispatchPtr Demo::practiceLog()
{
    // Each call builds a new UITrain for candidate 1, subject 1, local databases (IsNet false).
    // The log step and the print step each open their own window with the same settings.
    DispatchPtr log = create(QStringLiteral("Pevrolog.UITrain"));
    setProperty(log.get(), QStringLiteral("ClientPath"), mClientPath);
    setProperty(log.get(), QStringLiteral("DataMdbPath"), mBankPath);
    setProperty(log.get(), QStringLiteral("LocalPaperMdbPath"), mLocalPaperMdb);
    setProperty(log.get(), QStringLiteral("IsNet"), false);
    setProperty(log.get(), QStringLiteral("UserId"), 1);
    setProperty(log.get(), QStringLiteral("SubjectCode"), 1);
    setProperty(log.get(), QStringLiteral("KaoShiPath"), mExamFolder);
    return log;
}

void Demo::showPracticeLog()
{
    const DispatchPtr log = practiceLog();
    // The sink is connected before ShowUI so that events raised while the window is open reach it.
    // An object with no events to connect to fails the step.
    const ComPtr<EventSink> sink = EventSink::create(mOut);
    if (!sink->connect(log.get()))
        throw std::runtime_error("Pevrolog.UITrain offers no events to connect to");
    mDriver.whileShown([&] { callMethod(log.get(), QStringLiteral("ShowUI")); },
                       [&](QWidget& window) {
                           mOut << "  the practice log lists the "
                                << WindowControls::rowCount(window, QStringLiteral("LvTrainInfo"))
                                << " practices of candidate 1 in subject 1" << Qt::endl;
                           // The list shows the newest practice first: the one just recorded.
                           WindowControls::clickCell(window, QStringLiteral("LvTrainInfo"), 0, 0);
                           mDriver.snap(window, QStringLiteral("practice-log"));
                           // Piclst(1) switches the window to the chart before the second picture.
                           WindowControls::press(window, QStringLiteral("Piclst(1)"));
                           mDriver.snap(window, QStringLiteral("practice-log-chart"));
                           // The commands are on the list's tab.
                           WindowControls::press(window, QStringLiteral("Piclst(0)"));
                           // BtnView opens the review window modally, so a nested whileShown hands
                           // it to reviewQuestions. BtnReDo is pressed only after that nested call
                           // returns.
                           mDriver.whileShown([&] { WindowControls::press(window, QStringLiteral("BtnView")); },
                                              [&](QWidget& review) { reviewQuestions(review); });
                           WindowControls::press(window, QStringLiteral("BtnReDo"));
                       });
    // The sink is disconnected after the window is gone. An empty received() means no event
    // reached it, which is printed instead of failing the step.
    sink->disconnect();
    if (sink->received().isEmpty())
        mOut << "  the practice log closed without a request" << Qt::endl;
}

void Demo::reviewQuestions(QWidget& review)
{
    // The grid's table holds a row per question below its header, the first question in row 0;
    // its first visible column, 3, shows the question's number (columns 0 to 2 have no width).
    constexpr int numberColumn = 3;
    const struct
    {
        int question;
        const char* what;
    } questions[] = {{2, "the fill-in question"}, {1, "the choice question"}};
    for (const auto& question : questions) {
        WindowControls::clickCell(review, QStringLiteral("FlexGridQuestions"), question.question - 1, numberColumn);
        mOut << "  question " << question.question << " (" << question.what
             << ") clicked, the review shows: " << WindowControls::text(review, QStringLiteral("RtfTitle")).simplified()
             << Qt::endl;
    }
    // The picture is taken after both clicks, so it shows the review of the choice question, the
    // one clicked last.
    mDriver.snap(review, QStringLiteral("review"));
}

void Demo::printPaper()
{
    const DispatchPtr log = practiceLog();
    mDriver.whileShown([&] { callMethod(log.get(), QStringLiteral("ShowUI")); },
                       [&](QWidget& window) {
                           // Row 0 is the newest practice, the one recordPractice added, so
                           // cmdPrintPaper asks for that practice's paper.
                           WindowControls::clickCell(window, QStringLiteral("LvTrainInfo"), 0, 0);
                           WindowControls::press(window, QStringLiteral("cmdPrintPaper"));
                       });
    // The stand-in keeps every request it was given in a log beside itself, one per line:
    // archive folder, exam title and archive name, TAB-separated. This demo's requests name
    // an archive folder inside its own data folder.
    QFile requests(QDir(libraryFolder()).filePath(QStringLiteral("Scrivlet.log")));
    QStringList received;
    if (requests.open(QIODevice::ReadOnly)) {
        // Every line is checked and the last one starting with this demo's folder wins, so a later
        // request replaces an earlier one from the same folder. Lines naming other folders are
        // ignored. A log that cannot be opened leaves received empty.
        for (const QString& line : QString::fromUtf8(requests.readAll()).split(u'\n')) {
            if (line.startsWith(mFolder + u'/'))
                received = line.split(u'\t');
        }
    }
    // Anything other than exactly three TAB-separated fields counts as no request. That includes
    // no matching line at all.
    if (received.size() != 3) {
        mOut << "  the document component received no request from this demo" << Qt::endl;
        return;
    }
    mOut << "  Scrivlet.CreatDoc received the request: archive folder " << received.at(0) << ", exam title \""
         << received.at(1) << "\", archive " << received.at(2) << Qt::endl;
}
