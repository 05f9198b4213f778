// Parsing and the help text of pevrolog-host.
#include "host/CommandLine.h"

bool CommandLine::parse(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString& name = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (name == u"help" || name == u"--help" || name == u"-h") {
        mCommand = Command::Help;
        return rest.isEmpty();
    }
    if (name == u"register" || name == u"unregister") {
        mCommand = name == u"register" ? Command::Register : Command::Unregister;
        mLibraryGiven = !rest.isEmpty();
        mLibrary = mLibraryGiven ? rest.first() : QString();
        return rest.size() <= 1;
    }
    if (name == u"classes") {
        mCommand = Command::Classes;
        return rest.isEmpty();
    }
    if (name == u"demo") {
        mCommand = Command::Demo;
        if (rest.isEmpty())
            return true;
        if (rest.size() != 2 || rest.first() != u"--out" || rest.last().isEmpty())
            return false;
        mOutFolder = rest.last();
        return true;
    }
    return false;
}

QString CommandLine::usageText()
{
    return QStringLiteral("usage: pevrolog-host register [LIBRARY] | unregister [LIBRARY] | classes"
                          " | demo [--out FOLDER] | help\n");
}

QString CommandLine::helpText()
{
    return QStringLiteral(
        "pevrolog-host: a small host application for the Pevrolog component library.\n"
        "\n"
        "  register [LIBRARY]    record the library's classes in your class registry\n"
        "                        (LIBRARY defaults to ../lib/92/libpevrolog92.so beside this program)\n"
        "  unregister [LIBRARY]  remove the library's classes from your class registry\n"
        "  classes               list the registered classes: programmatic id, class id, library\n"
        "  demo [--out FOLDER]   build the sample databases in FOLDER (default ./pevrolog-demo),\n"
        "                        register copies of the libraries in FOLDER/lib (their logs go there)\n"
        "                        and drive the classes and windows as a host does; with a display the\n"
        "                        windows are yours to use, without one the host drives them and saves\n"
        "                        each as FOLDER/windows/NAME.png\n"
        "  help, --help, -h      show this text\n"
        "\n"
        "The class registry is $XDG_CONFIG_HOME/com/classes.ini (~/.config/com/classes.ini);\n"
        "the demo keeps its own inside FOLDER/config. Exit status: 0 done, 1 failed, 2 bad arguments.\n");
}
