#pragma once
// The grid's own find box: a small window beside a list (Ctrl+F on a grid
// that offers it) with the text to look for. "查找下一个" (Enter, or F3)
// moves the grid to the next listed row holding the text in one of its
// shown columns; "关闭" (Esc) closes the box, which keeps its text for F3.
#include <QDialog>

class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class GridFindBox : public QDialog {
    Q_OBJECT
public:
    explicit GridFindBox(DBGrid *grid);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // 查找下一个
    QPushButton *BitBtn2 = nullptr; // 关闭

    // Shows the box beside the grid's window with its text selected.
    void showForGrid();
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void findNext();

    DBGrid *m_grid;
};
