/*
 * Builds the designer's property panel: boxes for the selected item, the selected band and the
 * page, each finished edit going to the DesignerModel as one command. A handler copies the current
 * item or page, changes one field and passes the copy to setItem or setPage, or passes a band
 * value to setBandHeight or setFillRows, through RunAction; a refusal sets m_refused and the panel
 * reloads. refresh fills every box from the model on each templateChanged and selectionChanged,
 * with m_loading set so the handlers edit nothing meanwhile. Number boxes remember the value they
 * last showed, so leaving one unchanged pushes no command. finishEditing lets the window commit a
 * pending box edit and learn whether the model accepted it.
 */
#include "printing/designerpropertypanel.h"

#include "printing/designermodel.h"
#include "services/action.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Keyboard tracking is off, so the value changes once typing is done rather than on each
// keystroke; the handlers listen for editingFinished.
QDoubleSpinBox *millimetres(QWidget *parent, const char *name, double low, double high)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setRange(low, high);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    box->setAccelerated(true);
    return box;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Shows a value and remembers it, so that leaving the box without a change
// edits nothing (the box rounds to its decimals).
void showValue(QDoubleSpinBox *box, double value)
{
    box->setValue(value);
    box->setProperty("shown", box->value());
}

// Adding 1 to both sides keeps qFuzzyCompare usable near zero: shown 0.0 and value 0.0 compare as
// 1.0 and 1.0, so the box counts as unchanged.
bool changed(const QDoubleSpinBox *box)
{
    return !qFuzzyCompare(box->value() + 1, box->property("shown").toDouble() + 1);
}

// Converts millimetres to the model's whole tenths of a millimetre: 25.4 mm gives lround(254.0) =
// 254.
int units(double mm)
{
    return static_cast<int>(std::lround(mm * 10));
}

QString typeCaption(ItemType type)
{
    switch (type) {
    case ItemType::Text:
        return QStringLiteral("文本");
    case ItemType::Line:
        return QStringLiteral("线条");
    case ItemType::Rect:
        return QStringLiteral("矩形");
    }
    // Reached only for a value outside the three handled types; the label then stays empty.
    return QString();
}

// A wheel over a box of the panel that does not have the focus scrolls the
// panel and changes nothing; a box with the focus steps as usual. The box
// lets the event pass on to its parents, up to the panel's scroll area.
class WheelNeedsFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // Only a wheel over an unfocused box is held back from the box; every other event, and a wheel
    // over a focused box, reaches the box as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel) {
            auto *box = static_cast<QWidget *>(watched);
            if (!box->hasFocus()) {
                event->ignore();
                return true;
            }
        }
        return false;
    }
};

} // namespace

