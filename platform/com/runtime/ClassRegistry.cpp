// The class registry file: read in one pass with every section and key indexed, changed in
// place line by line, written back atomically under a lock file. Writers replace the file by
// renaming a new one over it, so a reader opens the name directly and never tests for it first.
#include "platform/com/runtime/ClassRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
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
int openRegistry(const QString& path, ReadResult& failure)
{
    const QByteArray name = QFile::encodeName(path);
    constexpr int attempts = 8;
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == EINTR)
            continue;
        if (errno != ENOENT) {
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
        mFd = openRegistry(path, mResult);
        if (mFd < 0)
            return;
        struct stat info = {};
        if (::fstat(mFd, &info) != 0) {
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
    bool readAll(QByteArray& bytes) const
    {
        QFile file;
        if (!file.open(mFd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return false;
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }

private:
    int mFd = -1;
    ReadResult mResult = ReadResult::Failed;
    FileIdentity mIdentity;
};

} // namespace

QString ClassRegistry::defaultPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/com/classes.ini");
}

ClassRegistry::ClassRegistry(QString path) : mPath(std::move(path)) {}

bool ClassRegistry::load()
{
    clear();
    const RegistryFile file(mPath);
    if (file.result() == ReadResult::Missing)
        return true;
    QByteArray bytes;
    if (file.result() == ReadResult::Failed || !file.readAll(bytes))
        return false;
    parse(bytes);
    return true;
}

std::shared_ptr<const ClassRegistry> ClassRegistry::current(const QString& path)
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
    const RegistryFile file(path);
    if (file.result() == ReadResult::Failed)
        return nullptr;
    std::lock_guard lock(mutex);
    if (file.result() == ReadResult::Missing) {
        // A missing file is not kept: the next call looks again.
        kept.remove(path);
        return std::make_shared<ClassRegistry>(path);
    }
    if (const auto found = kept.constFind(path); found != kept.constEnd() && found->identity == file.identity())
        return found->registry;
    QByteArray bytes;
    if (!file.readAll(bytes))
        return nullptr;
    auto registry = std::make_shared<ClassRegistry>(path);
    registry->parse(bytes);
    kept.insert(path, {file.identity(), registry});
    return registry;
}

void ClassRegistry::clear()
{
    mPreamble.clear();
    mSections.clear();
    mIndex.clear();
}

void ClassRegistry::parse(const QByteArray& bytes)
{
    clear();
    const QString text = QString::fromUtf8(bytes);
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
    QDir().mkpath(QFileInfo(mPath).path());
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
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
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

bool ClassRegistry::update(const std::function<bool(ClassRegistry&)>& change, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(10000))
        return false;
    ClassRegistry registry(path);
    if (!registry.load())
        return false;
    if (!change(registry))
        return false;
    return registry.save();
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
