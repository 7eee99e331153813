/*
 * Holds the report template being designed, the current selection and an undo stack. Each edit
 * method copies m_report, changes the copy, clamps the affected item into its band and hands the
 * copy to commit. commit checks the template, drops edits that change nothing, and pushes a
 * TemplateEditCommand holding both states. Pushing runs redo, and undo and redo both call apply,
 * which swaps the template in and emits templateChanged, then selectionChanged. Geometry queries
 * (bandTop, bandAt, band height limits, snap) serve the graphics, and all measures are tenths of a
 * millimetre.
 */
#include "printing/designermodel.h"

#include "data/errors.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <cstdlib>

// One edit: the whole template before and after it. Templates are small
// (a few bands of a few dozen items), so keeping both states is cheap and
// makes undo exact whatever the edit did to the bands' item lists.
class TemplateEditCommand : public QUndoCommand {
public:
    // Both templates are taken by value and moved in, so each command owns its own copies.
    TemplateEditCommand(DesignerModel *model, const QString &text, ReportTemplate before, ReportTemplate after,
                        const DesignerSelection &selectionBefore, const DesignerSelection &selectionAfter)
        : QUndoCommand(text), m_model(model), m_before(std::move(before)), m_after(std::move(after)),
          m_selectionBefore(selectionBefore), m_selectionAfter(selectionAfter)
    {}
    // Undo restores both the template and the selection from before the edit.
    void undo() override { m_model->apply(m_before, m_selectionBefore); }
    // QUndoStack::push calls redo, so the first redo is what applies an edit.
    void redo() override { m_model->apply(m_after, m_selectionAfter); }

private:
    DesignerModel *m_model;
    ReportTemplate m_before, m_after;
    DesignerSelection m_selectionBefore, m_selectionAfter;
};

namespace {

int bandHeightOf(const ReportTemplate &t, BandType type)
{
    // A band the template lacks counts as height 0.
    const ReportBand *b = t.band(type);
    return b ? b->height : 0;
}

// The box a line or a shape covers.
QRect boxOf(const ReportItem &item)
{
    const int left = std::min(item.x, item.x + item.width);
    const int top = std::min(item.y, item.y + item.height);
    return QRect(left, top, std::abs(item.width), std::abs(item.height));
}

// The highest height the band may take so that the bands of one page still
// fit between the margins (the rule the template check applies).
int maximumHeightIn(const ReportTemplate &t, int band)
{
    // An index out of range gives 0.
    if (band < 0 || band >= static_cast<int>(t.bands.size()))
        return 0;
    const int room = t.contentBottom() - t.contentTop();
    const int page = bandHeightOf(t, BandType::PageHeader) + bandHeightOf(t, BandType::PageFooter);
    const int header = bandHeightOf(t, BandType::MasterHeader);
    // The larger of the detail and master footer heights is reserved.
    const int body = std::max(bandHeightOf(t, BandType::Detail), bandHeightOf(t, BandType::MasterFooter));
    const ReportBand &b = t.bands[band];
    // For example, take room 2770, page header 150, page footer 100, master header 200, detail 80
    // and master footer 120. Detail may reach 2770-250-200=2320, the master header
    // 2770-250-120=2400, and the page header 2770-100-200-120=2350.
    switch (b.type) {
    case BandType::Detail:
    case BandType::MasterFooter:
        return room - page - header;
    case BandType::MasterHeader:
        return room - page - body;
    case BandType::PageHeader:
    case BandType::PageFooter:
        // A page band subtracts only the other page band, not itself.
        return room - (page - b.height) - header - body;
    }
    return 0;
}

} // namespace

QString BandCaption(BandType type)
{
    switch (type) {
    case BandType::PageHeader:
        return QStringLiteral("页眉");
    case BandType::MasterHeader:
        return QStringLiteral("表头");
    case BandType::Detail:
        return QStringLiteral("明细");
    case BandType::MasterFooter:
        return QStringLiteral("表尾");
    case BandType::PageFooter:
        return QStringLiteral("页脚");
    }
    // A value outside the listed types gives an empty caption.
    return QString();
}

QString DescribeTemplateProblem(const QString &problem)
{
    return TemplateProblemText(problem);
}

