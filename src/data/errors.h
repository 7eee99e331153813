#pragma once
// The errors an action can end with. RunAction (services/action.h) shows
// AppError and its kinds in the error box and shows nothing for SilentAbort.
#include <QString>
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
