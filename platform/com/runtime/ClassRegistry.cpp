// The class registry file: read in one pass with every section and key indexed, changed in
// place line by line, written back atomically under a lock file. Writers replace the file by
// renaming a new one over it, so a reader opens the name directly and never tests for it first.
#include "platform/com/runtime/ClassRegistry.h"

#include "platform/com/runtime/FileReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool splitKeyPath(const QString& keyPath, QString& section, QString& key)
{
    const qsizetype slash = keyPath.lastIndexOf(u'/');
    if (slash <= 0 || slash == keyPath.size() - 1)
        return false;
    section = keyPath.left(slash);
    key = keyPath.mid(slash + 1);
    return true;
}

QString folded(const QString& name)
{
    return name.toCaseFolded();
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A registry is text: UTF-8 without control characters other than tabs and line ends. Anything
// else (a file overwritten with other data) is refused, so it is never read as an empty
// registry and written over.
bool decodeText(const QByteArray& bytes, QString& text)
{
    const bool control = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f;
    });
    if (control)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// What tells one version of the file from another: a replaced file is a new inode, a file
// written in place has a new change time.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified = {};
    timespec changed = {};

    static FileIdentity of(const struct stat& info)
    {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
               && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
               && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

enum class ReadResult { Read, Missing, Failed };

// Opens the file by name. A writer renames the new file over the old one; where a file system
// lets the name be missing for a moment during that, the open is tried again before the file
// counts as missing.
int openRegistry(const QString& path, ReadResult& failure, int& error)
{
    const QByteArray name = QFile::encodeName(path);
    constexpr int attempts = 8;
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == EINTR)
            continue;
        // A link to a missing file is named as such by every command, never taken for a registry
        // yet to be made: the file it names is the user's to put in place.
        if (errno != ENOENT || QFileInfo(path).isSymLink()) {
            error = errno;
            failure = ReadResult::Failed;
            return -1;
        }
        if (attempt + 1 == attempts) {
            failure = ReadResult::Missing;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250 << attempt));
    }
}

// The open registry file and which version of it that is; a version already read is not
// read again.
class RegistryFile
{
public:
    explicit RegistryFile(const QString& path)
    {
        int error = 0;
        mFd = openRegistry(path, mResult, error);
        if (mFd < 0) {
            mReason = openFailureReason(path, error);
            return;
        }
        struct stat info = {};
        if (::fstat(mFd, &info) != 0) {
            mReason = systemReason(errno);
            mResult = ReadResult::Failed;
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            mReason = QStringLiteral("it is a folder, not a file");
            mResult = ReadResult::Failed;
            return;
        }
        mIdentity = FileIdentity::of(info);
        mResult = ReadResult::Read;
    }
    ~RegistryFile()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    RegistryFile(const RegistryFile&) = delete;
    RegistryFile& operator=(const RegistryFile&) = delete;

    ReadResult result() const { return mResult; }
    const FileIdentity& identity() const { return mIdentity; }
    // Why the file could not be opened or read.
    const QString& reason() const { return mReason; }
    // The file's text; false when it cannot be read or is not text.
    bool readText(QString& text)
    {
        QFile file;
        if (!file.open(mFd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            mReason = withinSentence(file.errorString());
            return false;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            mReason = withinSentence(file.errorString());
            return false;
        }
        if (!decodeText(bytes, text)) {
            mReason = QStringLiteral("it is not a class registry (it holds bytes that are not text)");
            return false;
        }
        return true;
    }

private:
    int mFd = -1;
    ReadResult mResult = ReadResult::Failed;
    FileIdentity mIdentity;
    QString mReason;
};

QString readFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("cannot read the class registry %1: %2").arg(path, reason);
}

QString writeFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("cannot write the class registry %1: %2").arg(path, reason);
}

// Why the lock beside the registry could not be taken.
QString lockFailure(const QLockFile& lock, const QString& lockPath)
{
    switch (lock.error()) {
    case QLockFile::LockFailedError: return QStringLiteral("another program holds its lock file %1").arg(lockPath);
    case QLockFile::PermissionError:
        return QStringLiteral("its lock file %1 cannot be made: permission denied").arg(lockPath);
    default: return QStringLiteral("its lock file %1 cannot be made").arg(lockPath);
    }
}

} // namespace

QString ClassRegistry::defaultPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/com/classes.ini");
}

ClassRegistry::ClassRegistry(QString path) : mPath(std::move(path))
{}

bool ClassRegistry::load()
{
    clear();
    mError.clear();
    RegistryFile file(mPath);
    if (file.result() == ReadResult::Missing)
        return true;
    QString text;
    if (file.result() == ReadResult::Failed || !file.readText(text)) {
        mError = readFailure(mPath, file.reason());
        return false;
    }
    parse(text);
    return true;
}

