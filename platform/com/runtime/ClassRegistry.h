// The per-user class registry, our stand-in for the platform's registry: an INI file at
// $XDG_CONFIG_HOME/com/classes.ini (~/.config/com/classes.ini by default). A key path such
// as "ProgID/Pevrolog.TrainInfo/CLSID" names the section "ProgID/Pevrolog.TrainInfo" and
// its key "CLSID"; sections and keys match without regard to case, as registry keys do.
// Lines the registry does not use (comments, lines without '=') are kept as they stand.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class ClassRegistry
{
public:
    // The file the registry lives in, from the environment at the time of the call.
    static QString defaultPath();

    explicit ClassRegistry(QString path = defaultPath());

    // Reads the file; a missing file is an empty registry. False when it cannot be read or
    // holds something other than text (UTF-8 without control characters): such a file is
    // never written over.
    bool load();
    // Writes the file in one step (a reader never sees half of it). False on failure.
    bool save();
    // What the last failed load or save could not do and the system's reason, as one clause:
    // "cannot read the class registry PATH: permission denied".
    QString errorString() const { return mError; }

    // The registry as the file holds it now, read once and kept until the file changes; many
    // readers share it. Null when the file cannot be read, with the reason in `why`.
    static std::shared_ptr<const ClassRegistry> current(const QString& path = defaultPath(), QString* why = nullptr);

    // The value at a key path, or an empty text when there is none.
    QString value(const QString& keyPath) const;
    bool contains(const QString& keyPath) const;
    // Refuses (false) a key path without a section or a value that spans lines.
    bool setValue(const QString& keyPath, const QString& value);
    // Removes the key, and its section when nothing but blank lines is left in it.
    void remove(const QString& keyPath);
    // The names under a section prefix that hold keys: the sections "CLSID/{...}" give "{...}"
    // for "CLSID".
    QStringList childNames(const QString& prefix) const;

    // Removes class `clsid` unless another library serves it now: its keys, and the key of
    // its programmatic id `progId` while that still names it.
    void removeClass(const QString& clsid, const QString& progId, const QString& library);
    // Removes type library `typeLib` unless another library's path is recorded for it.
    void removeTypeLib(const QString& typeLib, const QString& library);
    // Removes every class and type library registered to `library`, which need not exist any
    // more; gives the programmatic ids of the classes removed.
    QStringList removeLibrary(const QString& library);

    // Loads, changes and saves the file while holding its lock, so two processes that
    // register at once do not lose each other's keys. False when the file cannot be read or
    // written (a registry that cannot be read is left as it is), with the reason in `why`.
    static bool update(const std::function<bool(ClassRegistry&)>& change, const QString& path = defaultPath(),
                       QString* why = nullptr);

private:
    // A line of a section: a key and its value, or (key empty) a line kept only as text.
    struct Line
    {
        QString key;
        QString value;
        QString text;
    };
    struct Section
    {
        QString header;
        QString name;
        QList<Line> lines;
        // Case-folded key -> its place in lines.
        QHash<QString, qsizetype> keys;
        bool removed = false;
    };

    void parse(const QString& text);
    void clear();
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    const Line* findLine(const QString& keyPath) const;
    static void reindex(Section& section);

    QString mPath;
    QString mError;
    // Lines before the first section.
    QList<Line> mPreamble;
    QList<Section> mSections;
    // Case-folded section name -> its place in mSections.
    QHash<QString, qsizetype> mIndex;
};
