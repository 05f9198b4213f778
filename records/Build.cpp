/*
 * Builds each variant's feature set by taking the next newer variant and switching off what it
 * lacks. The running set is a single function-local static, which build() reads and setBuild()
 * overwrites.
 */
#include "records/Build.h"

Build Build::v92()
{
    Build b;
    b.version = QStringLiteral("2.0.0.92");
    return b;
}

Build Build::v80()
{
    Build b = v92();
    b.version = QStringLiteral("2.0.0.80");
    b.hasKaoShiPath = false;
    b.hasNoteAnalysis = false;
    b.hasNoteKz = false;
    b.hasUnsavedNotePrompt = false;
    return b;
}

Build Build::v7()
{
    Build b = v80();
    b.version = QStringLiteral("2.0.0.7");
    b.hasSkinnedControls = false;
    b.hasKnowDot = false;
    b.hasTraceLog = false;
    b.hasPrint = false;
    b.hasPaperTitle = false;
    b.hasEssayType = false;
    b.hasClipboardChoices = false;
    b.hasStandardNoteQuestionLook = false;
    b.localeStartDate = true;
    b.globalClasses = false;
    return b;
}

namespace {
Build& current()
{
    static Build features = Build::v92();
    return features;
}
} // namespace

const Build& build()
{
    return current();
}

void setBuild(const Build& features)
{
    current() = features;
}
