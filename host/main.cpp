// pevrolog-host: registers the library, lists the registered classes, and runs the demo.
// Only the demo starts a graphical application; the other commands need no display.
#include "host/CommandLine.h"
#include "host/ComponentLibrary.h"
#include "host/Demo.h"
#include "host/RegisteredClasses.h"
#include "platform/com/PlatformMessageFilter.h"
#include "platform/com/RuntimeFolder.h"
#include "platform/com/runtime/ClassRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace {

// Register and unregister share this path. When no library is given on the command line, the
// default ComponentLibrary path is used. The outcome's text goes to stdout on success and to
// stderr on failure, and the exit status is 0 or 1.
int registration(const CommandLine& line)
{
    const QString library = line.libraryGiven() ? line.library() : ComponentLibrary::defaultPath();
    const ComponentLibrary::Outcome outcome = line.command() == CommandLine::Command::Register
                                                  ? ComponentLibrary::registerServer(library)
                                                  : ComponentLibrary::unregisterServer(library);
    QTextStream(outcome.done ? stdout : stderr) << outcome.text << "\n";
    return outcome.done ? 0 : 1;
}

int listClasses()
{
    const QString path = ClassRegistry::defaultPath();
    QTextStream out(stdout);
    RegisteredClasses classes;
    // Only a registry that cannot be read gives exit status 1. A missing file loads as empty, so
    // the check below tells it apart from an empty registry by looking for the file itself.
    if (!classes.load(path)) {
        QTextStream(stderr) << classes.errorString() << "\n";
        return 1;
    }
    if (!QFileInfo::exists(path)) {
        out << "there is no class registry yet: it would be " << path << ", made by the first pevrolog-host register\n";
        return 0;
    }
    if (classes.entries().isEmpty()) {
        out << "the class registry " << path << " is empty: no library is registered\n";
        return 0;
    }
    // The widest programmatic id sets the width of the first column, plus two spaces, so the class
    // ids line up.
    qsizetype width = 0;
    for (const RegisteredClasses::Entry& entry : classes.entries())
        width = std::max(width, entry.progId.size());
    out << "classes in " << path << ":\n";
    int missing = 0;
    for (const RegisteredClasses::Entry& entry : classes.entries()) {
        out << entry.progId.leftJustified(width + 2) << entry.clsid << "  ";
        if (entry.library.isEmpty()) {
            out << "(no library)\n";
        } else if (!QFileInfo(entry.library).isFile()) {
            out << entry.library << "  (missing: there is no such file)\n";
            ++missing;
        } else {
            out << entry.library << "\n";
        }
    }
    if (missing > 0)
        out << missing << (missing == 1 ? " class names" : " classes name")
            << " a library that is missing; pevrolog-host unregister LIBRARY removes them\n";
    return 0;
}

// Windows need a display. Without one, and without a platform chosen by the user, they are
// drawn on the offscreen platform rather than aborting the program.
void useOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runDemo(int argc, char** argv, const CommandLine& line)
{
    // The environment is set before the QApplication is constructed, because Qt picks its platform
    // plugin when the application is made.
    useOffscreenWithoutDisplay();
    RuntimeFolder::provide();
    PlatformMessageFilter::install();
    QApplication app(argc, argv);
    return Demo(line.outFolder()).run();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    // argv[0], the program itself, is left out. Arguments are decoded in the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    CommandLine line;
    if (!line.parse(arguments)) {
        QTextStream(stderr) << "pevrolog-host: " << line.error() << "\n"
                            << CommandLine::usageText() << "pevrolog-host --help explains each command.\n";
        // Exit status 2 means a command line that does not parse, distinct from the 1 of a command
        // that failed.
        return 2;
    }
    // The demo makes its own QApplication, so it is dispatched before the QCoreApplication below;
    // a Qt program has only one application object.
    if (line.command() == CommandLine::Command::Demo)
        return runDemo(argc, argv, line);
    const QCoreApplication app(argc, argv);
    switch (line.command()) {
    case CommandLine::Command::Help: QTextStream(stdout) << CommandLine::helpText(); return 0;
    case CommandLine::Command::Register:
    case CommandLine::Command::Unregister: return registration(line);
    case CommandLine::Command::Classes: return listClasses();
    // Demo was handled above. Listing it here keeps the switch covering every command, so status 2
    // below is reached only for a value outside the listed commands.
    case CommandLine::Command::Demo: break;
    }
    return 2;
}
