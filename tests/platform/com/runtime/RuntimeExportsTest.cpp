// libcomrt.so exports the runtime's functions and nothing else.
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(RuntimeExportsTest, ExportsExactlyTheRuntimeFunctions)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", COMRT_LIBRARY});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0);
    QSet<QString> exported;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        // Version nodes ("A" entries) are not functions.
        if (fields.size() == 3 && fields[1] != "A")
            exported << fields[2];
    }
    const QSet<QString> expected = {
        "SysAllocString", "SysAllocStringLen", "SysFreeString", "SysStringLen", "VariantInit", "VariantClear",
        "VariantCopy", "VariantChangeType", "SafeArrayCreateVector", "SafeArrayDestroy", "SafeArrayGetLBound",
        "SafeArrayGetUBound", "SafeArrayAccessData", "SafeArrayUnaccessData", "SafeArrayGetElement",
        "SafeArrayPutElement", "CLSIDFromProgID", "StringFromGUID2", "CLSIDFromString", "CoCreateInstance",
        "GetErrorInfo", "SetErrorInfo"};
    EXPECT_EQ(exported, expected);
}

} // namespace
