#include "server/PevrologServer.h"

#include "server/ClassIds.h"
#include "records/SubjectInfo.h"
#include "records/Utilities.h"
#include "records/VARAUser.h"

#include <vector>

namespace {

GUID offsetGuid(GUID guid, std::uint32_t offset)
{
    guid.Data1 += offset;
    return guid;
}

// The classes in a fixed order: a class's place gives its interface ids.
std::vector<ClassEntry> classTable(const Build& features, const GUID& seed)
{
    // Every class but the notes entry is also global, except in builds without global classes.
    const Instancing shared = features.globalClasses ? Instancing::Global : Instancing::Creatable;
    std::uint32_t place = 0;
    auto iid = [&] { return offsetGuid(seed, 2 * place++); };

    std::vector<ClassEntry> classes;
    classes.push_back(ClassEntry::of<Utilities>("Pevrolog.Utilities", kUtilitiesClsid, shared, iid()));
    classes.push_back(ClassEntry::of<VARAUser>("Pevrolog.VARAUser", kVARAUserClsid, shared, iid()));
    classes.push_back(ClassEntry::of<SubjectInfo>("Pevrolog.SubjectInfo", kSubjectInfoClsid, shared, iid()));
    return classes;
}

} // namespace

const ServerInfo& pevrologServer(const Build& features, const GUID& interfaceSeed)
{
    static const std::vector<ClassEntry> classes = [&] {
        setBuild(features);
        return classTable(features, interfaceSeed);
    }();
    static const ServerInfo info{kPevrologTypeLib, "2.0", classes};
    return info;
}
