// The skinned button's saved settings: a new control, a control loaded from a bag with or
// without its keys, what saving writes, conversion failures, and the change notifications.
#include "XpbnFixture.h"

#include "platform/com/ComError.h"

#include <functional>

namespace {

// The order in which writeProperties must write the keys; it is compared with the bag's names as a
// list.
const QStringList settingKeys = {"BTYPE", "TX", "ENAB", "FONT", "COLTYPE", "FOCUSR", "BCOL", "FCOL"};

TEST_F(XpbnTest, NewControlSavesAllEightSettingsInOrder)
{
    xpbn button(host.get());
    // initProperties gives the defaults of a newly created control, and these differ from what an
    // empty bag loads.
    button.initProperties();
    PropertyBag bag;
    button.writeProperties(bag);

    EXPECT_EQ(bag.names(), settingKeys);
    EXPECT_EQ(bag.readProperty("BTYPE").toInt(), 2);
    // TX is written even when the caption is empty.
    EXPECT_TRUE(bag.contains("TX"));
    EXPECT_EQ(bag.readProperty("TX").toString(), QString());
    EXPECT_EQ(bag.readProperty("ENAB").toBool(), true);
    EXPECT_EQ(bag.readProperty("COLTYPE").toInt(), 1);
    EXPECT_EQ(bag.readProperty("FOCUSR").toBool(), true);
    EXPECT_EQ(bag.readProperty("BCOL").toInt(), 0xC8D0D4);
    EXPECT_EQ(bag.readProperty("FCOL").toInt(), 0);
    const QFont saved = bag.readProperty("FONT").value<QFont>();
    EXPECT_EQ(saved.family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(saved.pointSizeF(), 8.25);
}

TEST_F(XpbnTest, NewControlHasStyle2AnEmptyCaptionAndTheSystemColours)
{
    xpbn button(host.get());
    button.initProperties();
    EXPECT_EQ(button.ButtonType(), 2);
    EXPECT_EQ(button.Caption(), QString());
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.ColorScheme(), 1);
    EXPECT_TRUE(button.ShowFocusRect());
    EXPECT_EQ(button.BackColor(), 0xC8D0D4);
    EXPECT_EQ(button.ForeColor(), 0);
    EXPECT_EQ(button.AccessKeys(), QString());
}

// An empty bag gives style 3 and the caption "Button", where initProperties gives style 2 and an
// empty caption.
TEST_F(XpbnTest, EmptyBagLoadsStyle3WithTheCaptionButton)
{
    xpbn button(host.get());
    button.readProperties(PropertyBag());
    EXPECT_EQ(button.ButtonType(), 3);
    EXPECT_EQ(button.Caption(), "Button");
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.ColorScheme(), 1);
    EXPECT_TRUE(button.ShowFocusRect());
    EXPECT_EQ(button.BackColor(), 0xC8D0D4);
    EXPECT_EQ(button.ForeColor(), 0);
    EXPECT_EQ(button.Font().family(), "MS Sans Serif");
}

TEST_F(XpbnTest, SavedSettingsComeBackAsTheyWereWritten)
{
    QFont font("宋体");
    font.setPointSize(9);
    PropertyBag saved;
    saved.writeProperty("BTYPE", 5);
    saved.writeProperty("TX", QString("&Print"));
    saved.writeProperty("ENAB", false);
    saved.writeProperty("FONT", font);
    saved.writeProperty("COLTYPE", 2);
    saved.writeProperty("FOCUSR", false);
    saved.writeProperty("BCOL", 0x60A0E0);
    saved.writeProperty("FCOL", 0x0000C0);

    xpbn button(host.get());
    button.readProperties(saved);
    EXPECT_EQ(button.ButtonType(), 5);
    EXPECT_EQ(button.Caption(), "&Print");
    // AccessKeys takes the letter after "&", in lower case: "&Print" gives "p".
    EXPECT_EQ(button.AccessKeys(), "p");
    EXPECT_FALSE(button.Enabled());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.Font(), font);
    // The face and text colours come straight from BCOL and FCOL.
    EXPECT_EQ(button.colors().face, 0x60A0E0);
    EXPECT_EQ(button.colors().text, 0x0000C0);

    PropertyBag again;
    button.writeProperties(again);
    EXPECT_EQ(again.names(), settingKeys);
    // Every key has to come back with the value that was read in, so loading followed by saving
    // changes nothing.
    for (const QString& key : settingKeys)
        EXPECT_EQ(again.readProperty(key), saved.readProperty(key)) << key.toStdString();
}

