/*
 * Builds the document summary pane: filter boxes and kind and balance radios above a grid of saved
 * document headers (qdjhz), with status panels for the totals. The pane reads its boxes into a
 * SummaryFilter and passes it to the summary functions. It keeps the filter of the last run in
 * m_listFilter, so a later reopen recomputes the totals for what is listed, not for what is typed
 * now. Row moves of qdjhz become rowChosen signals except while m_holdRow is set; runQuery, reopen
 * and the title sort do their row moves inside a HoldRow scope. Title clicks sort the loaded rows
 * in memory, and m_sortKeys holds their keys as grid column positions, which every requery drops.
 */
#include "accounts/summarylistpane.h"

#include "data/gbk.h"
#include "data/session.h"
#include "data/textforms.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "services/statuspanels.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Column positions of dbgrid3 whose titles follow the listed kind.
constexpr int kColumnParty = 2;
// These positions index the column list given to dbgrid3->setQuery (0 sfxz, 1 djh, 2 khmc, …, 7
// yfkje, 8 wfkje), so they must change with that list.
constexpr int kColumnPaid = 7;
constexpr int kColumnOwed = 8;

// Two listed values in the order of the title sort: numbers by value,
// everything else as text in the Chinese order.
int compareValues(const QVariant &a, const QVariant &b)
{
    // Only Double and LongLong count as numbers; a number against text or null falls through to
    // the null check and then the text comparison.
    const bool numberA = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::LongLong;
    const bool numberB = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::LongLong;
    if (numberA && numberB) {
        // Three-way result from two numbers, e.g. 3.5 against 12 gives -1 and 12 against 12 gives
        // 0.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A null sorts before any non-null value, e.g. null against "abc" gives -1; two nulls reach
    // CompareGbk as two empty strings and compare equal.
    if (a.isNull() != b.isNull())
        return a.isNull() ? -1 : 1;
    return CompareGbk(a.toString(), b.toString());
}

} // namespace

SummaryListPane::SummaryListPane(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    // Both group boxes must exist before the layout adds them; the filters go first at natural
    // height, the list takes all stretch.
    buildFilters();
    buildList();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(GroupBox5);
    layout->addWidget(GroupBox6, 1);
}

