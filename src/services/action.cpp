/*
 * Runs a handler body, catching SilentAbort, AppError and std::exception. Each of these rolls back
 * any open transaction, and the last two also show their message.
 */
#include "services/action.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "services/prompt.h"

namespace {
// A null DemoDM skips the rollback.
void rollback()
{
    if (DemoDM)
        DemoDM->democnn.rollbackIfOpen();
}
} // namespace

void Abort()
{
    throw SilentAbort();
}

bool RunAction(const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const SilentAbort &) {
        rollback();
    } catch (const AppError &e) {
        rollback();
        ShowError(e.message());
    } catch (const std::exception &e) {
        rollback();
        ShowError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