TEST_F(XpbnTest, SavedValuesAreConvertedToTheirPropertysType)
{
    PropertyBag bag;
    // Each value is converted to the property's type: " 4 " has its spaces dropped, 12 becomes
    // "12", "False" and 0 become false, 2.5 becomes 2, and true becomes -1.
    bag.writeProperty("BTYPE", QString(" 4 "));
    bag.writeProperty("TX", 12);
    bag.writeProperty("ENAB", QString("False"));
    bag.writeProperty("COLTYPE", 2.5); // halves go to even
    bag.writeProperty("FOCUSR", 0);
    bag.writeProperty("BCOL", true); // True is -1
    xpbn button(host.get());
    button.readProperties(bag);
    EXPECT_EQ(button.ButtonType(), 4);
    EXPECT_EQ(button.Caption(), "12");
    EXPECT_FALSE(button.Enabled());
    EXPECT_EQ(button.ColorScheme(), 2);
    EXPECT_FALSE(button.ShowFocusRect());
    EXPECT_EQ(button.BackColor(), -1);
}

TEST_F(XpbnTest, SavedValueOfTheWrongKindFailsTheLoad)
{
    struct Case
    {
        const char* key;
        QVariant value;
        int error;
    };
    const Case cases[] = {
        {"BTYPE", QString("three"), 13}, {"BTYPE", 3.0e10, 6},
        {"ENAB", QString("maybe"), 13},  {"TX", QVariant::fromValue(nullptr), 94},
        {"FONT", QString("Arial"), 13},  {"BCOL", QVariant::fromValue(QFont()), 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PropertyBag bag;
        bag.writeProperty(c.key, c.value);
        xpbn button(host.get());
        try {
            button.readProperties(bag);
            // A load that does not throw fails the case; any exception other than ComError is left
            // to gtest.
            ADD_FAILURE() << "no error";
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
}

TEST_F(XpbnTest, EachSetterNotifiesItsSavedSetting)
{
    struct Case
    {
        const char* key;
        std::function<void(xpbn&)> set;
    };
    const Case cases[] = {
        {"BCOL", [](xpbn& b) { b.setBackColor(0x123456); }},
        {"FCOL", [](xpbn& b) { b.setForeColor(0x654321); }},
        {"BTYPE", [](xpbn& b) { b.setButtonType(4); }},
        {"TX", [](xpbn& b) { b.setCaption("Text"); }},
        {"ENAB", [](xpbn& b) { b.setEnabled(false); }},
        {"FONT", [](xpbn& b) { b.setFont(QFont("DejaVu Sans", 10)); }},
        {"COLTYPE", [](xpbn& b) { b.setColorScheme(3); }},
        {"FOCUSR", [](xpbn& b) { b.setShowFocusRect(false); }},
    };
    for (const Case& c : cases) {
        // Each setter gets a new button, so a case sees only its own notifications and must get
        // exactly one, with its key.
        xpbn button(host.get());
        button.initProperties();
        QStringList notified;
        QObject::connect(&button, &xpbn::propertyChanged, [&](const QString& key) { notified << key; });
        c.set(button);
        EXPECT_EQ(notified, QStringList{c.key});
    }
}

TEST_F(XpbnTest, EnabledSwitchesTheWindowItself)
{
    xpbn button(host.get());
    button.initProperties();
    button.setEnabled(false);
    EXPECT_FALSE(button.Enabled());
    // The Enabled setting and the widget's own isEnabled state change together.
    EXPECT_FALSE(button.isEnabled());
    button.setEnabled(true);
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(button.isEnabled());
}

} // namespace