void SummaryListPane::buildFilters()
{
    GroupBox5 = Named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox5");
    Edit17 = NamedBox(GroupBox5, "Edit17", 110);
    Edit16 = NamedBox(GroupBox5, "Edit16", 120);
    Edit19 = NamedBox(GroupBox5, "Edit19", 86);
    Edit20 = NamedBox(GroupBox5, "Edit20", 86);
    BitBtn24 = DateButton(GroupBox5, "BitBtn24");
    BitBtn25 = DateButton(GroupBox5, "BitBtn25");
    ComboBox9 = Named(new QComboBox(GroupBox5), "ComboBox9");
    // Editable so a salesperson can be typed. With no completer and NoInsert, typing neither
    // autocompletes nor adds the typed name to the list.
    ComboBox9->setEditable(true);
    ComboBox9->setCompleter(nullptr);
    ComboBox9->setInsertPolicy(QComboBox::NoInsert);
    ComboBox9->setMaxVisibleItems(30);
    ComboBox9->setMinimumContentsLength(6);

    GroupBox13 = Named(new QGroupBox(GroupBox5), "GroupBox13");
    rrb1 = Named(new QRadioButton(QStringLiteral("入库单"), GroupBox13), "rrb1");
    rrb2 = Named(new QRadioButton(QStringLiteral("出库单"), GroupBox13), "rrb2");
    // Outbound is the starting kind; the kind radios' titles and BitBtn82/83 captions change only
    // through relabelForKind.
    rrb2->setChecked(true);
    auto *kinds = new QHBoxLayout(GroupBox13);
    kinds->setContentsMargins(6, 0, 6, 0);
    kinds->addWidget(rrb1);
    kinds->addWidget(rrb2);

    GroupBox19 = Named(new QGroupBox(GroupBox5), "GroupBox19");
    rrball = Named(new QRadioButton(QStringLiteral("所有"), GroupBox19), "rrball");
    rrbyf = Named(new QRadioButton(QStringLiteral("已付清"), GroupBox19), "rrbyf");
    rrbwf = Named(new QRadioButton(QStringLiteral("未付清"), GroupBox19), "rrbwf");
    rrbth = Named(new QRadioButton(QStringLiteral("退货单"), GroupBox19), "rrbth");
    rrbth->setVisible(false);
    // "所有" maps to Balance::All in readFilter, which is the filter's default, so no branch there
    // sets it.
    rrball->setChecked(true);
    auto *states = new QHBoxLayout(GroupBox19);
    states->setContentsMargins(6, 0, 6, 0);
    for (QRadioButton *r : {rrball, rrbyf, rrbwf, rrbth})
        states->addWidget(r);

    BitBtn20 = NamedButton(GroupBox5, "BitBtn20", QStringLiteral("查询"));
    BitBtn23 = NamedButton(GroupBox5, "BitBtn23", QStringLiteral("导出汇总到Excel"));
    BitBtn83 = NamedButton(GroupBox5, "BitBtn83", QStringLiteral("单个收款"));
    BitBtn82 = NamedButton(GroupBox5, "BitBtn82", QStringLiteral("批量收款"));
    Label99 = NamedLabel(GroupBox5, "Label99", QStringLiteral("提示:先点中一行要收款或还款记录，然后点下面"));
    Label100 = NamedLabel(GroupBox5, "Label100", QStringLiteral("的应收款或应付款管理，再点新增！"));
    Label56 = NamedLabel(GroupBox5, "Label56", QStringLiteral("提示：请先点击查询按钮"));
    Label98 = NamedLabel(GroupBox5, "Label98", QStringLiteral("请先钩选要批量收款的记录！"));
    for (QLabel *hint : {Label99, Label100})
        hint->setStyleSheet(QStringLiteral("color: red;"));
    for (QLabel *hint : {Label56, Label98})
        hint->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    auto *row1 = new QHBoxLayout;
    row1->setSpacing(4);
    row1->addWidget(CaptionLabel(GroupBox5, QStringLiteral("客户名称")));
    row1->addWidget(Edit17, 2);
    row1->addWidget(CaptionLabel(GroupBox5, QStringLiteral("单据号")));
    row1->addWidget(Edit16, 2);
    row1->addWidget(CaptionLabel(GroupBox5, QStringLiteral("日期从")));
    row1->addWidget(Edit19, 1);
    row1->addWidget(BitBtn24);
    row1->addWidget(CaptionLabel(GroupBox5, QStringLiteral("到")));
    row1->addWidget(Edit20, 1);
    row1->addWidget(BitBtn25);
    row1->addWidget(CaptionLabel(GroupBox5, QStringLiteral("业务员")));
    row1->addWidget(ComboBox9, 1);
    row1->addWidget(GroupBox13);
    row1->addWidget(GroupBox19);

    auto *row2 = new QHBoxLayout;
    row2->setSpacing(6);
    row2->addWidget(BitBtn20);
    row2->addWidget(BitBtn23);
    row2->addWidget(BitBtn83);
    row2->addWidget(BitBtn82);
    row2->addSpacing(10);
    auto *hints = new QVBoxLayout;
    hints->setSpacing(0);
    hints->addWidget(Label99);
    hints->addWidget(Label100);
    row2->addLayout(hints);
    row2->addSpacing(10);
    auto *hints2 = new QVBoxLayout;
    hints2->setSpacing(0);
    hints2->addWidget(Label56);
    hints2->addWidget(Label98);
    row2->addLayout(hints2);
    row2->addStretch(1);

    auto *layout = new QVBoxLayout(GroupBox5);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    layout->addLayout(row1);
    layout->addLayout(row2);

    // The first date picker also takes Edit20, the second does not.
    AttachDatePicker(Edit19, BitBtn24, Edit20);
    AttachDatePicker(Edit20, BitBtn25);
    // Enter walks the filter boxes; in the last date box it runs the query,
    // as it does in the salesperson box after it.
    EnterChain({Edit17, Edit16, Edit19, Edit20}, BitBtn20);
    // Enter in the salesperson box runs the query as well, the same as Enter in the last date box.
    EnterPresses(ComboBox9, BitBtn20);
    connect(BitBtn23, &QPushButton::clicked, this, [this] { BitBtn23Click(); });
}

