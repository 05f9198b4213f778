// The per-user settings store. The file path is worked out at every call, so a changed
// XDG_CONFIG_HOME (as tests set it) takes effect at once; QSettings' own user scope would
// keep the first one it saw.
#include "platform/vb/Settings.h"

#include "platform/com/ComError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

void requireName(const QString& name)
{
    // The application names a file and the others name INI groups and keys, so a separator
    // would reach outside the store or into another section.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        throw ComError::runtime(5);
}

QString storeFile(const QString& appName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + u'/' + appName + QStringLiteral(".ini");
}

} // namespace

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& setting)
{
    requireName(appName);
    requireName(section);
    requireName(key);
    const QString file = storeFile(appName);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings store(file, QSettings::IniFormat);
    store.beginGroup(section);
    store.setValue(key, setting);
    store.endGroup();
    store.sync();
    if (store.status() != QSettings::NoError)
        throw ComError::runtime(75, QStringLiteral("Path/File access error"));
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue)
{
    requireName(appName);
    requireName(section);
    requireName(key);
    const QString file = storeFile(appName);
    if (!QFileInfo::exists(file))
        return defaultValue;
    QSettings store(file, QSettings::IniFormat);
    store.beginGroup(section);
    const QVariant value = store.value(key);
    store.endGroup();
    if (!value.isValid())
        return defaultValue;
    // A value written by hand with unquoted commas reads back as a list.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}
