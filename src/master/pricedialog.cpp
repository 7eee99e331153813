/*
 * Builds the price dialog for one goods row. showGoods remembers the goods list and the row's iid
 * and fills the boxes. 保存 checks the read-only name and colour, turns empty price boxes into 0,
 * writes through UpdateGoodsPrices, closes the dialog and reads the goods list again. Only the two
 * price boxes take typing, and a minus key is dropped there.
 */
#include "master/pricedialog.h"

#include "data/query.h"
#include "data/textforms.h"
#include "master/goods.h"
#include "services/action.h"
#include "services/formkit.h"
#include "services/numbers.h"
#include "services/prompt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The price boxes take no minus sign: installed after the numeric key
// filter, it runs first and drops "-".
class NoMinus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every other key passes on to the numeric filter.
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == QLatin1String("-");
    }
};
} // namespace

TFormxgsp::TFormxgsp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormxgsp"));
    setWindowTitle(QStringLiteral("商品信息修改"));
    auto *group = Named(new QGroupBox(QStringLiteral("需修改的信息"), this), "GroupBox1");
    Edit1 = NamedBox(group, "Edit1");
    Edit2 = NamedBox(group, "Edit2");
    Edit3 = NamedBox(group, "Edit3");
    Edit4 = NamedBox(group, "Edit4");
    Edit5 = NamedBox(group, "Edit5");
    Edit71 = NamedBox(group, "Edit71");
    auto boxes = AddLabelledBoxes(group, {{QStringLiteral("商品名称"), Edit1},
                                          {QStringLiteral("色号"), Edit2},
                                          {QStringLiteral("商品单位"), Edit3},
                                          {QStringLiteral("销售单价"), Edit4},
                                          {QStringLiteral("进货单价"), Edit5},
                                          {QStringLiteral("业务员提成金额"), Edit71}});
    // Label90 is the caption AddLabelledBoxes placed at row 5, column 0 of the group's grid, the
    // sixth entry of the list above, so reordering that list changes which caption is hidden.
    Label90 = qobject_cast<QLabel *>(static_cast<QGridLayout *>(group->layout())->itemAtPosition(5, 0)->widget());
    Label90->setObjectName(QStringLiteral("Label90"));
    Label90->setVisible(false);
    // Hidden but still saved: its value is whatever showGoods loaded, or 0 when the box is empty.
    Edit71->setVisible(false);
    for (QLineEdit *box : {Edit1, Edit2, Edit3}) {
        box->setReadOnly(true);
        // With no focus, Tab and the Enter chain skip the read-only boxes.
        box->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit *box : {Edit4, Edit5}) {
        box->installEventFilter(NumericKeyFilter::instance());
        box->installEventFilter(new NoMinus(box));
    }
    auto *grid = new QGridLayout;
    grid->addWidget(group, 0, 0);
    auto [save, back] = AddOkCancelButtons(this, grid, QStringLiteral("返回"));
    BitBtn1 = save;
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn2 = back;
    EnterChain({Edit4, Edit5}, BitBtn1);
    // Drops whatever AddOkCancelButtons connected from the two buttons to this dialog, so 保存 runs
    // only BitBtn1Click's checks and write, and 返回 runs only BitBtn2Click.
    disconnect(BitBtn1, nullptr, this, nullptr);
    disconnect(BitBtn2, nullptr, this, nullptr);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormxgsp::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormxgsp::BitBtn2Click);
    // Sized while Label90 and Edit71 are hidden.
    setFixedSize(sizeHint());
}

void TFormxgsp::showGoods(Query &goods)
{
    m_list = &goods;
    // The iid is taken when the row is shown; the save writes to this row whatever the list's
    // current row is by then.
    m_iid = goods.integer(QStringLiteral("iid"));
    Edit1->setText(goods.text(QStringLiteral("spmc")));
    Edit2->setText(goods.text(QStringLiteral("xhgg")));
    Edit3->setText(goods.text(QStringLiteral("dw")));
    // A null sale price shows as an empty box, which the save then turns into 0.
    Edit4->setText(goods.isNull(QStringLiteral("dj")) ? QString() : FormatGeneral(goods.number(QStringLiteral("dj"))));
    Edit5->setText(FormatGeneral(goods.number(QStringLiteral("jhdj"))));
    Edit71->setText(FormatGeneral(goods.number(QStringLiteral("dgtcje"))));
    Edit4->setFocus();
}

void TFormxgsp::BitBtn1Click()
{
    RunAction([&] {
        // Name and colour are read-only, so these checks only stop a row that was loaded with an
        // empty name or colour.
        if (Edit1->text().isEmpty()) {
            ShowMessage(QStringLiteral("商品名称不能为空！"));
            Abort();
        }
        if (Edit2->text().isEmpty()) {
            ShowMessage(QStringLiteral("规格不能为空！"));
            Abort();
        }
        for (QLineEdit *box : {Edit4, Edit5, Edit71})
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        UpdateGoodsPrices(m_iid, Edit4->text(), Edit5->text(), Edit71->text());
        ShowMessage(QStringLiteral("修改成功！"));
        // The dialog closes first; the goods list is then closed and opened again to show the new
        // prices.
        accept();
        if (m_list) {
            m_list->close();
            m_list->open();
        }
    });
}

void TFormxgsp::BitBtn2Click()
{
    reject();
}
