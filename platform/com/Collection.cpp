// Collection: items by position or by key.
#include "platform/com/Collection.h"

#include "platform/com/ComError.h"

namespace {

bool isNull(const QVariant& value)
{
    return value.typeId() == QMetaType::Nullptr;
}

} // namespace

DispatchTable& Collection::table()
{
    static DispatchTable table(u"Collection", {
                                                  disp::method("Item", &Collection::Item).withId(DISPID_VALUE),
                                                  disp::method("Add", &Collection::Add, {QVariant()}),
                                                  disp::get("Count", &Collection::Count),
                                                  disp::method("Remove", &Collection::Remove),
                                              });
    return table;
}

QVariant Collection::Item(const QVariant& index) const
{
    return mItems[positionOf(index)].item;
}

void Collection::Add(const QVariant& item, const QVariant& key)
{
    if (isNull(key))
        throw ComError::runtime(94);
    QString text;
    if (key.isValid()) {
        ScopedVariant keyVariant, keyText;
        if (FAILED(toComVariant(key, keyVariant.get()))
            || FAILED(changeVariantType(*keyVariant, VT_BSTR, *keyText.get())))
            throw ComError::runtime(13);
        text = fromBstr(keyText->bstrVal);
        for (const Entry& entry : mItems)
            if (!entry.key.isNull() && entry.key.compare(text, Qt::CaseInsensitive) == 0)
                throw ComError::runtime(457);
        if (text.isNull())
            text = QLatin1String("");
    }
    mItems.append({item, text});
}

void Collection::Remove(const QVariant& index)
{
    mItems.removeAt(positionOf(index));
}

qsizetype Collection::positionOf(const QVariant& index) const
{
    if (isNull(index))
        throw ComError::runtime(94);
    if (index.typeId() == QMetaType::QString) {
        const QString key = index.toString();
        for (qsizetype i = 0; i < mItems.size(); ++i)
            if (!mItems[i].key.isNull() && mItems[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        throw ComError::runtime(5);
    }
    ScopedVariant given, position;
    if (FAILED(toComVariant(index, given.get())))
        throw ComError::runtime(13);
    const HRESULT hr = changeVariantType(*given, VT_I4, *position.get());
    if (hr == DISP_E_OVERFLOW)
        throw ComError::runtime(9);
    if (FAILED(hr))
        throw ComError::runtime(13);
    if (position->lVal < 1 || position->lVal > mItems.size())
        throw ComError::runtime(9);
    return position->lVal - 1;
}
