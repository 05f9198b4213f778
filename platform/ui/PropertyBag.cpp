// Saved settings kept as an ordered list: a control writes a handful of values, so a linear
// search is all the lookup needs, and the list keeps the writing order for whoever stores it.
#include "platform/ui/PropertyBag.h"

void PropertyBag::writeProperty(const QString& name, const QVariant& value)
{
    const qsizetype i = indexOf(name);
    if (i >= 0)
        mEntries[i].second = value;
    else
        mEntries.append({name, value});
}

QVariant PropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const
{
    const qsizetype i = indexOf(name);
    return i >= 0 ? mEntries.at(i).second : defaultValue;
}

bool PropertyBag::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

QStringList PropertyBag::names() const
{
    QStringList result;
    for (const auto& entry : mEntries)
        result.append(entry.first);
    return result;
}

qsizetype PropertyBag::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < mEntries.size(); ++i)
        if (mEntries.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
