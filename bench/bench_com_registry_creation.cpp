// Object creation by programmatic id (CLSIDFromProgID, then CoCreateInstance of the built
// library) with 100 and with 20,000 other classes in the class registry, and reading the
// registry file at 2,000 and at 20,000 classes. Creation should not depend on the size of the
// registry (ratio limit 3); reading it should grow in proportion (ten times the classes:
// about 10, where reading in time that grows with the square gives 100; limit 30, as caches
// and the allocator slow the larger reading somewhat). Prints both ratios; fails when either
// is above its limit. The two sizes of each pair run interleaved; each switch of registry is
// read before the timed creations, which are the ones that must not depend on its size.
// Run: build-*/bench/bench_com_registry_creation [--benchmark_* options]
#include "bench/InterleavedRatio.h"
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

bool createOnce()
{
    CLSID clsid;
    ComPtr<IDispatch> object;
    return SUCCEEDED(CLSIDFromProgID(u"Pevrolog.Utilities", &clsid))
           && SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                         reinterpret_cast<void**>(object.put())));
}

bool loadOnce()
{
    ClassRegistry registry;
    if (!registry.load())
        return false;
    benchmark::DoNotOptimize(registry.contains(QStringLiteral("ProgID/Pevrolog.Utilities/CLSID")));
    return true;
}

// Switches to the registry of `others` classes and creates once, so the registry is read
// before the creations whose time must not depend on its size.
void switchRegistry(int others)
{
    registerClasses(others);
    createOnce();
}

void createMany()
{
    for (int i = 0; i < 200; ++i)
        createOnce();
}

void create(benchmark::State& state, int others)
{
    if (!registerClasses(others)) {
        state.SkipWithError("cannot write the class registry");
        return;
    }
    createOnce();
    for (auto _ : state) {
        if (!createOnce()) {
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
        if (!loadOnce()) {
            state.SkipWithError("cannot read the class registry");
            return;
        }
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
    benchmark::ConsoleReporter reporter(consoleOptions());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    InterleavedRatio reading([] { registerClasses(20'000); }, [] { loadOnce(); }, [] { registerClasses(2'000); },
                             [] { loadOnce(); });
    reading.run(7);
    InterleavedRatio creation([] { switchRegistry(20'000); }, createMany, [] { switchRegistry(100); }, createMany);
    creation.run(9);
    return creation.report("creation among 20,000 classes / among 100", 3.0, 1.0)
           | reading.report("reading 20,000 classes / 2,000", 30.0, 10.0);
}
