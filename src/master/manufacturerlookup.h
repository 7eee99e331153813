#pragma once
// The hidden manufacturer lookup of the stock page: the box Edit43 and the
// button BitBtn42 "选择". A prefix of a name or code found once is taken at
// once; several open the manufacturer picker, which the main window provides.
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class Query;

class ManufacturerLookup : public QWidget {
    Q_OBJECT
public:
    explicit ManufacturerLookup(QWidget *parent = nullptr);

    // Shows the found rows (the data module's qdccj) modally; true when the
    // operator chose one, which is then the query's current row.
    using Picker = std::function<bool(QWidget *owner, Query &found)>;
    void setPicker(Picker picker) { m_picker = std::move(picker); }

    QLineEdit *Edit43;
    QPushButton *BitBtn42; // "选择"

    void BitBtn42Click();

private:
    Picker m_picker;
};