DesignerPropertyPanel::DesignerPropertyPanel(DesignerModel *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("PropertyPanel"));

    // The page.
    GroupPage = new QGroupBox(QStringLiteral("页面"), this);
    GroupPage->setObjectName(QStringLiteral("GroupPage"));
    // Page sizes and margins are held in millimetres as doubles, so these boxes show them without
    // conversion, unlike band and item values.
    edPageWidth = millimetres(GroupPage, "edPageWidth", 10, 2000);
    edPageHeight = millimetres(GroupPage, "edPageHeight", 10, 2000);
    edMarginLeft = millimetres(GroupPage, "edMarginLeft", 0, 500);
    edMarginTop = millimetres(GroupPage, "edMarginTop", 0, 500);
    edMarginRight = millimetres(GroupPage, "edMarginRight", 0, 500);
    edMarginBottom = millimetres(GroupPage, "edMarginBottom", 0, 500);
    auto *pageForm = new QFormLayout(GroupPage);
    pageForm->addRow(QStringLiteral("宽度"), edPageWidth);
    pageForm->addRow(QStringLiteral("高度"), edPageHeight);
    pageForm->addRow(QStringLiteral("左边距"), edMarginLeft);
    pageForm->addRow(QStringLiteral("上边距"), edMarginTop);
    pageForm->addRow(QStringLiteral("右边距"), edMarginRight);
    pageForm->addRow(QStringLiteral("下边距"), edMarginBottom);

    // The band.
    GroupBand = new QGroupBox(QStringLiteral("栏"), this);
    GroupBand->setObjectName(QStringLiteral("GroupBand"));
    lblBand = new QLabel(GroupBand);
    lblBand->setObjectName(QStringLiteral("lblBand"));
    // Band heights are held in tenths of a millimetre and shown divided by ten.
    edBandHeight = millimetres(GroupBand, "edBandHeight", 0, 2000);
    edFillRows = new QSpinBox(GroupBand);
    edFillRows->setObjectName(QStringLiteral("edFillRows"));
    edFillRows->setRange(0, 1000);
    edFillRows->setKeyboardTracking(false);
    auto *bandForm = new QFormLayout(GroupBand);
    bandForm->addRow(QStringLiteral("栏"), lblBand);
    bandForm->addRow(QStringLiteral("高度"), edBandHeight);
    bandForm->addRow(QStringLiteral("补足行数"), edFillRows);

    // The item.
    GroupItem = new QGroupBox(QStringLiteral("项目"), this);
    GroupItem->setObjectName(QStringLiteral("GroupItem"));
    lblItemType = new QLabel(GroupItem);
    lblItemType->setObjectName(QStringLiteral("lblItemType"));
    // The ranges reach below zero so that any stored geometry can be shown; the model clamps what
    // is set into the band.
    edX = millimetres(GroupItem, "edX", -2000, 2000);
    edY = millimetres(GroupItem, "edY", -2000, 2000);
    edWidth = millimetres(GroupItem, "edWidth", -2000, 2000);
    edHeight = millimetres(GroupItem, "edHeight", -2000, 2000);
    edText = new QLineEdit(GroupItem);
    edText->setObjectName(QStringLiteral("edText"));
    cbFont = new QComboBox(GroupItem);
    cbFont->setObjectName(QStringLiteral("cbFont"));
    // Long family names must not widen the panel.
    cbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFont->setMinimumContentsLength(12);
    // The first entry carries an empty family, so choosing it clears the item's family and an item
    // without one selects it.
    cbFont->addItem(QStringLiteral("（报表字体）"), QString());
    // The template's own families come first, then the system's Simplified Chinese families;
    // findData keeps a family from being listed twice.
    for (const QString &family : m_model->report().families)
        cbFont->addItem(family, family);
    for (const QString &family : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
        if (cbFont->findData(family) < 0)
            cbFont->addItem(family, family);
    edFontSize = new QDoubleSpinBox(GroupItem);
    edFontSize->setObjectName(QStringLiteral("edFontSize"));
    edFontSize->setRange(0, 200);
    edFontSize->setDecimals(1);
    // A size of 0, the bottom of the range, shows this text instead of a number.
    edFontSize->setSpecialValueText(QStringLiteral("（报表字号）"));
    edFontSize->setKeyboardTracking(false);
    chkBold = check(GroupItem, "chkBold", QStringLiteral("粗体"));
    cbAlign = new QComboBox(GroupItem);
    cbAlign->setObjectName(QStringLiteral("cbAlign"));
    cbAlign->addItem(QStringLiteral("左对齐"), static_cast<int>(HAlign::Left));
    cbAlign->addItem(QStringLiteral("居中"), static_cast<int>(HAlign::Center));
    cbAlign->addItem(QStringLiteral("右对齐"), static_cast<int>(HAlign::Right));
    cbVAlign = new QComboBox(GroupItem);
    cbVAlign->setObjectName(QStringLiteral("cbVAlign"));
    cbVAlign->addItem(QStringLiteral("顶端"), static_cast<int>(VAlign::Top));
    cbVAlign->addItem(QStringLiteral("居中"), static_cast<int>(VAlign::Middle));
    cbVAlign->addItem(QStringLiteral("底端"), static_cast<int>(VAlign::Bottom));
    chkWrap = check(GroupItem, "chkWrap", QStringLiteral("自动换行"));
    chkShrink = check(GroupItem, "chkShrink", QStringLiteral("放不下时缩小字体"));
    chkFrameL = check(GroupItem, "chkFrameL", QStringLiteral("左"));
    chkFrameT = check(GroupItem, "chkFrameT", QStringLiteral("上"));
    chkFrameR = check(GroupItem, "chkFrameR", QStringLiteral("右"));
    chkFrameB = check(GroupItem, "chkFrameB", QStringLiteral("下"));
    edLineWidth = millimetres(GroupItem, "edLineWidth", 0, 5);
    edLineWidth->setSingleStep(0.1);
    edPadding = millimetres(GroupItem, "edPadding", 0, 100);
    edFill = new QLineEdit(GroupItem);
    edFill->setObjectName(QStringLiteral("edFill"));
    edFill->setPlaceholderText(QStringLiteral("#eeeeee，空为不填充"));

    auto *frames = new QHBoxLayout;
    for (QCheckBox *b : {chkFrameL, chkFrameT, chkFrameR, chkFrameB})
        frames->addWidget(b);
    frames->addStretch();
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(edFontSize, 1);
    fontRow->addWidget(chkBold);
    auto *itemForm = new QFormLayout(GroupItem);
    itemForm->addRow(QStringLiteral("类型"), lblItemType);
    itemForm->addRow(QStringLiteral("左"), edX);
    itemForm->addRow(QStringLiteral("上"), edY);
    itemForm->addRow(QStringLiteral("宽度"), edWidth);
    itemForm->addRow(QStringLiteral("高度"), edHeight);
    itemForm->addRow(QStringLiteral("文字"), edText);
    itemForm->addRow(QStringLiteral("字体"), cbFont);
    itemForm->addRow(QStringLiteral("字号"), fontRow);
    itemForm->addRow(QStringLiteral("对齐"), cbAlign);
    itemForm->addRow(QStringLiteral("垂直"), cbVAlign);
    itemForm->addRow(QString(), chkWrap);
    itemForm->addRow(QString(), chkShrink);
    itemForm->addRow(QStringLiteral("边框"), frames);
    itemForm->addRow(QStringLiteral("线宽"), edLineWidth);
    itemForm->addRow(QStringLiteral("左右留空"), edPadding);
    itemForm->addRow(QStringLiteral("填充"), edFill);

    // The item group comes first, then the band, then the page.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(GroupItem);
    layout->addWidget(GroupBand);
    layout->addWidget(GroupPage);
    layout->addStretch(1);

    // Item edits.
    connectMillimetres(edX, [](ReportItem &i, int v) { i.x = v; });
    connectMillimetres(edY, [](ReportItem &i, int v) { i.y = v; });
    connectMillimetres(edWidth, [](ReportItem &i, int v) { i.width = v; });
    connectMillimetres(edHeight, [](ReportItem &i, int v) { i.height = v; });
    connectMillimetres(edLineWidth, [](ReportItem &i, int v) { i.lineWidth = v; });
    connectMillimetres(edPadding, [](ReportItem &i, int v) { i.padding = v; });
    // editingFinished also fires when the box loses focus without a change; the model pushes
    // nothing for an edit that changes nothing.
    connect(edText, &QLineEdit::editingFinished, this, [this] {
        const QString text = edText->text();
        editItem([&](ReportItem &i) { i.text = text; });
    });
    connect(edFill, &QLineEdit::editingFinished, this, [this] {
        const QString fill = edFill->text().trimmed();
        editItem([&](ReportItem &i) { i.fill = fill; });
    });
    // activated fires only on the user's choice, not on setCurrentIndex in refresh, so reloading
    // the combo boxes edits nothing; the same holds for clicked on the check boxes below.
    connect(cbFont, &QComboBox::activated, this, [this](int index) {
        const QString family = cbFont->itemData(index).toString();
        editItem([&](ReportItem &i) { i.family = family; });
    });
    // Font size is held in the box's own unit with no conversion; a value of 0 stands for the
    // report's size.
    connect(edFontSize, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!changed(edFontSize))
            return;
        const double size = edFontSize->value();
        editItem([&](ReportItem &i) { i.size = size; });
    });
    connect(chkBold, &QCheckBox::clicked, this, [this](bool on) { editItem([&](ReportItem &i) { i.bold = on; }); });
    connect(chkWrap, &QCheckBox::clicked, this, [this](bool on) { editItem([&](ReportItem &i) { i.wrap = on; }); });
    connect(chkShrink, &QCheckBox::clicked, this, [this](bool on) { editItem([&](ReportItem &i) { i.shrink = on; }); });
    connect(cbAlign, &QComboBox::activated, this, [this](int index) {
        const auto align = static_cast<HAlign>(cbAlign->itemData(index).toInt());
        editItem([&](ReportItem &i) { i.align = align; });
    });
    connect(cbVAlign, &QComboBox::activated, this, [this](int index) {
        const auto align = static_cast<VAlign>(cbVAlign->itemData(index).toInt());
        editItem([&](ReportItem &i) { i.valign = align; });
    });
    // Any of the four boxes rebuilds the whole frame string from all four.
    for (QCheckBox *b : {chkFrameL, chkFrameT, chkFrameR, chkFrameB})
        connect(b, &QCheckBox::clicked, this, [this] { editFrame(); });

    // Band edits.
    connect(edBandHeight, &QDoubleSpinBox::editingFinished, this, [this] {
        // changed() skips a box left as shown, so tabbing through the band height pushes no
        // command.
        if (m_loading || !changed(edBandHeight))
            return;
        const int band = m_model->selectedBand();
        // 12.5 mm in the box becomes a height of 125.
        const int height = units(edBandHeight->value());
        // Refreshing after either outcome puts the model's value back in the box, so a refused or
        // clamped height shows what the model kept.
        if (!RunAction([&] { m_model->setBandHeight(band, height); }))
            m_refused = true;
        refresh();
    });
    // There is no changed() test for rows; an unchanged count relies on the model pushing nothing.
    connect(edFillRows, &QSpinBox::editingFinished, this, [this] {
        if (m_loading)
            return;
        const int band = m_model->selectedBand();
        const int rows = edFillRows->value();
        if (!RunAction([&] { m_model->setFillRows(band, rows); }))
            m_refused = true;
        refresh();
    });

    // Page edits.
    struct PageBox {
        QDoubleSpinBox *box;
        double ReportPage::*field;
    };
    const PageBox pageBoxes[] = {
        {edPageWidth, &ReportPage::width},         {edPageHeight, &ReportPage::height},
        {edMarginLeft, &ReportPage::marginLeft},   {edMarginTop, &ReportPage::marginTop},
        {edMarginRight, &ReportPage::marginRight}, {edMarginBottom, &ReportPage::marginBottom},
    };
    for (const PageBox &p : pageBoxes)
        connect(p.box, &QDoubleSpinBox::editingFinished, this, [this, p] {
            if (!changed(p.box))
                return;
            const double value = p.box->value();
            // Page fields are millimetres, so the box value goes in without units().
            editPage([&](ReportPage &page) { page.*(p.field) = value; });
        });

    // Number and choice boxes take the focus by click or Tab only, never
    // by the wheel.
    auto *wheel = new WheelNeedsFocus(this);
    QList<QWidget *> boxes;
    // findChildren searches recursively, so boxes inside the group boxes are found too.
    for (QAbstractSpinBox *b : findChildren<QAbstractSpinBox *>())
        boxes << b;
    for (QComboBox *b : findChildren<QComboBox *>())
        boxes << b;
    for (QWidget *b : boxes) {
        // StrongFocus takes focus by Tab and click but not by the wheel, which the filter relies
        // on to tell an unfocused box.
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(wheel);
    }

    connect(m_model, &DesignerModel::templateChanged, this, &DesignerPropertyPanel::refresh);
    connect(m_model, &DesignerModel::selectionChanged, this, &DesignerPropertyPanel::refresh);
    // Fills the boxes before the panel is first shown.
    refresh();
}