std::shared_ptr<const ClassRegistry> ClassRegistry::current(const QString& path, QString* why)
{
    struct Kept
    {
        FileIdentity identity;
        std::shared_ptr<const ClassRegistry> registry;
    };
    static std::mutex mutex;
    // By path: the environment, and so the path, may differ from one call to the next.
    static QHash<QString, Kept> kept;

    // The version kept is the version of the file opened here, whatever replaces it meanwhile.
    RegistryFile file(path);
    const auto failed = [&] {
        if (why)
            *why = readFailure(path, file.reason());
        return nullptr;
    };
    if (file.result() == ReadResult::Failed)
        return failed();
    std::lock_guard lock(mutex);
    if (file.result() == ReadResult::Missing) {
        // A missing file is not kept: the next call looks again.
        kept.remove(path);
        return std::make_shared<ClassRegistry>(path);
    }
    if (const auto found = kept.constFind(path); found != kept.constEnd() && found->identity == file.identity())
        return found->registry;
    QString text;
    if (!file.readText(text))
        return failed();
    auto registry = std::make_shared<ClassRegistry>(path);
    registry->parse(text);
    kept.insert(path, {file.identity(), registry});
    return registry;
}

void ClassRegistry::clear()
{
    mPreamble.clear();
    mSections.clear();
    mIndex.clear();
}

void ClassRegistry::parse(const QString& text)
{
    clear();
    Section* current = nullptr;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QString raw = text.mid(start, end - start);
        start = end + 1;
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        if (start > text.size() && raw.isEmpty())
            break; // the end of the last line is no line
        const QString line = raw.trimmed();

        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A section named twice is one section: its later lines join the first.
            current = findSection(name);
            if (!current) {
                mIndex.insert(folded(name), mSections.size());
                mSections.append({raw, name, {}, {}, false});
                current = &mSections.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const bool isEntry = current && equals > 0 && !line.startsWith(u';') && !line.startsWith(u'#');
        QList<Line>& lines = current ? current->lines : mPreamble;
        if (!isEntry) {
            lines.append({QString(), QString(), raw});
            continue;
        }
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // A key given twice keeps its last value, in the place of its first.
        if (const auto found = current->keys.constFind(folded(key)); found != current->keys.constEnd()) {
            Line& earlier = current->lines[*found];
            earlier.value = value;
            earlier.text = raw;
            continue;
        }
        current->keys.insert(folded(key), lines.size());
        lines.append({key, value, raw});
    }
}

bool ClassRegistry::save()
{
    mError.clear();
    QString reason;
    if (!makeFolders(QFileInfo(mPath).path(), reason)) {
        mError = writeFailure(mPath, reason);
        return false;
    }
    QString text;
    for (const Line& line : mPreamble)
        text += line.text + u'\n';
    for (const Section& section : mSections) {
        if (section.removed)
            continue;
        text += section.header + u'\n';
        for (const Line& line : section.lines)
            text += line.text + u'\n';
    }
    QSaveFile file(mPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        mError = writeFailure(mPath, withinSentence(file.errorString()));
        return false;
    }
    return true;
}

QString ClassRegistry::value(const QString& keyPath) const
{
    const Line* line = findLine(keyPath);
    return line ? line->value : QString();
}

bool ClassRegistry::contains(const QString& keyPath) const
{
    return findLine(keyPath) != nullptr;
}

bool ClassRegistry::setValue(const QString& keyPath, const QString& value)
{
    QString sectionName, key;
    if (!splitKeyPath(keyPath, sectionName, key) || value.contains(u'\n') || value.contains(u'\r')
        || sectionName.contains(u']') || key.contains(u'='))
        return false;
    Section* section = findSection(sectionName);
    if (!section) {
        mIndex.insert(folded(sectionName), mSections.size());
        // A blank line after each section written here keeps the file readable by hand.
        mSections.append({u'[' + sectionName + u']', sectionName, {Line{QString(), QString(), QString()}}, {}, false});
        section = &mSections.last();
    }
    if (const auto found = section->keys.constFind(folded(key)); found != section->keys.constEnd()) {
        Line& line = section->lines[*found];
        line.value = value;
        line.text = line.key + u'=' + value;
        return true;
    }
    // After the last line that is not blank, so the blank lines stay between sections.
    qsizetype at = section->lines.size();
    while (at > 0 && section->lines[at - 1].key.isEmpty() && isBlank(section->lines[at - 1].text))
        --at;
    section->lines.insert(at, {key, value, key + u'=' + value});
    reindex(*section);
    return true;
}

