#pragma once
// The manufacturer picker "厂家信息": the manufacturers found by a lookup
// (the data module's qdccj); it searches only when "查询" is pressed.
#include "documents/pickerdialog.h"

class TFormdccj : public PickerDialog {
    Q_OBJECT
public:
    // Shows the given query (the data module's qdccj when none).
    explicit TFormdccj(QWidget *owner, Query *query = nullptr);

protected:
    void search(const QString &typed) override;
};
