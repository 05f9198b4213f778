// The class registry file: read, change, write back atomically under a lock file.
#include "platform/com/runtime/ClassRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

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

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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
    mSections.clear();
    QFile file(mPath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    Section* current = nullptr;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = findSection(name);
            if (!current) {
                mSections.append({name, {}});
                current = &mSections.last();
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!current || equals <= 0)
            continue;
        setValue(current->name + u'/' + line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return true;
}

bool ClassRegistry::save()
{
    QDir().mkpath(QFileInfo(mPath).path());
    QString text;
    for (const Section& section : mSections) {
        text += u'[' + section.name + QStringLiteral("]\n");
        for (const Entry& entry : section.entries)
            text += entry.key + u'=' + entry.value + u'\n';
        text += u'\n';
    }
    QSaveFile file(mPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

QString ClassRegistry::value(const QString& keyPath) const
{
    QString sectionName, key;
    if (!splitKeyPath(keyPath, sectionName, key))
        return {};
    if (const Section* section = findSection(sectionName))
        for (const Entry& entry : section->entries)
            if (same(entry.key, key))
                return entry.value;
    return {};
}

bool ClassRegistry::contains(const QString& keyPath) const
{
    QString sectionName, key;
    if (!splitKeyPath(keyPath, sectionName, key))
        return false;
    if (const Section* section = findSection(sectionName))
        for (const Entry& entry : section->entries)
            if (same(entry.key, key))
                return true;
    return false;
}

bool ClassRegistry::setValue(const QString& keyPath, const QString& value)
{
    QString sectionName, key;
    if (!splitKeyPath(keyPath, sectionName, key) || value.contains(u'\n') || value.contains(u'\r')
        || sectionName.contains(u']') || key.contains(u'='))
        return false;
    Section* section = findSection(sectionName);
    if (!section) {
        mSections.append({sectionName, {}});
        section = &mSections.last();
    }
    for (Entry& entry : section->entries) {
        if (same(entry.key, key)) {
            entry.value = value;
            return true;
        }
    }
    section->entries.append({key, value});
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
    section->entries.removeIf([&](const Entry& entry) { return same(entry.key, key); });
    if (section->entries.isEmpty())
        mSections.removeIf([&](const Section& s) { return same(s.name, sectionName); });
}

QStringList ClassRegistry::childNames(const QString& prefix) const
{
    QStringList names;
    const QString start = prefix + u'/';
    for (const Section& section : mSections)
        if (section.name.startsWith(start, Qt::CaseInsensitive))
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
    for (Section& section : mSections)
        if (same(section.name, name))
            return &section;
    return nullptr;
}

const ClassRegistry::Section* ClassRegistry::findSection(const QString& name) const
{
    for (const Section& section : mSections)
        if (same(section.name, name))
            return &section;
    return nullptr;
}
