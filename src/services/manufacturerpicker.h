#pragma once
// The manufacturer picker "厂家信息": the manufacturers found by a lookup
// (the caller's query); it searches only when "查询" is pressed, through the
// caller's search of the manufacturers.
#include "services/pickerdialog.h"

#include <functional>

class TFormdccj : public PickerDialog {
    Q_OBJECT
public:
    // Fills the query with the manufacturers whose name or code starts with
    // the typed text.
    using Find = std::function<void(Query &found, const QString &typed)>;
    TFormdccj(QWidget *owner, Query *found, Find find);

protected:
    void search(const QString &typed) override;

private:
    Find m_find;
};