void SummaryListPane::buildList()
{
    GroupBox6 = Named(new QGroupBox(QStringLiteral("单据汇总信息(鼠标右键可以全部选择和全部取消)"), this), "GroupBox6");
    dbgrid3 = Named(new DBGrid(GroupBox6), "dbgrid3");
    dbgrid3->setRowNumbers(true);
    dbgrid3->setTabKeyNavigation(false);
    // Any key press starts editing, so typing in the editable columns (the tick and 备注) edits them
    // without a double click.
    dbgrid3->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    dbgrid3->setQuery(&qdjhz,
                      {Column(QStringLiteral("sfxz"), QStringLiteral("选择"), 40, {.editable = true, .check = true}),
                       Column(QStringLiteral("djh"), QStringLiteral("单据号"), 130),
                       // "名称" until a kind radio names the party's side.
                       Column(QStringLiteral("khmc"), QStringLiteral("名称"), 120),
                       Column(QStringLiteral("khdh"), QStringLiteral("联系电话"), 95),
                       Column(QStringLiteral("khdz"), QStringLiteral("地址"), 110),
                       Column(QStringLiteral("zsl"), QStringLiteral("重量"), 70),
                       Column(QStringLiteral("zje"), QStringLiteral("金额"), 80),
                       Column(QStringLiteral("yfkje"), QStringLiteral("已收款金额"), 80),
                       Column(QStringLiteral("wfkje"), QStringLiteral("未收款金额"), 80),
                       Column(QStringLiteral("ywy"), QStringLiteral("业务员"), 60),
                       Column(QStringLiteral("drq"), QStringLiteral("填单日期"), 85),
                       Column(QStringLiteral("sfrq"), QStringLiteral("收费日期"), 160),
                       Column(QStringLiteral("zbz"), QStringLiteral("备注"), 120, {.editable = true}),
                       Column(QStringLiteral("jsr"), QStringLiteral("经手人"), 60),
                       Column(QStringLiteral("djlx"), QStringLiteral("单据类型"), 65),
                       Column(QStringLiteral("sgdh"), QStringLiteral("手工单号"), 130)},
                      QStringLiteral("x_djhzb"));
    dbgrid3->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    dbgrid3->setFindEnabled(true);
    dbgrid3->horizontalHeader()->setSectionsClickable(true);
    connect(dbgrid3->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortByColumn(section, QApplication::keyboardModifiers() & Qt::ControlModifier); });
    connect(dbgrid3, &DBGrid::cellClicked, this, &SummaryListPane::rowChosen);
    // The lower pane shows the current listed document however the current
    // row moves (keys, Enter, a click, the wheel), as a row click does.
    connect(&qdjhz, &Query::currentChanged, this, [this] {
        // While m_holdRow is set, reopening, locating and sorting move the row without reloading
        // the lower pane.
        if (!m_holdRow)
            emit rowChosen();
    });
    // Enter moves to the next cell of the row, then to the next row.
    connect(dbgrid3, &DBGrid::enterPressed, this, [this] {
        const QModelIndex current = dbgrid3->currentIndex();
        if (!current.isValid())
            return;
        // Walks to the next cell, wrapping to column 0 of the next row and skipping hidden
        // columns. From the last visible cell of the last row the loop leaves row == rowCount and
        // the current cell stays where it is.
        const int columns = dbgrid3->model()->columnCount();
        int row = current.row(), col = current.column();
        do {
            if (++col >= columns) {
                col = 0;
                ++row;
            }
        } while (row < dbgrid3->model()->rowCount() && dbgrid3->isColumnHidden(col));
        if (row < dbgrid3->model()->rowCount())
            dbgrid3->setCurrentIndex(dbgrid3->model()->index(row, col));
    });

    PopupMenu1 = Named(new QMenu(dbgrid3), "PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("全部选择"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    N3 = PopupMenu1->addAction(QStringLiteral("选择了的全部取消"));
    N3->setObjectName(QStringLiteral("N3"));
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(N3, &QAction::triggered, this, [this] { N3Click(); });
    dbgrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(dbgrid3->viewport()->mapToGlobal(at)); });

    QList<StatusPanels::Panel> panels;
    // Six equal panels: 0 and 2 carry the captions, and 1, 3 and 5 carry values, which are emptied
    // whenever qdjhz closes.
    for (int i = 0; i < 6; ++i) {
        StatusPanels::Panel p;
        p.width = 170;
        panels << p;
    }
    panels[0].text = QStringLiteral("总重量");
    panels[0].centred = true;
    panels[2].text = QStringLiteral("总金额");
    panels[2].centred = true;
    sb3 = Named(new StatusPanels(panels, GroupBox6), "sb3");
    sb3->clearWhenClosed(&qdjhz, {1, 3, 5});

    auto *layout = new QVBoxLayout(GroupBox6);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(dbgrid3, 1);
    layout->addWidget(sb3);
}

