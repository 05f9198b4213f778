// The per-user class registry, our stand-in for the platform's registry: an INI file at
// $XDG_CONFIG_HOME/com/classes.ini (~/.config/com/classes.ini by default). A key path such
// as "ProgID/Pevrolog.TrainInfo/CLSID" names the section "ProgID/Pevrolog.TrainInfo" and
// its key "CLSID"; sections and keys match without regard to case, as registry keys do.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class ClassRegistry
{
public:
    // The file the registry lives in, from the environment at the time of the call.
    static QString defaultPath();

    explicit ClassRegistry(QString path = defaultPath());

    // Reads the file; a missing file is an empty registry. False when it cannot be read.
    bool load();
    // Writes the file in one step (a reader never sees half of it). False on failure.
    bool save();

    // The value at a key path, or an empty text when there is none.
    QString value(const QString& keyPath) const;
    bool contains(const QString& keyPath) const;
    // Refuses (false) a key path without a section or a value that spans lines.
    bool setValue(const QString& keyPath, const QString& value);
    // Removes the key, and its section when that is left empty.
    void remove(const QString& keyPath);
    // The names under a section prefix: the sections "CLSID/{...}" give "{...}" for "CLSID".
    QStringList childNames(const QString& prefix) const;

    // Loads, changes and saves the file while holding its lock, so two processes that
    // register at once do not lose each other's keys.
    static bool update(const std::function<bool(ClassRegistry&)>& change, const QString& path = defaultPath());

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QString mPath;
    QList<Section> mSections;
};
