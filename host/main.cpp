// pevrolog-host: registers the library, lists its classes, and runs the demo.
//   pevrolog-host register [LIBRARY]    pevrolog-host unregister [LIBRARY]
//   pevrolog-host classes               pevrolog-host demo [--out FOLDER]
#include "host/ComponentLibrary.h"
#include "host/Demo.h"
#include "platform/com/runtime/ClassRegistry.h"

#include <QApplication>
#include <QTextStream>

namespace {

int usage()
{
    QTextStream(stderr) << "usage: pevrolog-host register [LIBRARY] | unregister [LIBRARY] | classes"
                           " | demo [--out FOLDER]\n";
    return 2;
}

int registration(const QStringList& args, bool install)
{
    const QString path = args.size() > 2 ? args.at(2) : ComponentLibrary::defaultPath();
    QString message;
    const bool done = install ? ComponentLibrary::registerServer(path, message)
                              : ComponentLibrary::unregisterServer(path, message);
    QTextStream(done ? stdout : stderr) << (install ? "registered " : "unregistered ") << message << "\n";
    return done ? 0 : 1;
}

int listClasses()
{
    ClassRegistry registry;
    if (!registry.load()) {
        QTextStream(stderr) << "cannot read " << ClassRegistry::defaultPath() << "\n";
        return 1;
    }
    QTextStream out(stdout);
    for (const QString& progId : registry.childNames(QStringLiteral("ProgID")))
        out << progId << "  " << registry.value(QStringLiteral("ProgID/%1/CLSID").arg(progId)) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return usage();
    const QString command = args.at(1);
    if (command == QLatin1String("register"))
        return registration(args, true);
    if (command == QLatin1String("unregister"))
        return registration(args, false);
    if (command == QLatin1String("classes"))
        return listClasses();
    if (command == QLatin1String("demo"))
        return Demo(args.mid(2)).run();
    return usage();
}
