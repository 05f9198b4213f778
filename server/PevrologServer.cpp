#include "server/PevrologServer.h"

#include "notes/UIManageNotes.h"
#include "platform/com/ApartmentLock.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/JournalGuardVfs.h"
#include "platform/ui/EventBoundary.h"
#include "practice_log/FrmTrainInstance.h"
#include "practice_log/KnowDot.h"
#include "practice_log/UITrain.h"
#include "records/DataAccess.h"
#include "records/DataInfo.h"
#include "records/FillAnswer.h"
#include "records/Note.h"
#include "records/QuestionItem.h"
#include "records/QuestionType.h"
#include "records/SubjectInfo.h"
#include "records/TrainInfo.h"
#include "records/TrainResult.h"
#include "records/Utilities.h"
#include "records/VARAUser.h"
#include "server/ClassIds.h"

#include <vector>

namespace {

GUID offsetGuid(GUID guid, std::uint32_t offset)
{
    guid.Data1 += offset;
    return guid;
}

// A class's place, fixed once, gives its interface ids: Utilities 0, VARAUser 1,
// SubjectInfo 2, TrainInfo 3, TrainResult 4, QuestionType 5, QuestionItem 6, DataInfo 7,
// Note 8, FillAnswer 9, UITrain 10, KnowDot 11, UIManageNotes 12.
std::vector<ClassEntry> classTable(const Build& features, const GUID& seed)
{
    // Every class but the notes entry is also global, except in builds without global classes.
    const Instancing shared = features.globalClasses ? Instancing::Global : Instancing::Creatable;
    auto iid = [&](std::uint32_t place) { return offsetGuid(seed, 2 * place); };

    std::vector<ClassEntry> classes;
    classes.push_back(ClassEntry::of<Utilities>("Pevrolog.Utilities", kUtilitiesClsid, shared, iid(0)));
    classes.push_back(ClassEntry::of<VARAUser>("Pevrolog.VARAUser", kVARAUserClsid, shared, iid(1)));
    classes.push_back(ClassEntry::of<SubjectInfo>("Pevrolog.SubjectInfo", kSubjectInfoClsid, shared, iid(2)));
    classes.push_back(ClassEntry::of<TrainInfo>("Pevrolog.TrainInfo", kTrainInfoClsid, shared, iid(3)));
    classes.push_back(ClassEntry::of<TrainResult>("Pevrolog.TrainResult", kTrainResultClsid, shared, iid(4)));
    classes.push_back(ClassEntry::of<QuestionType>("Pevrolog.QuestionType", kQuestionTypeClsid, shared, iid(5)));
    classes.push_back(ClassEntry::of<QuestionItem>("Pevrolog.QuestionItem", kQuestionItemClsid, shared, iid(6)));
    classes.push_back(ClassEntry::of<DataInfo>("Pevrolog.DataInfo", kDataInfoClsid, shared, iid(7)));
    classes.push_back(ClassEntry::of<Note>("Pevrolog.Note", kNoteClsid, shared, iid(8)));
    classes.push_back(ClassEntry::of<FillAnswer>("Pevrolog.FillAnswer", kFillAnswerClsid, shared, iid(9)));
    // UITrain raises events: its event interface id follows its own.
    classes.push_back(
        ClassEntry::of<UITrain>("Pevrolog.UITrain", kUITrainClsid, shared, iid(10), offsetGuid(seed, 2 * 10 + 1)));
    if (features.hasKnowDot)
        classes.push_back(ClassEntry::of<KnowDot>("Pevrolog.KnowDot", kKnowDotClsid, shared, iid(11)));
    classes.push_back(
        ClassEntry::of<UIManageNotes>("Pevrolog.UIManageNotes", kUIManageNotesClsid, Instancing::Creatable, iid(12)));
    return classes;
}

} // namespace

const ServerInfo& pevrologServer(const Build& features, const GUID& interfaceSeed)
{
    static const std::vector<ClassEntry> classes = [&] {
        setBuild(features);
        FrmTrainInstance::install();
        EventBoundary::setFailureLog(&logFailure);
        ApartmentLock::setEndOfCallHook(&DBEngine::endOfCall);
        JournalGuardVfs::setLog(&logFailure);
        return classTable(features, interfaceSeed);
    }();
    static const ServerInfo info{kPevrologTypeLib, "2.0", classes};
    return info;
}
