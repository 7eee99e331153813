#pragma once
// The designer's one three-way question: Yes, No or Cancel, captioned
// "询问" with the question icon. Tests replace it with a hook.
#include <QString>
#include <functional>

enum class YesNoCancel { Yes, No, Cancel };

YesNoCancel askYesNoCancel(const QString &text);

// Installs a hook in place of the box (an empty function restores the box).
// Without a hook, while a test's prompt responder is installed, the
// question goes to that responder as a Yes/No question.
void setYesNoCancelHook(std::function<YesNoCancel(const QString &text)> hook);
