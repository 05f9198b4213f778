// Object creation by programmatic id (CLSIDFromProgID, then CoCreateInstance of the built
// library) with 100 and with 20,000 other classes in the class registry, and reading the
// registry file at 2,000 and at 20,000 classes. Creation should not depend on the size of the
// registry (ratio limit 3); reading it should grow in proportion (ten times the classes:
// about 10, where reading in time that grows with the square gives 100; limit 30, as caches
// and the allocator slow the larger reading somewhat). Prints both ratios; fails when either
// is above its limit.
// Run: build-*/bench/bench_com_registry_creation [--benchmark_* options]
#include "bench/BenchRatio.h"
#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/Com.h"
#include "platform/com/runtime/ComPtr.h"

#include <QCoreApplication>
#include <QFile>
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
    const QString folder = configs->filePath(QString::number(others));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    if (QFile::exists(ClassRegistry::defaultPath()))
        return true;
    return SUCCEEDED(registerServer()) && ClassRegistry::update([&](ClassRegistry& registry) {
        for (int i = 0; i < others; ++i) {
            const QString clsid = QStringLiteral("{BE0C%1-0000-0000-0000-000000000000}").arg(i, 4, 16, QLatin1Char('0'));
            if (!registry.setValue(QStringLiteral("CLSID/%1/InprocServer32").arg(clsid), QStringLiteral("/nowhere.so")))
                return false;
        }
        return true;
    });
}

void create(benchmark::State& state, int others)
{
    if (!registerClasses(others)) {
        state.SkipWithError("cannot write the class registry");
        return;
    }
    // The registry is read on the first creation after a change; it is the ones after that
    // whose time must not depend on its size.
    CLSID clsid;
    CLSIDFromProgID(u"Pevrolog.Utilities", &clsid);
    for (auto _ : state) {
        ComPtr<IDispatch> object;
        if (FAILED(CLSIDFromProgID(u"Pevrolog.Utilities", &clsid))
            || FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                       reinterpret_cast<void**>(object.put())))) {
            state.SkipWithError("cannot create Pevrolog.Utilities");
            return;
        }
    }
}

void load(benchmark::State& state, int others)
{
    if (!registerClasses(others)) {
        state.SkipWithError("cannot write the class registry");
        return;
    }
    for (auto _ : state) {
        ClassRegistry registry;
        if (!registry.load()) {
            state.SkipWithError("cannot read the class registry");
            return;
        }
        benchmark::DoNotOptimize(registry.contains(QStringLiteral("ProgID/Pevrolog.Utilities/CLSID")));
    }
}

void createAmong100(benchmark::State& state)
{
    create(state, 100);
}
void createAmong20000(benchmark::State& state)
{
    create(state, 20'000);
}
void load2000(benchmark::State& state)
{
    load(state, 2'000);
}
void load20000(benchmark::State& state)
{
    load(state, 20'000);
}

// Reading first: after thousands of objects made and released, the allocator's state alone
// slows a reading of 20,000 classes several times over.
BENCHMARK(load2000)->Unit(benchmark::kMillisecond);
BENCHMARK(load20000)->Unit(benchmark::kMillisecond);
BENCHMARK(createAmong100)->Unit(benchmark::kMicrosecond);
BENCHMARK(createAmong20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    configs = &folder;
    // The library as built beside this program.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/92/libpevrolog92.so");
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    registerServer = library ? reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
    if (!registerServer) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int creation = reporter.reportRatio("createAmong20000", "createAmong100",
                                              "creation among 20,000 classes / among 100", 3.0);
    const int reading = reporter.reportRatio("load20000", "load2000", "reading 20,000 classes / 2,000", 30.0);
    return creation | reading;
}
