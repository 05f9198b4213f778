// The skinned button's eight saved settings, as its container keeps them in a property bag:
// what a new control starts with, reading them back (converted to each setting's type), and
// writing them, always all eight and in this order.
#pragma once

#include <QFont>
#include <QString>

class PropertyBag;

class XpbnSettings
{
public:
    qint32 buttonType = 2;
    QString caption;
    bool enabled = true;
    QFont font;
    qint32 colorScheme = 1;
    bool showFocusRect = true;
    qint32 backColor = 0;
    qint32 foreColor = 0;

    // A new control's settings, in `font`.
    static XpbnSettings initial(const QFont& font);
    // The saved settings, each missing one taking its default (`font` for the font). Throws
    // ComError when a saved value cannot be converted to its setting's type.
    static XpbnSettings read(const PropertyBag& bag, const QFont& font);
    void write(PropertyBag& bag) const;
};
