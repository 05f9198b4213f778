// The application object the library creates for a host that has none, kept to the end of the
// process.
#include "platform/ui/WindowApplication.h"

#include "platform/com/ComError.h"

#include <QApplication>

void ensureApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(existing))
            throw ComError::runtime(5, QStringLiteral("The host's application object cannot show windows"));
        return;
    }
    static int argc = 1;
    static char name[] = "pevrolog";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