DesignerModel::DesignerModel(QObject *parent) : QObject(parent), m_undo(new QUndoStack(this))
{
    // The stack reports cleanliness, so the flag is inverted into "modified".
    connect(m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

DesignerModel::~DesignerModel() = default;

void DesignerModel::setTemplate(const ReportTemplate &report, const QString &path)
{
    // Clearing the stack makes a loaded template start clean, with nothing to undo back past it.
    m_undo->clear();
    m_report = report;
    m_selection = DesignerSelection();
    if (m_path != path) {
        m_path = path;
        emit pathChanged(m_path);
    }
    emit templateChanged();
    emit selectionChanged();
    emit modifiedChanged(false);
}

bool DesignerModel::isModified() const
{
    return !m_undo->isClean();
}

void DesignerModel::setGridStep(int units)
{
    // The step is kept in 0–200 units.
    m_grid = std::clamp(units, 0, 200);
}

int DesignerModel::snap(int units) const
{
    // A step of 0 or 1 leaves values as they are.
    if (m_grid <= 1)
        return units;
    // This rounds to the nearest multiple, with ties going up. For example, with grid 10, 14 gives
    // 10 and 15 gives 20. For -14, down is -20 and the difference is 6, so the result is -10. For
    // -16 the difference is 4, so the result is -20.
    const int down = units >= 0 ? units / m_grid * m_grid : -((-units + m_grid - 1) / m_grid * m_grid);
    return units - down >= (m_grid + 1) / 2 ? down + m_grid : down;
}

ItemRef DesignerModel::selectedItem() const
{
    return m_selection.isValid() ? m_selection : ItemRef();
}

DesignerSelection DesignerModel::validated(const DesignerSelection &selection) const
{
    DesignerSelection s = selection;
    // A band out of range clears the whole selection. An item out of range keeps the band with
    // item -1.
    if (s.band < 0 || s.band >= static_cast<int>(m_report.bands.size()))
        return DesignerSelection();
    if (s.item < 0 || s.item >= static_cast<int>(m_report.bands[s.band].items.size()))
        s.item = -1;
    return s;
}

void DesignerModel::select(const DesignerSelection &selection)
{
    const DesignerSelection s = validated(selection);
    // An unchanged selection emits no signal.
    if (s == m_selection)
        return;
    m_selection = s;
    emit selectionChanged();
}

const ReportItem *DesignerModel::item(const ItemRef &ref) const
{
    // A ref outside the bands or items gives null.
    if (!ref.isValid() || ref.band >= static_cast<int>(m_report.bands.size()))
        return nullptr;
    const ReportBand &b = m_report.bands[ref.band];
    if (ref.item >= static_cast<int>(b.items.size()))
        return nullptr;
    return &b.items[ref.item];
}

std::vector<int> DesignerModel::bandOrder() const
{
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(m_report.bands.size()); ++i)
        order.push_back(i);
    // The sort is stable, so bands of one type keep their file order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return static_cast<int>(m_report.bands[a].type) < static_cast<int>(m_report.bands[b].type);
    });
    return order;
}

int DesignerModel::bandIndex(BandType type) const
{
    for (int i = 0; i < static_cast<int>(m_report.bands.size()); ++i)
        if (m_report.bands[i].type == type)
            return i;
    return -1;
}

int DesignerModel::bandTop(int band) const
{
    int y = m_report.contentTop();
    // The page footer is left out of the stack and placed after the loop.
    int footer = -1;
    for (int b : bandOrder()) {
        if (m_report.bands[b].type == BandType::PageFooter) {
            footer = b;
            continue;
        }
        if (b == band)
            return y;
        y += m_report.bands[b].height;
    }
    if (footer == band && band >= 0)
        return std::max(y, m_report.contentBottom() - m_report.bands[band].height);
    // A band not found returns the end of the stack.
    return y;
}

int DesignerModel::bandAt(int pageY) const
{
    for (int b : bandOrder()) {
        const int top = bandTop(b);
        // Ranges are half-open, so a y on a boundary belongs to the lower band.
        if (pageY >= top && pageY < top + m_report.bands[b].height)
            return b;
    }
    return -1;
}

int DesignerModel::minimumBandHeight(int band) const
{
    if (band < 0 || band >= static_cast<int>(m_report.bands.size()))
        return 0;
    const ReportBand &b = m_report.bands[band];
    // The detail band must keep at least 1 unit. Every band must reach its lowest item.
    int lowest = b.type == BandType::Detail ? 1 : 0;
    for (const ReportItem &item : b.items)
        lowest = std::max(lowest, boxOf(item).bottom() + 1);
    return lowest;
}

int DesignerModel::maximumBandHeight(int band) const
{
    return maximumHeightIn(m_report, band);
}

ReportBand &DesignerModel::bandOf(ReportTemplate &report, int band) const
{
    // A bad index throws and leaves the template untouched.
    if (band < 0 || band >= static_cast<int>(report.bands.size()))
        throw AppError(QStringLiteral("请先选择一个栏。"));
    return report.bands[band];
}