void DesignerPropertyPanel::connectMillimetres(QDoubleSpinBox *box, const std::function<void(ReportItem &, int)> &set)
{
    // set is captured by value because the handler outlives this call.
    connect(box, &QDoubleSpinBox::editingFinished, this, [this, box, set] {
        if (!changed(box))
            return;
        const int value = units(box->value());
        editItem([&](ReportItem &i) { set(i, value); });
    });
}

void DesignerPropertyPanel::editItem(const std::function<void(ReportItem &)> &change)
{
    // While refresh fills the boxes nothing is edited.
    if (m_loading)
        return;
    // Without a selected item, or with a stale reference, item() gives nullptr and the edit is
    // dropped.
    const ItemRef ref = m_model->selectedItem();
    const ReportItem *current = m_model->item(ref);
    if (!current)
        return;
    // The whole item is copied and one field changed, so setItem receives every other property as
    // it was.
    ReportItem value = *current;
    change(value);
    if (!RunAction([&] { m_model->setItem(ref, value); }))
        m_refused = true;
    // A refused edit leaves the template as it was; refreshing here puts the model's values back
    // into the boxes.
    refresh();
}

void DesignerPropertyPanel::editPage(const std::function<void(ReportPage &)> &change)
{
    if (m_loading)
        return;
    ReportPage page = m_model->report().page;
    change(page);
    if (!RunAction([&] { m_model->setPage(page); }))
        m_refused = true;
    refresh();
}

