// The library's one error type: the number, source and description of the runtime's error
// object (Err). The dispatch boundary turns it into an HRESULT with error info.
#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

class ComError : public std::exception
{
public:
    // `number` is what the runtime reports as the error number: a runtime or
    // database error number (5, 3021, ...) or a full HRESULT such as 0x80040001.
    ComError(std::int32_t number, QString source, QString description);

    // Runtime error n (5, 6, 9, 13, 91, ...) with the runtime's own description unless one is given.
    static ComError runtime(int n, const QString& description = {}, const QString& source = {});

    // The error `body` raises, whatever its type, as the library's one error type (an error
    // that carries no number has the platform's unspecified failure); nothing when `body`
    // runs to its end.
    static std::optional<ComError> raisedBy(const std::function<void()>& body);

    std::int32_t number() const { return mNumber; }
    const QString& source() const { return mSource; }
    const QString& description() const { return mDescription; }
    // The HRESULT a host sees: 0x800A0000 + n for runtime and database numbers, else the number itself.
    std::int32_t hresult() const;

    const char* what() const noexcept override { return mWhat.constData(); }

private:
    std::int32_t mNumber;
    QString mSource;
    QString mDescription;
    QByteArray mWhat;
};