void DesignerModel::checkRef(const ItemRef &ref) const
{
    if (!item(ref))
        throw AppError(QStringLiteral("请先选择一个项目。"));
}

void DesignerModel::clampIntoBand(ReportItem &item, int bandHeight, int contentWidth) const
{
    if (item.type == ItemType::Line) {
        item.width = std::clamp(item.width, -contentWidth, contentWidth);
        item.height = std::clamp(item.height, -bandHeight, bandHeight);
    } else {
        // A box item needs at least kMinimumSize of band height, so a lower band refuses it
        // outright.
        if (bandHeight < kMinimumSize)
            throw AppError(QStringLiteral("这个栏的高度放不下项目，请先加大栏高。"));
        // Boxes are at least kMinimumSize in each direction. Lines may have zero or negative
        // extent, bounded by the room.
        item.width = std::clamp(item.width, kMinimumSize, std::max(kMinimumSize, contentWidth));
        item.height = std::clamp(item.height, kMinimumSize, bandHeight);
    }
    const QRect box = boxOf(item);
    // Shift the item back inside: left and top edges first, so an item
    // wider than the room keeps its left edge on the band.
    int dx = 0, dy = 0;
    // For example, with content width 1800, a box at x=1700 and width 300 gets dx=-200 and ends at
    // x=1500.
    if (box.x() + box.width() > contentWidth)
        dx = contentWidth - (box.x() + box.width());
    if (box.x() + dx < 0)
        dx = -box.x();
    if (box.y() + box.height() > bandHeight)
        dy = bandHeight - (box.y() + box.height());
    if (box.y() + dy < 0)
        dy = -box.y();
    item.x += dx;
    item.y += dy;
}

void DesignerModel::commit(const QString &text, ReportTemplate after, const DesignerSelection &selectionAfter)
{
    // Checking comes before any change, so a failing edit leaves m_report and the stack as they
    // were.
    const QString problem = CheckTemplate(after);
    if (!problem.isEmpty())
        throw AppError(DescribeTemplateProblem(problem));
    // An edit that changes nothing only moves the selection, adding no undo entry and no modified
    // state.
    if (TemplateToJson(after) == TemplateToJson(m_report)) {
        select(selectionAfter);
        return;
    }
    m_undo->push(new TemplateEditCommand(this, text, m_report, std::move(after), m_selection, selectionAfter));
}

void DesignerModel::apply(const ReportTemplate &report, const DesignerSelection &selection)
{
    m_report = report;
    // The selection is cleared before templateChanged so handlers rebuilding from the new template
    // never see a selection naming removed items.
    m_selection = DesignerSelection();
    emit templateChanged();
    // The requested selection is then checked against the new template.
    m_selection = validated(selection);
    emit selectionChanged();
}

ItemRef DesignerModel::addItem(int band, const ReportItem &item)
{
    ReportTemplate after = m_report;
    ReportBand &b = bandOf(after, band);
    ReportItem added = item;
    clampIntoBand(added, b.height, after.contentWidth());
    b.items.push_back(added);
    // The new item is the band's last.
    const ItemRef ref{band, static_cast<int>(b.items.size()) - 1};
    commit(QStringLiteral("添加项目"), std::move(after), ref);
    return ref;
}

ItemRef DesignerModel::addNewItem(int band, ItemType type, const QPoint &pos)
{
    ReportItem item;
    item.type = type;
    item.x = pos.x();
    item.y = pos.y();
    switch (type) {
    case ItemType::Text:
        // Default sizes for new items are in tenths of a millimetre.
        item.width = 300;
        item.height = 60;
        item.text = QStringLiteral("文本");
        break;
    case ItemType::Line:
        item.width = 300;
        // A new line is horizontal, 30 mm long.
        item.height = 0;
        break;
    case ItemType::Rect:
        item.width = 300;
        item.height = 100;
        break;
    }
    return addItem(band, item);
}

ItemRef DesignerModel::addField(int band, const QString &field, const QPoint &pos)
{
    QString text = field.trimmed();
    if (text.isEmpty())
        throw AppError(QStringLiteral("请先选择一个字段。"));
    // A bare column name is wrapped, so "khmc" becomes "[khmc]". Text already starting with '[' is
    // kept.
    if (!text.startsWith(QLatin1Char('[')))
        text = QLatin1Char('[') + text + QLatin1Char(']');
    ReportItem item;
    item.type = ItemType::Text;
    item.text = text;
    item.x = pos.x();
    item.y = pos.y();
    item.width = 250;
    item.height = 60;
    if (band >= 0 && band < static_cast<int>(m_report.bands.size()))
        item.height = std::clamp(m_report.bands[band].height, kMinimumSize, 60);
    return addItem(band, item);
}

