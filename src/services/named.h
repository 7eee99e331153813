#pragma once
// Gives a widget its control name (the name tests find it by) and returns it,
// so a control is made and named in one expression.
#include <QString>

template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
