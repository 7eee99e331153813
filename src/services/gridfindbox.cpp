/*
 * Builds the grid's find box as a modeless dialog owned by its grid. showForGrid places it over
 * the grid's top right corner, keeps it on the screen and puts the focus in its text box. The find
 * button, Enter (the button is the default one) and F3 each hand the box's text to the grid's
 * findNext. Close rejects the dialog, which hides it while its text stays for the next F3.
 */
#include "services/gridfindbox.h"

#include "services/dbgrid.h"
#include "services/formkit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

GridFindBox::GridFindBox(DBGrid *grid) : QDialog(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("GridFindBox"));
    setWindowTitle(QStringLiteral("查找"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);

    Label1 = Named(new QLabel(QStringLiteral("查找内容："), this), "Label1");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setMinimumWidth(180);
    Label1->setBuddy(Edit1);
    BitBtn1 = Named(new QPushButton(QStringLiteral("查找下一个"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("关闭"), this), "BitBtn2");
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2->setAutoDefault(false);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1, 1);
    layout->addWidget(BitBtn1);
    layout->addWidget(BitBtn2);
    // The size is fixed to what the layout asks for, so showForGrid can place the box by its width
    // and height before it is first shown.
    setFixedSize(sizeHint());

    connect(BitBtn1, &QPushButton::clicked, this, [this] { findNext(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

QString GridFindBox::text() const
{
    return Edit1->text();
}

void GridFindBox::showForGrid()
{
    // Beside the list: over the grid's top right corner, on the screen.
    QWidget *view = m_grid->viewport();
    // Eight pixels in from the viewport's top and right edges: with a 600-wide viewport and a
    // 400-wide box, x is 192 and y is 8 in viewport coordinates.
    QPoint at = view->mapToGlobal(QPoint(view->width() - width() - 8, 8));
    if (const QScreen *screen = m_grid->screen()) {
        const QRect area = screen->availableGeometry();
        // The box is clamped so that all of it lies on the screen's available area, even when the
        // grid is partly off-screen.
        at.setX(qBound(area.left(), at.x(), area.right() - width()));
        at.setY(qBound(area.top(), at.y(), area.bottom() - height()));
    }
    move(at);
    show();
    raise();
    activateWindow();
    Edit1->setFocus();
    Edit1->selectAll();
}

void GridFindBox::keyPressEvent(QKeyEvent *event)
{
    // Only a bare F3 finds the next row; Shift+F3 and the other keys go to QDialog, which handles
    // Enter and Esc.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        findNext();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GridFindBox::findNext()
{
    m_grid->findNext(Edit1->text());
}