void DesignerModel::deleteItem(const ItemRef &ref)
{
    checkRef(ref);
    ReportTemplate after = m_report;
    auto &items = after.bands[ref.band].items;
    // Later items in the band shift down one index.
    items.erase(items.begin() + ref.item);
    // Only the band stays selected.
    commit(QStringLiteral("删除项目"), std::move(after), {ref.band, -1});
}

void DesignerModel::moveItemBy(const ItemRef &ref, int dx, int dy)
{
    checkRef(ref);
    ReportTemplate after = m_report;
    ReportBand &b = after.bands[ref.band];
    ReportItem &moved = b.items[ref.item];
    moved.x += dx;
    moved.y += dy;
    clampIntoBand(moved, b.height, after.contentWidth());
    commit(QStringLiteral("移动"), std::move(after), ref);
}

ItemRef DesignerModel::moveItemTo(const ItemRef &ref, int band, const QPoint &pos)
{
    checkRef(ref);
    ReportTemplate after = m_report;
    ReportBand &target = bandOf(after, band);
    ReportItem moved = after.bands[ref.band].items[ref.item];
    // The position is that of the item's box; a line keeps its direction.
    const QRect box = boxOf(moved);
    // Only the box moves. For example, a line at x=100 with width -80 has its box at 20, so a
    // target of 40 sets x=120 and the width stays -80.
    moved.x += pos.x() - box.x();
    moved.y += pos.y() - box.y();
    clampIntoBand(moved, target.height, after.contentWidth());
    ItemRef result = ref;
    // Within one band the item keeps its index.
    if (band == ref.band) {
        target.items[ref.item] = moved;
    } else {
        auto &from = after.bands[ref.band].items;
        // Across bands the item leaves its old list and is appended to the target, whose height
        // now governs the clamp.
        from.erase(from.begin() + ref.item);
        target.items.push_back(moved);
        result = {band, static_cast<int>(target.items.size()) - 1};
    }
    commit(QStringLiteral("移动"), std::move(after), result);
    return result;
}

void DesignerModel::resizeItem(const ItemRef &ref, const QRect &geometry)
{
    checkRef(ref);
    ReportTemplate after = m_report;
    ReportBand &b = after.bands[ref.band];
    ReportItem &resized = b.items[ref.item];
    if (resized.type == ItemType::Line) {
        // Keep the line's direction within its new box.
        const int w = std::max(0, geometry.width());
        const int h = std::max(0, geometry.height());
        resized.x = resized.width < 0 ? geometry.x() + w : geometry.x();
        resized.y = resized.height < 0 ? geometry.y() + h : geometry.y();
        resized.width = resized.width < 0 ? -w : w;
        resized.height = resized.height < 0 ? -h : h;
    } else {
        resized.x = geometry.x();
        resized.y = geometry.y();
        resized.width = geometry.width();
        resized.height = geometry.height();
    }
    clampIntoBand(resized, b.height, after.contentWidth());
    commit(QStringLiteral("改变大小"), std::move(after), ref);
}

void DesignerModel::resizeItemBy(const ItemRef &ref, int dw, int dh)
{
    checkRef(ref);
    // The box keeps its top-left corner, and sizes never go below 0 here. clampIntoBand then
    // applies the minimum for boxes.
    QRect box = boxOf(*item(ref));
    box.setWidth(std::max(0, box.width() + dw));
    box.setHeight(std::max(0, box.height() + dh));
    resizeItem(ref, box);
}

void DesignerModel::moveLineEnds(const ItemRef &ref, const QPoint &start, const QPoint &end)
{
    checkRef(ref);
    ReportTemplate after = m_report;
    ReportBand &b = after.bands[ref.band];
    ReportItem &line = b.items[ref.item];
    if (line.type != ItemType::Line)
        throw AppError(QStringLiteral("只有线条才有两个端点。"));
    const int width = after.contentWidth();
    // Each end is kept inside the band.
    const QPoint a(std::clamp(start.x(), 0, width), std::clamp(start.y(), 0, b.height));
    const QPoint z(std::clamp(end.x(), 0, width), std::clamp(end.y(), 0, b.height));
    line.x = a.x();
    line.y = a.y();
    // The start becomes x, y, and the end is stored as the offset from it.
    line.width = z.x() - a.x();
    line.height = z.y() - a.y();
    commit(QStringLiteral("改变大小"), std::move(after), ref);
}

