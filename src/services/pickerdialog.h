#pragma once
// The common frame of the picker dialogs (parties, goods, manufacturers):
// a top group with "确定" (result 6), "取消" (result 7), the search box and
// "查询", and below it the grid on the caller's query. The chosen row is the
// query's current row when the dialog closes with 6.
//
// Controls (member — what it holds):
//   BitBtn1   确定: the current row is the choice (result 6)
//   BitBtn2   取消 (result 7)
//   Edit1     the search text, Label1 its caption
//   BitBtn3   查询: searches with Edit1
//   DBGrid1   the found rows (the caller's query)
//   GroupBox1 the top group;  Label2 its hint
#include "data/datasetmodel.h"

#include <QDialog>
#include <memory>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Query;

// The results a picker (and the other modal dialogs of the entry page)
// closes with.
inline constexpr int kModalOk = 6;
inline constexpr int kModalCancel = 7;

class PickerDialog : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        QString caption;
        QString searchLabel;
        QList<GridColumn> columns;
        bool rowNumbers = false; // the first column shows the record numbers
        bool followTyping = false; // every change of the search box searches
        bool wheelMovesRow = false; // one wheel step moves one row
    };
    // Shows `query` (the caller's list), or a list of its own when none is
    // handed.
    PickerDialog(QWidget *owner, Query *query, const Setup &setup);
    ~PickerDialog() override;

    Query *query() const { return m_query; }

    QGroupBox *GroupBox1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;
    QLabel *Label1, *Label2;
    QLineEdit *Edit1;
    DBGrid *DBGrid1;

    void FormShow();
    // Searches again with the text of Edit1 (each picker its own statement).
    void BitBtn3Click();
    void Edit1Change();
    // Double click or Enter on the grid: chooses the current row when there is one.
    void DBGrid1DblClick();
    void DBGrid1KeyPress();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    // Runs the picker's own search statement on the query.
    virtual void search(const QString &typed) = 0;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Query> m_ownQuery;
    Query *m_query;
};
