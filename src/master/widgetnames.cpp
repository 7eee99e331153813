#include "master/widgetnames.h"

#include "data/gbk.h"
#include "data/query.h"
#include "services/dbgrid.h"

#include <QGridLayout>
#include <memory>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QLineEdit>

namespace {
// Enter in the box moves the focus on and goes no further (a dialog's
// default button is not pressed by it).
class EnterMovesFocus : public QObject {
public:
    EnterMovesFocus(QWidget *box, QWidget *next) : QObject(box), m_next(next) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_next;
};
} // namespace

void enterMovesTo(QWidget *box, QWidget *next)
{
    box->installEventFilter(new EnterMovesFocus(box, next));
}

QGridLayout *ButtonRows(std::initializer_list<std::initializer_list<QPushButton *>> rows)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    int r = 0;
    for (const auto &row : rows) {
        int c = 0;
        for (QPushButton *b : row) {
            b->setAutoDefault(true);
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 18);
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            grid->addWidget(b, r, c++);
        }
        ++r;
    }
    return grid;
}
