// Sets the default locale for one test and puts the previous one back afterwards, so tests of
// locale-dependent text do not depend on the machine's regional settings.
#pragma once

#include <QLocale>

class LocaleScope
{
public:
    explicit LocaleScope(const char* name) : mOld(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~LocaleScope() { QLocale::setDefault(mOld); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale mOld;
};
