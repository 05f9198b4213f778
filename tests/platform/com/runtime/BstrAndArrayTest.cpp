// BSTR layout, SAFEARRAY bounds and elements, and the variant life cycle (copy, clear).
#include "platform/com/runtime/Com.h"

#include <QString>
#include <cstring>
#include <gtest/gtest.h>

namespace {

std::uint32_t lengthPrefix(BSTR s)
{
    std::uint32_t bytes;
    std::memcpy(&bytes, reinterpret_cast<const char*>(s) - 4, sizeof bytes);
    return bytes;
}

TEST(BstrTest, TextIsPrefixedByItsByteLengthAndEndsInNul)
{
    BSTR s = SysAllocString(u"汉字ab");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 4u);
    EXPECT_EQ(lengthPrefix(s), 8u);
    EXPECT_EQ(s[4], 0);
    SysFreeString(s);

    // A given length keeps embedded NULs; no text gives zeros of that length.
    const char16_t withNul[] = {u'a', 0, u'b'};
    s = SysAllocStringLen(withNul, 3);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(s[2], u'b');
    EXPECT_EQ(s[3], 0);
    SysFreeString(s);
    s = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(SysStringLen(s), 2u);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 0);
    SysFreeString(s);

    s = SysAllocString(u"");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 0u);
    SysFreeString(s);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    EXPECT_EQ(SysAllocStringLen(u"x", 0x7FFFFFFF), nullptr);
}

struct Bounds
{
    LONG lower;
    ULONG count;
    LONG expectedUpper;
};

TEST(SafeArrayTest, VectorsReportTheirBounds)
{
    const Bounds cases[] = {{0, 3, 2}, {1, 3, 3}, {-2, 2, -1}, {5, 0, 4}, {0, 1, 0}};
    for (const Bounds& c : cases) {
        SAFEARRAY* array = SafeArrayCreateVector(VT_I4, c.lower, c.count);
        ASSERT_NE(array, nullptr);
        LONG lower = 99, upper = 99;
        EXPECT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
        EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
        EXPECT_EQ(lower, c.lower) << c.lower << "/" << c.count;
        EXPECT_EQ(upper, c.expectedUpper) << c.lower << "/" << c.count;
        EXPECT_EQ(array->cDims, 1);
        EXPECT_EQ(array->cbElements, 4u);
        EXPECT_EQ(SafeArrayGetLBound(array, 2, &lower), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayGetUBound(array, 0, &upper), DISP_E_BADINDEX);
        SafeArrayDestroy(array);
    }
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_NULL, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_I4, 0x7FFFFFFF, 2), nullptr);
    LONG bound;
    EXPECT_EQ(SafeArrayGetLBound(nullptr, 1, &bound), E_INVALIDARG);
    EXPECT_EQ(SafeArrayGetUBound(nullptr, 1, &bound), E_INVALIDARG);
}

TEST(SafeArrayTest, ElementsAreCopiedInAndOutWithinBounds)
{
    SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 1, 2);
    BSTR word = SysAllocString(u"word");
    LONG index = 2;
    ASSERT_EQ(SafeArrayPutElement(texts, &index, word), S_OK);
    // The array holds its own copy.
    word[0] = u'W';
    BSTR out = nullptr;
    ASSERT_EQ(SafeArrayGetElement(texts, &index, &out), S_OK);
    EXPECT_EQ(QString::fromUtf16(out), "word");
    EXPECT_NE(out, word);
    SysFreeString(out);
    SysFreeString(word);
    index = 1;
    ASSERT_EQ(SafeArrayGetElement(texts, &index, &out), S_OK);
    EXPECT_EQ(out, nullptr);

    for (LONG outside : {0, 3, -1}) {
        EXPECT_EQ(SafeArrayGetElement(texts, &outside, &out), DISP_E_BADINDEX) << outside;
        EXPECT_EQ(SafeArrayPutElement(texts, &outside, nullptr), DISP_E_BADINDEX) << outside;
    }
    EXPECT_EQ(SafeArrayGetElement(texts, nullptr, &out), E_INVALIDARG);
    EXPECT_EQ(SafeArrayGetElement(nullptr, &index, &out), E_INVALIDARG);
    EXPECT_EQ(SafeArrayDestroy(texts), S_OK);

    SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(u"inside");
    index = 0;
    ASSERT_EQ(SafeArrayPutElement(variants, &index, &v), S_OK);
    VariantClear(&v);
    ASSERT_EQ(SafeArrayGetElement(variants, &index, &v), S_OK);
    EXPECT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(QString::fromUtf16(v.bstrVal), "inside");
    VariantClear(&v);
    SafeArrayDestroy(variants);
}

TEST(SafeArrayTest, LockedArraysCannotBeDestroyed)
{
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 4);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(bytes, &data), S_OK);
    EXPECT_EQ(data, bytes->pvData);
    EXPECT_EQ(bytes->cLocks, 1u);
    EXPECT_EQ(SafeArrayDestroy(bytes), DISP_E_ARRAYISLOCKED);
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = VT_ARRAY | VT_UI1;
    holder.parray = bytes;
    EXPECT_EQ(VariantClear(&holder), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(holder.vt, VT_ARRAY | VT_UI1);
    ASSERT_EQ(SafeArrayUnaccessData(bytes), S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(bytes), E_UNEXPECTED);
    EXPECT_EQ(VariantClear(&holder), S_OK);
    EXPECT_EQ(holder.vt, VT_EMPTY);
    EXPECT_EQ(SafeArrayAccessData(nullptr, &data), E_INVALIDARG);
}

// Counts its references, to see copies add one and clears drop one.
struct Counted : IUnknown
{
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID, void** p) override
    {
        *p = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
};

TEST(VariantTest, CopiesAreDeepAndClearsFreeWhatIsOwned)
{
    VARIANT text, copy;
    VariantInit(&text);
    VariantInit(&copy);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"abc");
    ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(QString::fromUtf16(copy.bstrVal), "abc");

    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 1);
    LONG zero = 0;
    SafeArrayPutElement(array, &zero, text.bstrVal);
    VARIANT arrayVariant;
    VariantInit(&arrayVariant);
    arrayVariant.vt = VT_ARRAY | VT_BSTR;
    arrayVariant.parray = array;
    ASSERT_EQ(VariantCopy(&copy, &arrayVariant), S_OK);
    EXPECT_NE(copy.parray, array);
    BSTR element = nullptr;
    SafeArrayGetElement(copy.parray, &zero, &element);
    EXPECT_EQ(QString::fromUtf16(element), "abc");
    SysFreeString(element);
    VariantClear(&arrayVariant);
    VariantClear(&copy);
    VariantClear(&text);

    Counted counted;
    VARIANT object;
    VariantInit(&object);
    object.vt = VT_UNKNOWN;
    object.punkVal = &counted;
    ASSERT_EQ(VariantCopy(&copy, &object), S_OK);
    EXPECT_EQ(counted.refs, 2u);
    VariantClear(&copy);
    EXPECT_EQ(counted.refs, 1u);

    // A by-reference variant owns nothing: clearing it leaves the target alone.
    BSTR target = SysAllocString(u"kept");
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_BSTR;
    ref.pbstrVal = &target;
    EXPECT_EQ(VariantClear(&ref), S_OK);
    EXPECT_EQ(QString::fromUtf16(target), "kept");
    SysFreeString(target);

    VARIANT bad;
    VariantInit(&bad);
    bad.vt = 0x7FF;
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantCopy(&copy, &bad), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
    EXPECT_EQ(VariantCopy(nullptr, &text), E_INVALIDARG);
}

} // namespace
