// The saved-settings bag: writing order, in-place replacement, case-blind names, defaults.
#include "platform/ui/PropertyBag.h"

#include <gtest/gtest.h>

TEST(PropertyBag, NamesComeBackInWritingOrder)
{
    PropertyBag bag;
    bag.writeProperty("BTYPE", 3);
    bag.writeProperty("TX", QString("Go"));
    bag.writeProperty("ENAB", true);
    EXPECT_EQ(bag.names(), QStringList({"BTYPE", "TX", "ENAB"}));
}

TEST(PropertyBag, RewritingANameKeepsItsPlaceAndTakesTheNewValue)
{
    PropertyBag bag;
    bag.writeProperty("A", 1);
    bag.writeProperty("B", 2);
    bag.writeProperty("a", 3);
    EXPECT_EQ(bag.names(), QStringList({"A", "B"}));
    EXPECT_EQ(bag.readProperty("A").toInt(), 3);
}

TEST(PropertyBag, ReadsMatchNamesWithoutRegardToCaseAndFallBackToTheDefault)
{
    PropertyBag bag;
    bag.writeProperty("Caption", QString("Hello"));
    EXPECT_EQ(bag.readProperty("CAPTION", QString("none")).toString(), "Hello");
    EXPECT_TRUE(bag.contains("caption"));
    EXPECT_FALSE(bag.contains("Color"));
    EXPECT_EQ(bag.readProperty("Color", 42).toInt(), 42);
    EXPECT_FALSE(bag.readProperty("Color").isValid());
}

TEST(PropertyBag, AStoredEmptyTextIsNotReplacedByTheDefault)
{
    PropertyBag bag;
    bag.writeProperty("TX", QString());
    EXPECT_EQ(bag.readProperty("TX", QString("Button")).toString(), QString());
}
