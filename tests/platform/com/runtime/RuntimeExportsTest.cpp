// libcomrt.so exports the runtime's functions and nothing else; a component library
// exports its four entry points and nothing else.
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The names a shared library exports (defined dynamic symbols), as nm lists them.
QSet<QString> exportsOf(const char* library)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", library});
    QSet<QString> exported;
    if (!nm.waitForFinished(30000) || nm.exitCode() != 0) {
        ADD_FAILURE() << "nm failed on " << library;
        return exported;
    }
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        // Version nodes ("A" entries) are not functions.
        if (fields.size() == 3 && fields[1] != "A")
            exported << fields[2];
    }
    return exported;
}

TEST(RuntimeExportsTest, ExportsExactlyTheRuntimeFunctions)
{
    const QSet<QString> expected = {
        "SysAllocString",        "SysAllocStringLen",     "SysFreeString",       "SysStringLen",
        "VariantInit",           "VariantClear",          "VariantCopy",         "VariantChangeType",
        "SafeArrayCreateVector", "SafeArrayDestroy",      "SafeArrayGetLBound",  "SafeArrayGetUBound",
        "SafeArrayAccessData",   "SafeArrayUnaccessData", "SafeArrayGetElement", "SafeArrayPutElement",
        "CLSIDFromProgID",       "StringFromGUID2",       "CLSIDFromString",     "CoCreateInstance",
        "GetErrorInfo",          "SetErrorInfo"};
    EXPECT_EQ(exportsOf(COMRT_LIBRARY), expected);
}

TEST(RuntimeExportsTest, AComponentLibraryExportsTheFourEntryPointsOnly)
{
    const QSet<QString> expected = {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"};
    EXPECT_EQ(exportsOf(COMTEST_COMPONENT), expected);
}

} // namespace
