// Parsing and the help text of pevrolog-host.
#include "host/CommandLine.h"

namespace {

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

bool CommandLine::parse(const QStringList& arguments)
{
    const auto refuse = [this](const QString& error) {
        mError = error;
        return false;
    };
    const auto oneTooMany = [&](const QString& command, const QString& takes, const QString& extra) {
        return refuse(QStringLiteral("%1 takes %2; %3 is one too many").arg(quoted(command), takes, quoted(extra)));
    };
    if (arguments.isEmpty())
        return refuse(QStringLiteral("no command was given"));
    const QString& name = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (name == u"help" || name == u"--help" || name == u"-h") {
        mCommand = Command::Help;
        return rest.isEmpty() || oneTooMany(name, QStringLiteral("no arguments"), rest.first());
    }
    if (name == u"register" || name == u"unregister") {
        mCommand = name == u"register" ? Command::Register : Command::Unregister;
        mLibraryGiven = !rest.isEmpty();
        mLibrary = mLibraryGiven ? rest.first() : QString();
        return rest.size() <= 1 || oneTooMany(name, QStringLiteral("at most one library"), rest.at(1));
    }
    if (name == u"classes") {
        mCommand = Command::Classes;
        return rest.isEmpty() || oneTooMany(name, QStringLiteral("no arguments"), rest.first());
    }
    if (name == u"demo") {
        mCommand = Command::Demo;
        if (rest.isEmpty())
            return true;
        if (rest.first() != u"--out")
            return refuse(
                QStringLiteral("%1 is no option of \"demo\", which takes only --out FOLDER").arg(quoted(rest.first())));
        if (rest.size() == 1)
            return refuse(QStringLiteral("\"--out\" needs the demo's folder after it"));
        if (rest.at(1).isEmpty())
            return refuse(QStringLiteral("the folder after \"--out\" is an empty text"));
        if (rest.size() > 2)
            return oneTooMany(name, QStringLiteral("only --out FOLDER"), rest.at(2));
        mOutFolder = rest.at(1);
        return true;
    }
    return refuse(QStringLiteral("%1 is no command").arg(quoted(name)));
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
