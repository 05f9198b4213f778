// TestGadget: a test-only public class with one member of each shape the dispatch layer
// serves: properties of every value type, a method with optional and by-reference
// arguments, array arguments, object properties (one a Collection), a member that raises
// an error, one that exists only while a switch is on, and one event.
#pragma once

#include "platform/com/Collection.h"
#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/DispatchObject.h"

#include <QDateTime>
#include <QStringList>

class TestGadget : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    QString Caption() const { return mCaption; }
    void setCaption(const QString& strCaption) { mCaption = strCaption; }
    int Count() const { return mCount; }
    void setCount(int nCount) { mCount = nCount; }
    // Appends strItem nTimes to the caption; adds the new length to nTotal.
    bool AddItems(const QString& strItem, int& nTotal, int nTimes, bool blnUpper);
    // Raises error nNumber (0: a standard library exception instead).
    void Fail(int nNumber);
    qint16 Small() const { return mSmall; }
    void setSmall(qint16 nSmall) { mSmall = nSmall; }
    float Ratio() const { return mRatio; }
    void setRatio(float sngRatio) { mRatio = sngRatio; }
    QDateTime Stamp() const { return mStamp; }
    void setStamp(const QDateTime& dStamp) { mStamp = dStamp; }
    bool Flag() const { return mFlag; }
    void setFlag(bool blnFlag) { mFlag = blnFlag; }
    QVariant Echo(const QVariant& value) const { return value; }
    // Splits strText at blanks into strItems (counted from 0); returns the count.
    int SplitWords(const QString& strText, QStringList& strItems);
    // Reverses the bytes of the caller's array.
    void ReverseBytes(QByteArray& byteArr);
    ComPtr<TestGadget> Child() const { return mChild; }
    void setChild(const ComPtr<TestGadget>& child) { mChild = child; }
    // Takes any object and clears the caller's reference, as closing helpers do.
    void Forget(DispatchPtr& objThing) { objThing = nullptr; }
    QString Extra() const { return QStringLiteral("extra"); }
    ComPtr<Collection> Items();
    // Raises the event Pinged (id 1) with nValue and strText.
    void Ping(int nValue, const QString& strText) { mEvents.fire(1, {nValue, strText}); }

    // Switches the member Extra on and off.
    static void setExtraAvailable(bool available);

protected:
    void* queryMoreInterfaces(REFIID riid) override { return mEvents.query(riid); }

private:
    ConnectionPointContainer mEvents{*this};
    ComPtr<Collection> mItems;
    QString mCaption;
    int mCount = 0;
    qint16 mSmall = 0;
    float mRatio = 0;
    QDateTime mStamp;
    bool mFlag = false;
    ComPtr<TestGadget> mChild;
};
