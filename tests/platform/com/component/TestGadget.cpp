// TestGadget's members and dispatch table.
#include "tests/platform/com/component/TestGadget.h"

#include "platform/com/ComError.h"

#include <stdexcept>

namespace {

bool extraAvailable = true;

bool isExtraAvailable()
{
    return extraAvailable;
}

} // namespace

DispatchTable& TestGadget::table()
{
    static DispatchTable table(u"ComTest.Gadget",
                               {
                                   disp::property("Caption", &TestGadget::Caption, &TestGadget::setCaption),
                                   disp::property("Count", &TestGadget::Count, &TestGadget::setCount),
                                   disp::method("AddItems", &TestGadget::AddItems, {1, false}),
                                   disp::method("Fail", &TestGadget::Fail),
                                   disp::property("Small", &TestGadget::Small, &TestGadget::setSmall),
                                   disp::property("Ratio", &TestGadget::Ratio, &TestGadget::setRatio),
                                   disp::property("Stamp", &TestGadget::Stamp, &TestGadget::setStamp),
                                   disp::property("Flag", &TestGadget::Flag, &TestGadget::setFlag),
                                   disp::method("Echo", &TestGadget::Echo),
                                   disp::method("SplitWords", &TestGadget::SplitWords),
                                   disp::method("ReverseBytes", &TestGadget::ReverseBytes),
                                   disp::get("Child", &TestGadget::Child),
                                   disp::putRef("Child", &TestGadget::setChild),
                                   disp::method("Forget", &TestGadget::Forget),
                                   disp::get("Extra", &TestGadget::Extra).when(isExtraAvailable),
                                   disp::get("Items", &TestGadget::Items),
                                   disp::method("Ping", &TestGadget::Ping),
                               });
    return table;
}

bool TestGadget::AddItems(const QString& strItem, int& nTotal, int nTimes, bool blnUpper)
{
    if (nTimes < 0)
        return false;
    for (int i = 0; i < nTimes; ++i)
        mCaption += blnUpper ? strItem.toUpper() : strItem;
    nTotal += int(mCaption.size());
    return true;
}

void TestGadget::Fail(int nNumber)
{
    if (nNumber == 0)
        throw std::out_of_range("a failure outside the library's error type");
    throw ComError(nNumber, QString(), QStringLiteral("Gadget failure %1").arg(nNumber));
}

int TestGadget::SplitWords(const QString& strText, QStringList& strItems)
{
    strItems = strText.split(u' ', Qt::SkipEmptyParts);
    return int(strItems.size());
}

void TestGadget::ReverseBytes(QByteArray& byteArr)
{
    std::reverse(byteArr.begin(), byteArr.end());
}

ComPtr<Collection> TestGadget::Items()
{
    if (!mItems)
        mItems = ComPtr<Collection>::make();
    return mItems;
}

void TestGadget::setExtraAvailable(bool available)
{
    extraAvailable = available;
}