void SummaryListPane::StartUp()
{
    // Starts on the last 30 days: with today 2024-03-31 the boxes read 2024-03-01 to 2024-03-31.
    Edit19->setText(DateToText(Today().addDays(-30)));
    Edit20->setText(DateToText(Today()));
    Edit17->clear();
    Edit16->clear();
}

void SummaryListPane::fillSalespersons(const QStringList &names)
{
    ComboBox9->clear();
    ComboBox9->addItems(names);
    // No item is selected and the edit text is empty, so readFilter sends an empty salesperson
    // (every salesperson) instead of the first name in the list.
    ComboBox9->setCurrentIndex(-1);
    ComboBox9->setEditText(QString());
}

bool SummaryListPane::hasRows() const
{
    // False both when the list was never opened or was closed by relabelForKind, and when the
    // query found no rows.
    return qdjhz.active() && !qdjhz.isEmpty();
}

QString SummaryListPane::currentNumber() const
{
    return hasRows() ? qdjhz.text(QStringLiteral("djh")) : QString();
}

SummaryFilter SummaryListPane::readFilter() const
{
    SummaryFilter f;
    f.party = Edit17->text();
    f.number = Edit16->text();
    f.dateFrom = Edit19->text();
    f.dateTo = Edit20->text();
    f.salesperson = ComboBox9->currentText();
    f.inbound = rrb1->isChecked();
    // The balance radios are exclusive, so at most one branch applies; with "所有" checked the
    // default All stays.
    if (rrbyf->isChecked())
        f.balance = SummaryFilter::Balance::Settled;
    else if (rrbwf->isChecked())
        f.balance = SummaryFilter::Balance::Owing;
    else if (rrbth->isChecked())
        f.balance = SummaryFilter::Balance::Returned;
    return f;
}

// ---------------------------------------------------------------------------
// The list and its totals

bool SummaryListPane::runQuery()
{
    const SummaryFilter filter = readFilter();
    const QString refusal = SummaryDateCheck(filter);
    // An empty date box stops the query before anything is written; RunSummaryQuery would
    // otherwise clear ticks over a range.
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return false;
    }
    SummaryTotals totals;
    {
        const HoldRow hold(this);
        // Stands on the row whose iid rememberRow last stored. m_listFilter is stored only after
        // RunSummaryQuery returns, so if it throws the previous filter stays for reopen.
        totals = RunSummaryQuery(qdjhz, filter, m_session.lastRowId);
        m_listFilter = filter;
        // The rows come back in number order, so any title-sort arrows would be wrong.
        clearSortMarkers();
    }
    showTotals(totals);
    return true;
}

