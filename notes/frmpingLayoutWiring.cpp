// The analysis window's controls on their panes.
#include "notes/frmpingLayoutWiring.h"

#include "notes/frmpingControls.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TwipsFormWatcher.h"

frmpingLayoutWiring::frmpingLayoutWiring(QWidget* window, const frmpingControls& c) : QObject(window)
{
    mLayout.PicOut.attach(c.PicOut);
    mLayout.RtfAnalysis.attach(c.RtfAnalysis);
    auto* watcher = new TwipsFormWatcher(window, window, &mLayout.Form);
    watcher->setParent(this);
}
