#pragma once
// Every handler body runs inside runAction: a silent stop shows nothing,
// conversion and database errors show their message in the error box, an
// open transaction is rolled back, and no exception reaches the event loop.
#include <functional>

// Returns true when the body ran to its end.
bool RunAction(const std::function<void()> &body);

// Stops the action silently.
[[noreturn]] void Abort();
