/*
 * Keeps one process-wide receiver for background errors; reporting passes the message to it when
 * one is set and otherwise does nothing.
 */
#include "data/errors.h"

namespace {
std::function<void(const QString &)> &backgroundErrorHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}
} // namespace

void SetBackgroundErrorHandler(std::function<void(const QString &message)> handler)
{
    backgroundErrorHandler() = std::move(handler);
}

void ReportBackgroundError(const QString &message)
{
    if (backgroundErrorHandler())
        backgroundErrorHandler()(message);
}
