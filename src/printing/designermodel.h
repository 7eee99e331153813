#pragma once
// The document of the report designer: one template, the file it belongs
// to, the selection, and every edit as an undoable command on a QUndoStack.
// It knows no widget; the designer window (reportdesigner.h) shows it and
// calls its edits, and tests drive it directly.
//
// Every edit keeps the template valid for the renderer: geometry is clamped
// into the item's band and the page's printable width, and an edit that
// would still leave the template unusable (a page too small for its bands,
// margins that leave no room) is refused with an AppError, leaving the
// template and the undo history unchanged.
#include "printing/reporttemplate.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QUndoStack;

// An item of the template: its band's index in ReportTemplate::bands and
// its index in that band's items.
struct ItemRef {
    int band = -1;
    int item = -1;
    bool isValid() const { return band >= 0 && item >= 0; }
    bool operator==(const ItemRef &other) const = default;
};

// What is selected: an item, or only a band (item -1), or nothing (band -1).
using DesignerSelection = ItemRef;

class DesignerModel : public QObject {
    Q_OBJECT
public:
    explicit DesignerModel(QObject *parent = nullptr);
    ~DesignerModel() override;

    // Starts on a template and the file it came from ("" for a template
    // that has no file yet). The undo history is emptied and the document
    // counts as unmodified.
    void setTemplate(const ReportTemplate &report, const QString &path);
    const ReportTemplate &report() const { return m_report; }
    QString path() const { return m_path; }
    // True when the template differs from what was last loaded or saved.
    bool isModified() const;
    QUndoStack *undoStack() const { return m_undo; }

    // The grid that moves and sizes snap to, in 0.1 mm (0: no grid).
    int gridStep() const { return m_grid; }
    void setGridStep(int units);
    // The nearest grid position (the value itself when there is no grid).
    int snap(int units) const;

    // Selection (not part of the undo history, but restored with it).
    DesignerSelection selection() const { return m_selection; }
    ItemRef selectedItem() const;
    int selectedBand() const { return m_selection.band; }
    void select(const DesignerSelection &selection);
    void selectBand(int band) { select({band, -1}); }
    // The item a reference names, or nullptr.
    const ReportItem *item(const ItemRef &ref) const;

    // Bands in the order they are printed and shown (page header, master
    // header, detail, master footer, page footer), as indexes into bands.
    std::vector<int> bandOrder() const;
    int bandIndex(BandType type) const;
    // Where the designer shows a band: the top of its area on the page, in
    // 0.1 mm from the page's top edge. The bands follow one another from
    // the top margin; the page footer sits on the bottom margin as printed,
    // or under the other bands when they reach that far.
    int bandTop(int band) const;
    // The band whose shown area holds the page position y (0.1 mm), or -1.
    int bandAt(int pageY) const;
    // The lowest height a band may take: the bottom of its lowest item.
    int minimumBandHeight(int band) const;
    // The highest height a band may take on this page.
    int maximumBandHeight(int band) const;

    // Edits. Each pushes one command (nothing when it changes nothing) and
    // selects what it made or changed. They throw AppError when refused.
    ItemRef addItem(int band, const ReportItem &item);
    // A new item of that type with the designer's default size at pos.
    ItemRef addNewItem(int band, ItemType type, const QPoint &pos);
    // A text item showing a field ("[khmc]") at pos.
    ItemRef addField(int band, const QString &field, const QPoint &pos);
    void deleteItem(const ItemRef &ref);
    // Moves by a distance (arrow keys); clamped into the band.
    void moveItemBy(const ItemRef &ref, int dx, int dy);
    // Moves to a position of a band, possibly another one (the mouse);
    // returns where the item is afterwards.
    ItemRef moveItemTo(const ItemRef &ref, int band, const QPoint &pos);
    // New position and size (the item's box; a line keeps its direction).
    void resizeItem(const ItemRef &ref, const QRect &geometry);
    void resizeItemBy(const ItemRef &ref, int dw, int dh);
    // Puts a line's two ends (band coordinates), each kept inside the band.
    void moveLineEnds(const ItemRef &ref, const QPoint &start, const QPoint &end);
    // Replaces the item's properties (the property panel). Its geometry is
    // clamped into the band like a move.
    void setItem(const ItemRef &ref, const ReportItem &value);
    // Adds the band of that type (an empty one of the given height).
    int addBand(BandType type, int height);
    void deleteBand(int band);
    void setBandHeight(int band, int height);
    void setFillRows(int band, int rows);
    void setPage(const ReportPage &page);

    // Writes the template to its file (throws AppError when there is none,
    // or when the file cannot be written; the file on disk is then as it was).
    void save();
    // Writes it to another file, which becomes the document's file.
    void saveAs(const QString &path);

    // The smallest width and height of a text or rectangle item.
    static constexpr int kMinimumSize = 10;

signals:
    // The template changed (an edit, an undo or redo, or setTemplate).
    void templateChanged();
    void selectionChanged();
    void modifiedChanged(bool modified);
    void pathChanged(const QString &path);

private:
    friend class TemplateEditCommand;
    // Validates the changed template and pushes it as one command.
    void commit(const QString &text, ReportTemplate after, const DesignerSelection &selectionAfter);
    // Sets a state (the commands' undo and redo).
    void apply(const ReportTemplate &report, const DesignerSelection &selection);
    DesignerSelection validated(const DesignerSelection &selection) const;
    ReportBand &bandOf(ReportTemplate &report, int band) const;
    void checkRef(const ItemRef &ref) const;
    void clampIntoBand(ReportItem &item, int bandHeight, int contentWidth) const;

    ReportTemplate m_report;
    QString m_path;
    DesignerSelection m_selection;
    QUndoStack *m_undo;
    int m_grid = 10;
};

// A refusal of CheckTemplate in words for the operator.
QString DescribeTemplateProblem(const QString &problem);
// The designer's name of a band ("页眉", "表头", "明细", "表尾", "页脚").
QString BandCaption(BandType type);
