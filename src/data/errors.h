#pragma once
// The errors an action can end with. RunAction (services/action.h) shows
// AppError and its kinds in the error box and shows nothing for SilentAbort.
#include <QString>
#include <functional>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A statement failed, or the database could not be opened.
class DbError : public AppError {
public:
    using AppError::AppError;
};

// A typed number or date did not convert.
class ConvertError : public AppError {
public:
    using AppError::AppError;
};

// The action stops without a further message (a check already told the
// operator, or the operator answered No).
class SilentAbort {};

// An error the data layer meets outside any handler of the operator's (a
// grid's cell written back, the rest of a list read while the program waits)
// has no action to end: it is reported here, to the error box set at
// start-up; without a receiver it is dropped.
void SetBackgroundErrorHandler(std::function<void(const QString &message)> handler);
void ReportBackgroundError(const QString &message);
