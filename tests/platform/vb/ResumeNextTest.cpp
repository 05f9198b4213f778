// The "go on with the next step" helper for a step with a result: the step's result when it
// runs to its end, the caller's fallback whatever it raises.
#include "platform/vb/ResumeNext.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

TEST(ResumeNextOr, GivesTheStepsResultOrTheFallbackWhateverItRaises)
{
    struct Case
    {
        const char* name;
        std::function<QString()> step;
        QString expected;
    };
    const Case cases[] = {
        {"runs to its end", [] { return QStringLiteral("replaced"); }, QStringLiteral("replaced")},
        {"standard exception", []() -> QString { throw std::runtime_error("bad text"); }, QStringLiteral("as it came")},
        {"out of memory", []() -> QString { throw std::bad_alloc(); }, QStringLiteral("as it came")},
        {"anything else", []() -> QString { throw 42; }, QStringLiteral("as it came")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resumeNextOr(QStringLiteral("as it came"), c.step), c.expected);
    }
}