void DesignerModel::setItem(const ItemRef &ref, const ReportItem &value)
{
    checkRef(ref);
    ReportTemplate after = m_report;
    ReportBand &b = after.bands[ref.band];
    ReportItem changed = value;
    // The new values are clamped against the item's current band.
    clampIntoBand(changed, b.height, after.contentWidth());
    b.items[ref.item] = changed;
    commit(QStringLiteral("修改属性"), std::move(after), ref);
}

int DesignerModel::addBand(BandType type, int height)
{
    // A template holds at most one band of each type.
    if (bandIndex(type) >= 0)
        throw AppError(QStringLiteral("报表已经有%1栏。").arg(BandCaption(type)));
    ReportTemplate after = m_report;
    ReportBand band;
    band.type = type;
    band.height = std::max(type == BandType::Detail ? 1 : 0, height);
    // Keep the file's bands in their printing order.
    auto at = std::find_if(after.bands.begin(), after.bands.end(),
                           [type](const ReportBand &b) { return static_cast<int>(b.type) > static_cast<int>(type); });
    const int index = static_cast<int>(at - after.bands.begin());
    after.bands.insert(at, band);
    // The new band takes no more than the room the page has left.
    ReportBand &added = after.bands[index];
    // The limit is computed on the template with the new band in it, so it reflects the room the
    // other bands leave.
    added.height = std::max(type == BandType::Detail ? 1 : 0, std::min(added.height, maximumHeightIn(after, index)));
    commit(QStringLiteral("添加栏"), std::move(after), {index, -1});
    return index;
}

void DesignerModel::deleteBand(int band)
{
    ReportTemplate after = m_report;
    // This call only validates the index.
    bandOf(after, band);
    after.bands.erase(after.bands.begin() + band);
    commit(QStringLiteral("删除栏"), std::move(after), DesignerSelection());
}

void DesignerModel::setBandHeight(int band, int height)
{
    ReportTemplate after = m_report;
    ReportBand &b = bandOf(after, band);
    const int lowest = minimumBandHeight(band);
    const int highest = maximumBandHeight(band);
    // When the limits conflict, the items' minimum wins over the page room.
    b.height = std::max(lowest, std::min(height, highest));
    // The selected item survives only if it belongs to this band.
    commit(QStringLiteral("栏高"), std::move(after), {band, m_selection.band == band ? m_selection.item : -1});
}

void DesignerModel::setFillRows(int band, int rows)
{
    ReportTemplate after = m_report;
    ReportBand &b = bandOf(after, band);
    // Fill rows are kept in 0–1000.
    b.fillRows = std::clamp(rows, 0, 1000);
    commit(QStringLiteral("补足行数"), std::move(after), {band, m_selection.band == band ? m_selection.item : -1});
}

void DesignerModel::setPage(const ReportPage &page)
{
    ReportTemplate after = m_report;
    after.page = page;
    // Say which item stops a narrower page, rather than moving it silently.
    const int width = after.contentWidth();
    // A width of 0 or less skips the check.
    if (width > 0)
        for (const ReportBand &b : after.bands)
            for (const ReportItem &item : b.items)
                if (boxOf(item).x() + boxOf(item).width() > width)
                    throw AppError(
                        QStringLiteral("页面的可打印宽度（%1毫米）放不下%2栏的项目，请先把项目移到左边或改小。")
                            .arg(width / 10.0)
                            .arg(BandCaption(b.type)));
    // The selection is kept as it is.
    commit(QStringLiteral("页面设置"), std::move(after), m_selection);
}

void DesignerModel::save()
{
    // A template with no path must go through saveAs.
    if (m_path.isEmpty())
        throw AppError(QStringLiteral("报表模板还没有文件名，请用“另存为”保存。"));
    const QString problem = CheckTemplate(m_report);
    if (!problem.isEmpty())
        throw AppError(DescribeTemplateProblem(problem));
    SaveTemplateFile(m_path, m_report);
    // Marking the stack clean emits cleanChanged when the state changes, which reaches
    // modifiedChanged(false).
    m_undo->setClean();
}

void DesignerModel::saveAs(const QString &path)
{
    QString file = path;
    // A name with no suffix gets ".rmf".
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".rmf");
    const QString problem = CheckTemplate(m_report);
    if (!problem.isEmpty())
        throw AppError(DescribeTemplateProblem(problem));
    SaveTemplateFile(file, m_report);
    if (m_path != file) {
        m_path = file;
        emit pathChanged(m_path);
    }
    m_undo->setClean();
    // This is emitted directly as well, because setClean emits nothing when the stack is already
    // clean.
    emit modifiedChanged(false);
}