void SummaryListPane::showTotals(const SummaryTotals &totals)
{
    sb3->setPanelText(1, FormatGeneral(totals.weight));
    sb3->setPanelText(3, FormatGeneral(totals.amount));
    // Panel 5 has no caption and always shows "0" after a query.
    sb3->setPanelText(5, QStringLiteral("0"));
}

void SummaryListPane::relabelForKind(bool inbound)
{
    // Closing first empties the rows of the other kind (and, through clearWhenClosed, the totals)
    // before the titles change, so no money column is shown under the wrong side's caption.
    qdjhz.close();
    dbgrid3->setColumnTitle(kColumnPaid, inbound ? QStringLiteral("已付款金额") : QStringLiteral("已收款金额"));
    dbgrid3->setColumnTitle(kColumnOwed, inbound ? QStringLiteral("未付款金额") : QStringLiteral("未收款金额"));
    dbgrid3->setColumnTitle(kColumnParty, inbound ? QStringLiteral("供应商") : QStringLiteral("客户名称"));
    BitBtn82->setText(inbound ? QStringLiteral("批量付款") : QStringLiteral("批量收款"));
    BitBtn83->setText(inbound ? QStringLiteral("单个付款") : QStringLiteral("单个收款"));
    // The list is closed, so the keys have nothing to apply to; a later runQuery starts without
    // them.
    m_sortKeys.clear();
}

bool SummaryListPane::reopen(bool backToRow)
{
    // Read before the reopen: the return value compares against this id even when backToRow moves
    // the row.
    const qint64 shown = m_session.lastRowId;
    {
        const HoldRow hold(this);
        Reopen(qdjhz);
        clearSortMarkers();
        if (backToRow)
            LocateRow(qdjhz, m_session.lastRowId);
    }
    // Totals use m_listFilter, the filter of the last runQuery, not the boxes as they are now, so
    // they match the reopened rows.
    showTotals(RunSummaryTotals(*qdjhz.connection(), m_listFilter));
    // True only when rows are listed and the current one is the document remembered before the
    // reopen. Without backToRow this holds only if the reopen happens to land on it.
    return hasRows() && qdjhz.integer(QStringLiteral("iid")) == shown;
}

void SummaryListPane::rememberRow()
{
    // With no rows the stored id is kept, not reset.
    if (hasRows())
        m_session.lastRowId = qdjhz.integer(QStringLiteral("iid"));
}

// ---------------------------------------------------------------------------
// Ticks, remarks and the export

void SummaryListPane::N1Click()
{
    // SetAllTicks writes every row in one transaction and reopens the list if that fails;
    // RunAction handles the rethrown error.
    RunAction([this] { SetAllTicks(qdjhz, true); });
}

void SummaryListPane::N3Click()
{
    RunAction([this] { SetAllTicks(qdjhz, false); });
}

QStringList SummaryListPane::tickedNumbers()
{
    // A tick still in an open cell editor would otherwise be missing from the query's values.
    postListEdit();
    QStringList ticked;
    if (!qdjhz.active())
        return ticked;
    const int tick = qdjhz.fieldIndex(QStringLiteral("sfxz")), number = qdjhz.fieldIndex(QStringLiteral("djh"));
    for (int row = 0; row < qdjhz.recordCount(); ++row) {
        const QVariant ticks = qdjhz.valueAt(row, tick);
        // Any nonzero tick value counts, including a stored true (1); null and 0 do not.
        if (!ticks.isNull() && ticks.toLongLong() != 0)
            ticked << qdjhz.textAt(row, number);
    }
    return ticked;
}

