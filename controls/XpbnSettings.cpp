// Saving and loading the skinned button's settings.
#include "controls/XpbnSettings.h"

#include "platform/com/ComError.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/SystemColors.h"
#include "platform/vb/VbConvert.h"

namespace {

// Narrows the system colour reference from SystemColors to the signed 32-bit form in which the
// settings keep backColor and foreColor.
qint32 sysColor(int index)
{
    return qint32(SystemColors::sysColor(index));
}

// A saved font must be a font object; anything else is a type mismatch.
QFont toFont(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QFont)
        throw ComError::runtime(13);
    return value.value<QFont>();
}

} // namespace

// Starts from the member defaults and replaces only the font and the two colours, so the caption
// stays empty here, while read falls back to "Button" for a missing caption.
XpbnSettings XpbnSettings::initial(const QFont& font)
{
    XpbnSettings settings;
    settings.font = font;
    settings.backColor = sysColor(15);
    settings.foreColor = sysColor(18);
    return settings;
}

// Each key is read with its own default, so a missing entry takes that default. The font goes
// through toFont instead of a conversion, so a saved value of any other type throws there.
XpbnSettings XpbnSettings::read(const PropertyBag& bag, const QFont& font)
{
    XpbnSettings s;
    s.buttonType = CLng(bag.readProperty(QStringLiteral("BTYPE"), 3));
    s.caption = CStr(bag.readProperty(QStringLiteral("TX"), QStringLiteral("Button")));
    s.enabled = CBool(bag.readProperty(QStringLiteral("ENAB"), true));
    s.font = toFont(bag.readProperty(QStringLiteral("FONT"), font));
    s.colorScheme = CLng(bag.readProperty(QStringLiteral("COLTYPE"), 1));
    s.showFocusRect = CBool(bag.readProperty(QStringLiteral("FOCUSR"), true));
    s.backColor = CLng(bag.readProperty(QStringLiteral("BCOL"), sysColor(15)));
    s.foreColor = CLng(bag.readProperty(QStringLiteral("FCOL"), sysColor(18)));
    return s;
}

// The keys must match those that read uses: a key renamed on only one side makes read fall back to
// that setting's default.
void XpbnSettings::write(PropertyBag& bag) const
{
    bag.writeProperty(QStringLiteral("BTYPE"), buttonType);
    bag.writeProperty(QStringLiteral("TX"), caption);
    bag.writeProperty(QStringLiteral("ENAB"), enabled);
    bag.writeProperty(QStringLiteral("FONT"), font);
    bag.writeProperty(QStringLiteral("COLTYPE"), colorScheme);
    bag.writeProperty(QStringLiteral("FOCUSR"), showFocusRect);
    bag.writeProperty(QStringLiteral("BCOL"), backColor);
    bag.writeProperty(QStringLiteral("FCOL"), foreColor);
}
