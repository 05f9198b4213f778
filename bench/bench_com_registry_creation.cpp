// Object creation by programmatic id (CLSIDFromProgID, then CoCreateInstance of the built
// library) with 100 and with 20,000 other classes in the class registry (each size a registry
// file of its own), and reading the registry file at 1,000 and at 10,000 classes. Creation
// should not depend on the size of the registry (ratio limit 3); reading it should grow in
// proportion (ten times the classes: about 10, where reading in time that grows with the
// square gives 100; limit 20).
// Both read the registry file, so the ratios are of wall time, processor time beside. Prints both
// ratios; fails when either is above its limit.
// Run: build/bench/bench_com_registry_creation [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/Com.h"
#include "platform/com/runtime/ComPtr.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <dlfcn.h>

namespace {

QTemporaryDir* configs = nullptr;
HRESULT (*registerServer)() = nullptr;

// A registry of its own for each size: the library's classes and `others` classes of nobody's.
bool registerClasses(int others)
{
    static QSet<int> registered;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configs->filePath(QString::number(others))));
    if (registered.contains(others))
        return true;
    registered.insert(others);
    return SUCCEEDED(registerServer()) && ClassRegistry::update([&](ClassRegistry& registry) {
               for (int i = 0; i < others; ++i) {
                   const QString clsid
                       = QStringLiteral("{BE0C%1-0000-0000-0000-000000000000}").arg(i, 4, 16, QLatin1Char('0'));
                   if (!registry.setValue(QStringLiteral("CLSID/%1/InprocServer32").arg(clsid),
                                          QStringLiteral("/nowhere.so")))
                       return false;
               }
               return true;
           });
}

// Makes one object by programmatic id in the registry of `others` classes; false on failure.
bool createAmong(int others)
{
    if (!registerClasses(others))
        return false;
    CLSID clsid;
    ComPtr<IDispatch> object;
    return SUCCEEDED(CLSIDFromProgID(u"Pevrolog.Utilities", &clsid))
           && SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                         reinterpret_cast<void**>(object.put())));
}

// Reads the registry of `others` classes; false on failure.
bool loadAmong(int others)
{
    if (!registerClasses(others))
        return false;
    ClassRegistry registry;
    return registry.load() && registry.contains(QStringLiteral("ProgID/Pevrolog.Utilities/CLSID"));
}

// Many creations in a row, as a host making its objects does: one is too short to time alone.
constexpr int CreationsPerRun = 200;

void createMany(int others)
{
    for (int i = 0; i < CreationsPerRun; ++i)
        createAmong(others);
}

void creating(benchmark::State& state)
{
    const int others = int(state.range(0));
    // The registry is read on the first creation after a change; it is the ones after that
    // whose time must not depend on its size.
    createAmong(others);
    for (auto _ : state) {
        if (!createAmong(others)) {
            state.SkipWithError("cannot create Pevrolog.Utilities");
            return;
        }
    }
}

void loading(benchmark::State& state)
{
    for (auto _ : state) {
        if (!loadAmong(int(state.range(0)))) {
            state.SkipWithError("cannot read the class registry");
            return;
        }
    }
}

BENCHMARK(loading)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(creating)->Arg(100)->Arg(20'000)->Unit(benchmark::kMicrosecond);

int runBenchmarks()
{
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

int compareReading()
{
    InterleavedRatio reading([] { loadAmong(10'000); }, [] { loadAmong(1'000); }, InterleavedRatio::Clock::Wall);
    reading.run(9);
    return reading.report("reading 10,000 classes / 1,000", 20.0, 10.0);
}

int compareCreation()
{
    InterleavedRatio creation([] { createMany(20'000); }, [] { createMany(100); }, InterleavedRatio::Clock::Wall);
    creation.run(15);
    return creation.report("creation among 20,000 classes / among 100", 3.0, 1.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    configs = &folder;
    // The library of this program's own build.
    const QString path = QStringLiteral(PEVROLOG92_LIBRARY);
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    registerServer = library ? reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
    if (!registerServer) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    // Each part in a process of its own, started from this one before any object was made: after
    // thousands of objects made and released, the allocator's state alone slows a large reading
    // several times over, and a ratio must not depend on what ran before it.
    runApart(runBenchmarks);
    return runApart(compareReading) | runApart(compareCreation);
}