void SummaryListPane::postListEdit()
{
    // A cell editor is the focused child of the grid's viewport.
    QWidget *editor = QApplication::focusWidget();
    if (!editor || editor == dbgrid3->viewport() || !dbgrid3->viewport()->isAncestorOf(editor))
        return;
    // commitData and closeEditor are protected slots of the item view, so they are reached by name
    // through the meta-object system; commit comes first so the closing does not discard the typed
    // value.
    QMetaObject::invokeMethod(dbgrid3, "commitData", Q_ARG(QWidget *, editor));
    QMetaObject::invokeMethod(dbgrid3, "closeEditor", Q_ARG(QWidget *, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void SummaryListPane::BitBtn23Click()
{
    RunAction([this] {
        RequireRight(m_session, QStringLiteral("明细汇总及导出"));
        if (!hasRows())
            return;
        // The sheet's titles are the columns' own, without the sort markers.
        const auto keys = m_sortKeys;
        m_sortKeys.clear();
        showSortMarkers();
        // The destructor restores the keys and arrows whether the export returns or throws.
        struct Restore {
            SummaryListPane *pane;
            QList<QPair<int, bool>> keys;
            ~Restore()
            {
                pane->m_sortKeys = keys;
                pane->showSortMarkers();
            }
        } restore{this, keys};
        ExportDBGridEhToXls(&qdjhz, dbgrid3);
    });
}

// ---------------------------------------------------------------------------
// The title sort

void SummaryListPane::sortByColumn(int section, bool add)
{
    // [&] captures section and add by reference, which is safe because RunAction runs the lambda
    // before sortByColumn returns.
    RunAction([&] {
        if (!hasRows())
            return;
        // An edit still open would otherwise be sorted under its old value.
        postListEdit();
        int found = -1;
        for (int i = 0; i < m_sortKeys.size(); ++i)
            if (m_sortKeys[i].first == section)
                found = i;
        // A column already keyed flips direction; a new one starts ascending. With keys {(6,asc)},
        // a click on 6 gives {(6,desc)}, a click on 1 gives {(1,asc)}, and Ctrl+click on 7 after
        // that gives {(1,asc),(7,asc)}.
        const bool ascending = found >= 0 ? !m_sortKeys[found].second : true;
        if (add) {
            if (found >= 0)
                m_sortKeys[found].second = ascending;
            else
                m_sortKeys.append({section, true});
        } else {
            m_sortKeys = {{section, ascending}};
        }
        QList<QPair<int, bool>> keys;
        // Keys hold grid column positions, while sortRows needs the query's field indexes; the
        // column's field name links the two.
        const auto &columns = dbgrid3->datasetModel()->columns();
        for (const auto &key : m_sortKeys)
            keys.append({qdjhz.fieldIndex(columns[key.first].field), key.second});
        // The current document stays current: the lower pane keeps it.
        const HoldRow hold(this);
        Query &list = qdjhz;
        list.sortRows([&list, keys](int a, int b) {
            for (const auto &key : keys) {
                // Keys apply in order: the first key that tells the rows apart decides, and a
                // descending key inverts the comparison.
                const int c = compareValues(list.valueAt(a, key.first), list.valueAt(b, key.first));
                if (c != 0)
                    return key.second ? c < 0 : c > 0;
            }
            // Rows equal on every key compare false both ways, which keeps the ordering strict.
            return false;
        });
        showSortMarkers();
    });
}

void SummaryListPane::showSortMarkers()
{
    auto columns = dbgrid3->datasetModel()->columns();
    for (auto &c : columns) {
        // chop(2) removes the space and the arrow, so a title never gathers two markers, e.g. "金额
        // ▼" goes back to "金额" before the new arrow is added.
        if (c.title.endsWith(QStringLiteral(" ▲")) || c.title.endsWith(QStringLiteral(" ▼")))
            c.title.chop(2);
    }
    for (const auto &key : m_sortKeys)
        columns[key.first].title += key.second ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
    // Columns are written back all at once so the titles change together.
    dbgrid3->datasetModel()->setColumns(columns);
}

void SummaryListPane::clearSortMarkers()
{
    // With no keys there are no arrows, so the titles are left untouched.
    if (m_sortKeys.isEmpty())
        return;
    m_sortKeys.clear();
    showSortMarkers();
}
