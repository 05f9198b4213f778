#include "platform/com/ComError.h"

#include <new>

namespace {

QString runtimeDescription(int n)
{
    switch (n) {
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 94: return QStringLiteral("Invalid use of Null");
    case 424: return QStringLiteral("Object required");
    case 429: return QStringLiteral("ActiveX component can't create object");
    case 438: return QStringLiteral("Object doesn't support this property or method");
    case 449: return QStringLiteral("Argument not optional");
    case 450: return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case 457: return QStringLiteral("This key is already associated with an element of this collection");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace

ComError::ComError(std::int32_t number, QString source, QString description)
    : mNumber(number), mSource(std::move(source)), mDescription(std::move(description)), mWhat(mDescription.toUtf8())
{}

ComError ComError::runtime(int n, const QString& description, const QString& source)
{
    return ComError(n, source, description.isEmpty() ? runtimeDescription(n) : description);
}

std::optional<ComError> ComError::raisedBy(const std::function<void()>& body)
{
    constexpr std::int32_t unspecifiedFailure = std::int32_t(0x80004005u);
    try {
        body();
        return std::nullopt;
    } catch (const ComError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return runtime(7);
    } catch (const std::exception& error) {
        return ComError(unspecifiedFailure, QString(), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return ComError(unspecifiedFailure, QString(), QStringLiteral("Unspecified error"));
    }
}

std::int32_t ComError::hresult() const
{
    if (mNumber > 0 && mNumber <= 0xFFFF)
        return static_cast<std::int32_t>(0x800A0000u + static_cast<std::uint32_t>(mNumber));
    return mNumber;
}