void ClassRegistry::remove(const QString& keyPath)
{
    QString sectionName, key;
    if (!splitKeyPath(keyPath, sectionName, key))
        return;
    Section* section = findSection(sectionName);
    if (!section)
        return;
    const auto found = section->keys.constFind(folded(key));
    if (found == section->keys.constEnd())
        return;
    section->lines.removeAt(*found);
    reindex(*section);
    const bool empty = std::all_of(section->lines.cbegin(), section->lines.cend(),
                                   [](const Line& line) { return line.key.isEmpty() && isBlank(line.text); });
    if (!empty)
        return;
    // Left in place, empty and out of the index, so the places of the others stay valid.
    section->lines.clear();
    section->removed = true;
    mIndex.remove(folded(sectionName));
}

QStringList ClassRegistry::childNames(const QString& prefix) const
{
    QStringList names;
    const QString start = prefix + u'/';
    for (const Section& section : mSections)
        if (!section.keys.isEmpty() && section.name.startsWith(start, Qt::CaseInsensitive))
            names << section.name.mid(start.size());
    return names;
}

void ClassRegistry::removeClass(const QString& clsid, const QString& progId, const QString& library)
{
    const QString classKey = QStringLiteral("CLSID/%1/").arg(clsid);
    const QString holder = value(classKey + QStringLiteral("InprocServer32"));
    if (!holder.isEmpty() && holder != library)
        return;
    const QString progIdKey = QStringLiteral("ProgID/%1/CLSID").arg(progId);
    if (value(progIdKey).compare(clsid, Qt::CaseInsensitive) == 0)
        remove(progIdKey);
    for (const char* name : {"InprocServer32", "ProgID", "TypeLib", "Global"})
        remove(classKey + QLatin1String(name));
}

void ClassRegistry::removeTypeLib(const QString& typeLib, const QString& library)
{
    const QString typeLibKey = QStringLiteral("TypeLib/%1/").arg(typeLib);
    const QString holder = value(typeLibKey + QStringLiteral("Path"));
    if (!holder.isEmpty() && holder != library)
        return;
    remove(typeLibKey + QStringLiteral("Path"));
    remove(typeLibKey + QStringLiteral("Version"));
}

QStringList ClassRegistry::removeLibrary(const QString& library)
{
    QStringList removed;
    for (const QString& clsid : childNames(QStringLiteral("CLSID"))) {
        if (value(QStringLiteral("CLSID/%1/InprocServer32").arg(clsid)) != library)
            continue;
        const QString progId = value(QStringLiteral("CLSID/%1/ProgID").arg(clsid));
        removeClass(clsid, progId, library);
        removed.append(progId);
    }
    for (const QString& typeLib : childNames(QStringLiteral("TypeLib"))) {
        if (value(QStringLiteral("TypeLib/%1/Path").arg(typeLib)) == library)
            removeTypeLib(typeLib, library);
    }
    return removed;
}

bool ClassRegistry::update(const std::function<bool(ClassRegistry&)>& change, const QString& path, QString* why)
{
    const auto failed = [&](const QString& error) {
        if (why)
            *why = error;
        return false;
    };
    QString reason;
    if (!makeFolders(QFileInfo(path).path(), reason))
        return failed(writeFailure(path, reason));
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    if (!lock.tryLock(10000))
        return failed(writeFailure(path, lockFailure(lock, lockPath)));
    ClassRegistry registry(path);
    if (!registry.load())
        return failed(registry.errorString());
    if (!change(registry))
        return failed(writeFailure(path, QStringLiteral("a name or a path does not fit on one line of it")));
    if (!registry.save())
        return failed(registry.errorString());
    return true;
}

ClassRegistry::Section* ClassRegistry::findSection(const QString& name)
{
    const auto found = mIndex.constFind(folded(name));
    return found == mIndex.constEnd() ? nullptr : &mSections[*found];
}

const ClassRegistry::Section* ClassRegistry::findSection(const QString& name) const
{
    const auto found = mIndex.constFind(folded(name));
    return found == mIndex.constEnd() ? nullptr : &mSections[*found];
}

const ClassRegistry::Line* ClassRegistry::findLine(const QString& keyPath) const
{
    QString sectionName, key;
    if (!splitKeyPath(keyPath, sectionName, key))
        return nullptr;
    const Section* section = findSection(sectionName);
    if (!section)
        return nullptr;
    const auto found = section->keys.constFind(folded(key));
    return found == section->keys.constEnd() ? nullptr : &section->lines[*found];
}

void ClassRegistry::reindex(Section& section)
{
    section.keys.clear();
    for (qsizetype i = 0; i < section.lines.size(); ++i)
        if (!section.lines[i].key.isEmpty())
            section.keys.insert(folded(section.lines[i].key), i);
}