// Returns true when no box of the panel has the focus, since nothing is then pending.
bool DesignerPropertyPanel::finishEditing()
{
    QWidget *focused = window()->focusWidget();
    if (!focused || !isAncestorOf(focused) || !focused->hasFocus())
        return true;
    // Cleared first, so only a refusal raised by this call's own edit makes it return false.
    m_refused = false;
    // Leaving the box finishes its edit; the box keeps the focus after.
    focused->clearFocus();
    focused->setFocus();
    return !m_refused;
}

void DesignerPropertyPanel::editFrame()
{
    // Letters go in the fixed order L, T, R, B: left and bottom checked give "LB", none gives an
    // empty string.
    QString frame;
    if (chkFrameL->isChecked())
        frame += QLatin1Char('L');
    if (chkFrameT->isChecked())
        frame += QLatin1Char('T');
    if (chkFrameR->isChecked())
        frame += QLatin1Char('R');
    if (chkFrameB->isChecked())
        frame += QLatin1Char('B');
    editItem([&](ReportItem &i) { i.frame = frame; });
}

void DesignerPropertyPanel::refresh()
{
    // Set for the whole reload so handlers that fire while boxes are set edit nothing.
    m_loading = true;
    const ReportTemplate &t = m_model->report();
    showValue(edPageWidth, t.page.width);
    showValue(edPageHeight, t.page.height);
    showValue(edMarginLeft, t.page.marginLeft);
    showValue(edMarginTop, t.page.marginTop);
    showValue(edMarginRight, t.page.marginRight);
    showValue(edMarginBottom, t.page.marginBottom);

    const int band = m_model->selectedBand();
    // The selection's band may be -1 or stale, so it is checked against the band count.
    const bool hasBand = band >= 0 && band < static_cast<int>(t.bands.size());
    GroupBand->setEnabled(hasBand);
    if (hasBand) {
        const ReportBand &b = t.bands[band];
        lblBand->setText(BandCaption(b.type));
        showValue(edBandHeight, b.height / 10.0);
        edFillRows->setValue(b.fillRows);
        // Fill rows can be set only on the detail band; other bands still show their value.
        edFillRows->setEnabled(b.type == BandType::Detail);
    } else {
        lblBand->clear();
        // With no band the boxes show zero, and showValue records it so a later focus change edits
        // nothing.
        showValue(edBandHeight, 0);
        edFillRows->setValue(0);
    }

    const ReportItem *item = m_model->item(m_model->selectedItem());
    GroupItem->setEnabled(item != nullptr);
    // With no item a default ReportItem fills the boxes, so each shows a defined value in the
    // disabled group.
    const ReportItem shown = item ? *item : ReportItem();
    const bool text = item && shown.type == ItemType::Text;
    lblItemType->setText(item ? typeCaption(shown.type) : QString());
    showValue(edX, shown.x / 10.0);
    showValue(edY, shown.y / 10.0);
    showValue(edWidth, shown.width / 10.0);
    showValue(edHeight, shown.height / 10.0);
    edText->setText(text ? shown.text : QString());
    // A family absent from the list is added so the combo can show it; an empty family finds the
    // first entry.
    int font = cbFont->findData(shown.family);
    if (font < 0) {
        cbFont->addItem(shown.family, shown.family);
        font = cbFont->count() - 1;
    }
    cbFont->setCurrentIndex(font);
    showValue(edFontSize, shown.size);
    chkBold->setChecked(shown.bold);
    cbAlign->setCurrentIndex(cbAlign->findData(static_cast<int>(shown.align)));
    cbVAlign->setCurrentIndex(cbVAlign->findData(static_cast<int>(shown.valign)));
    chkWrap->setChecked(shown.wrap);
    chkShrink->setChecked(shown.shrink);
    chkFrameL->setChecked(shown.frame.contains(QLatin1Char('L')));
    chkFrameT->setChecked(shown.frame.contains(QLatin1Char('T')));
    chkFrameR->setChecked(shown.frame.contains(QLatin1Char('R')));
    chkFrameB->setChecked(shown.frame.contains(QLatin1Char('B')));
    showValue(edLineWidth, shown.lineWidth / 10.0);
    showValue(edPadding, shown.padding / 10.0);
    edFill->setText(shown.fill);
    // What applies to texts only, and to rectangles only.
    for (QWidget *w :
         std::initializer_list<QWidget *>{edText, cbFont, edFontSize, chkBold, cbAlign, cbVAlign, chkWrap, chkShrink,
                                          chkFrameL, chkFrameT, chkFrameR, chkFrameB, edPadding})
        w->setEnabled(text);
    edFill->setEnabled(item && shown.type == ItemType::Rect);
    // Cleared only after every box holds the model's value.
    m_loading = false;
}
