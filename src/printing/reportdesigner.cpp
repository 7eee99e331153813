/*
 * A dialog for editing a report template. It loads the template and its path into a DesignerModel
 * and builds a DesignerScene on that model. It then lays out a tool bar, the field list, a
 * DesignerView and a scrollable DesignerPropertyPanel. Actions and field activations call the
 * Click handlers, each running its work inside RunAction; the save handlers use RunAction's result
 * to know whether the save went through. Signals from the model keep the title and the enabled
 * actions current. A save records the template and path, and OpenReportDesigner hands them back to
 * the engine after the dialog closes.
 */
#include "printing/reportdesigner.h"

#include "data/errors.h"
#include "data/paths.h"
#include "printing/designerfieldlist.h"
#include "printing/designerpropertypanel.h"
#include "printing/designerscene.h"
#include "printing/designerview.h"
#include "printing/reportengine.h"
#include "printing/reportpreview.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/prompt.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QDoubleSpinBox>
#include <cmath>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

const char *const kTemplateFilter = "报表模板 (*.rmf);;所有文件 (*)";

QAction *action(QObject *parent, const char *name, const QString &caption, const QKeySequence &keys = QKeySequence())
{
    // The action belongs to parent. An empty key sequence leaves it without a shortcut.
    auto *a = new QAction(caption, parent);
    a->setObjectName(QLatin1String(name));
    if (!keys.isEmpty())
        a->setShortcut(keys);
    return a;
}

bool sameFile(const QString &a, const QString &b)
{
    // Two paths match only when both are non-empty and their absolute paths are equal as text, so
    // a template with no path never counts as the same file as another.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

ReportDesigner::ReportDesigner(const ReportTemplate &report, const QString &path, QWidget *parent,
                               const ReportFields &fields)
    : QDialog(parent), m_model(new DesignerModel(this))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The template is in the model before the scene is made, so the scene's first rebuild draws
    // it.
    m_model->setTemplate(report, path);
    m_scene = new DesignerScene(m_model, this);

    // The tool bar.
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actOpen = action(this, "actOpen", QStringLiteral("打开"), QKeySequence::Open);
    actSave = action(this, "actSave", QStringLiteral("保存"), QKeySequence::Save);
    actSaveAs = action(this, "actSaveAs", QStringLiteral("另存为"));
    // The undo and redo actions come from the model's undo stack, which enables them and sets
    // their text as steps are pushed and undone.
    actUndo = m_model->undoStack()->createUndoAction(this, QStringLiteral("撤销"));
    actUndo->setObjectName(QStringLiteral("actUndo"));
    actUndo->setShortcut(QKeySequence::Undo);
    actRedo = m_model->undoStack()->createRedoAction(this, QStringLiteral("重做"));
    actRedo->setObjectName(QStringLiteral("actRedo"));
    // Ctrl+Y and Ctrl+Shift+Z both redo, whatever the platform's own key is.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoKeys.contains(keys))
            redoKeys << keys;
    actRedo->setShortcuts(redoKeys);
    actText = action(this, "actText", QStringLiteral("文本"));
    actLine = action(this, "actLine", QStringLiteral("线条"));
    actRect = action(this, "actRect", QStringLiteral("矩形"));
    actDelete = action(this, "actDelete", QStringLiteral("删除项目"));
    actAddBand = action(this, "actAddBand", QStringLiteral("添加栏"));
    menuBands = new QMenu(this);
    menuBands->setObjectName(QStringLiteral("menuBands"));
    // One menu entry per band type. Each entry's object name is "actBand_" plus the type's name,
    // which updateActions matches to enable only the types the template lacks.
    for (BandType type : {BandType::PageHeader, BandType::MasterHeader, BandType::Detail, BandType::MasterFooter,
                          BandType::PageFooter}) {
        QAction *a = menuBands->addAction(BandCaption(type));
        a->setObjectName(QStringLiteral("actBand_") + BandTypeName(type));
        connect(a, &QAction::triggered, this, [this, type] { AddBandClick(type); });
    }
    actAddBand->setMenu(menuBands);
    actDeleteBand = action(this, "actDeleteBand", QStringLiteral("删除栏"));
    actPreview = action(this, "actPreview", QStringLiteral("预览"));
    actClose = action(this, "actClose", QStringLiteral("关闭"));

    edGrid = new QDoubleSpinBox(this);
    edGrid->setObjectName(QStringLiteral("edGrid"));
    // The box shows millimetres while the model keeps 0.1 mm units: a step of 50 shows as 5.0 mm,
    // and 0 shows the special value text.
    edGrid->setRange(0, 10);
    edGrid->setDecimals(1);
    edGrid->setSingleStep(0.5);
    edGrid->setSuffix(QStringLiteral(" mm"));
    edGrid->setSpecialValueText(QStringLiteral("不对齐"));
    edGrid->setValue(m_model->gridStep() / 10.0);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        cbZoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is the 100% entry, matching the zoom of 1.0 the view starts with.
    cbZoom->setCurrentIndex(2);

    toolBar->addAction(actOpen);
    toolBar->addAction(actSave);
    toolBar->addAction(actSaveAs);
    toolBar->addSeparator();
    toolBar->addAction(actUndo);
    toolBar->addAction(actRedo);
    toolBar->addSeparator();
    toolBar->addAction(actText);
    toolBar->addAction(actLine);
    toolBar->addAction(actRect);
    toolBar->addAction(actDelete);
    toolBar->addSeparator();
    toolBar->addAction(actAddBand);
    // InstantPopup opens the band menu on a click, since actAddBand itself has no handler.
    if (auto *b = qobject_cast<QToolButton *>(toolBar->widgetForAction(actAddBand)))
        b->setPopupMode(QToolButton::InstantPopup);
    toolBar->addAction(actDeleteBand);
    toolBar->addSeparator();
    toolBar->addWidget(new QLabel(QStringLiteral(" 网格 "), this));
    toolBar->addWidget(edGrid);
    toolBar->addWidget(new QLabel(QStringLiteral(" 缩放 "), this));
    toolBar->addWidget(cbZoom);
    toolBar->addSeparator();
    toolBar->addAction(actPreview);
    // The expanding spacer pushes the close action to the tool bar's right end.
    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    toolBar->addAction(actClose);

    // Field list, sheet, properties.
    fieldList = new DesignerFieldList(fields, this);
    view = new DesignerView(m_scene, this);
    propertyPanel = new DesignerPropertyPanel(m_model, this);
    auto *panelScroll = new QScrollArea(this);
    panelScroll->setObjectName(QStringLiteral("panelScroll"));
    panelScroll->setWidget(propertyPanel);
    panelScroll->setWidgetResizable(true);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With horizontal scrolling off, the scroll area is made as wide as the panel's size hint plus
    // 24 pixels.
    panelScroll->setMinimumWidth(propertyPanel->sizeHint().width() + 24);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(fieldList);
    splitter->addWidget(view);
    splitter->addWidget(panelScroll);
    // Only the view (index 1) takes extra width when the dialog is resized; the field list and the
    // panel keep theirs.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setSizes({200, 1000, panelScroll->minimumWidth()});

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setText(QStringLiteral("拖动项目移动，拖动小方块改变大小；方向键移动一格，Ctrl+方向键移动0.1毫米，"
                                      "Shift+方向键改变大小；把字段拖到栏里，或双击字段放在所选项目右边。"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(lblStatus);

    connect(actOpen, &QAction::triggered, this, [this] { OpenClick(); });
    connect(actSave, &QAction::triggered, this, [this] { SaveClick(); });
    connect(actSaveAs, &QAction::triggered, this, [this] { SaveAsClick(); });
    connect(actText, &QAction::triggered, this, [this] { AddItemClick(ItemType::Text); });
    connect(actLine, &QAction::triggered, this, [this] { AddItemClick(ItemType::Line); });
    connect(actRect, &QAction::triggered, this, [this] { AddItemClick(ItemType::Rect); });
    connect(actDelete, &QAction::triggered, this, [this] { DeleteClick(); });
    connect(actDeleteBand, &QAction::triggered, this, [this] { DeleteBandClick(); });
    connect(actPreview, &QAction::triggered, this, [this] { PreviewClick(); });
    // Close goes through the overridden reject, so it asks about changes the same way as the
    // window's close button and Escape do.
    connect(actClose, &QAction::triggered, this, &ReportDesigner::reject);
    connect(edGrid, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        // Example: 2.5 mm becomes a grid step of 25 units. The scene is repainted right away.
        m_model->setGridStep(static_cast<int>(std::lround(mm * 10)));
        m_scene->update();
    });
    // activated fires only when the user picks an entry, not on setCurrentIndex, so the
    // zoomChanged handler below does not loop back into setZoom.
    connect(cbZoom, &QComboBox::activated, this,
            [this](int index) { view->setZoom(cbZoom->itemData(index).toDouble()); });
    // Ctrl and the wheel zoom too; the box shows a listed zoom, else nothing.
    connect(view, &DesignerView::zoomChanged, this, [this](double zoom) {
        // If several entries match, the last one wins. With no match the index stays -1 and the
        // box shows no entry, e.g. after a wheel zoom from 125% to 156.25%.
        int index = -1;
        for (int i = 0; i < cbZoom->count(); ++i)
            if (qFuzzyCompare(cbZoom->itemData(i).toDouble(), zoom))
                index = i;
        cbZoom->setCurrentIndex(index);
    });
    connect(fieldList, &DesignerFieldList::fieldActivated, this, [this](const QString &f) { FieldActivated(f); });
    // The panel's text box gets the focus with all of its text selected, so typing replaces the
    // text.
    connect(m_scene, &DesignerScene::editTextRequested, this, [this] {
        propertyPanel->edText->setFocus();
        propertyPanel->edText->selectAll();
    });
    connect(m_model, &DesignerModel::modifiedChanged, this, &ReportDesigner::updateTitle);
    connect(m_model, &DesignerModel::pathChanged, this, &ReportDesigner::updateTitle);
    connect(m_model, &DesignerModel::selectionChanged, this, &ReportDesigner::updateActions);
    connect(m_model, &DesignerModel::templateChanged, this, &ReportDesigner::updateActions);

    updateTitle();
    updateActions();
    resize(1400, 860);
    view->setFocus();
}

void ReportDesigner::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Start at the sheet's top left corner, with the band captions.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

void ReportDesigner::updateTitle()
{
    const QString path = m_model->path();
    // A template without a path shows the new-report name, and a modified one gets " *" after its
    // name.
    const QString name = path.isEmpty() ? QStringLiteral("（新报表）") : QFileInfo(path).fileName();
    setWindowTitle(
        QStringLiteral("报表设计 - %1%2").arg(name, m_model->isModified() ? QStringLiteral(" *") : QString()));
}

void ReportDesigner::updateActions()
{
    // Adding items needs at least one band, and a band type can be added only while bandIndex
    // finds none of that type.
    actDelete->setEnabled(m_model->selectedItem().isValid());
    actDeleteBand->setEnabled(m_model->selectedBand() >= 0);
    const bool anyBand = !m_model->report().bands.empty();
    actText->setEnabled(anyBand);
    actLine->setEnabled(anyBand);
    actRect->setEnabled(anyBand);
    for (QAction *a : menuBands->actions())
        for (BandType type : {BandType::PageHeader, BandType::MasterHeader, BandType::Detail, BandType::MasterFooter,
                              BandType::PageFooter})
            if (a->objectName() == QStringLiteral("actBand_") + BandTypeName(type))
                a->setEnabled(m_model->bandIndex(type) < 0);
}

void ReportDesigner::recordSave()
{
    // Copies of the saved template and path are kept so they are still available after the dialog
    // closes, for OpenReportDesigner to read.
    m_saved = true;
    m_savedTemplate = m_model->report();
    m_savedPath = m_model->path();
    updateTitle();
}

// The band for a new item is the chosen band, else the detail band, else the first band in band
// order. With no band at all, it throws so the caller's RunAction shows the message.
int ReportDesigner::targetBand() const
{
    if (m_model->selectedBand() >= 0)
        return m_model->selectedBand();
    const int detail = m_model->bandIndex(BandType::Detail);
    if (detail >= 0)
        return detail;
    const std::vector<int> order = m_model->bandOrder();
    if (order.empty())
        throw AppError(QStringLiteral("报表还没有栏，请先用“添加栏”添加一个。"));
    return order.front();
}

// With no chosen item, or one in another band, the place is (0, 0). Width and height may be
// negative, so max and min find the item's right and top edges either way. Example: an item at x
// 100 with width 400 has its right edge at 500. With a content width of 1800, a 300-wide item goes
// at (500, top). With 750, 500 + 300 does not fit, so it goes at (0, bottom).
QPoint ReportDesigner::placeFor(int band, int width) const
{
    const ItemRef chosen = m_model->selectedItem();
    const ReportItem *item = m_model->item(chosen);
    if (!item || chosen.band != band)
        return QPoint(0, 0);
    const int right = std::max(item->x, item->x + item->width);
    if (right + width <= m_model->report().contentWidth())
        return QPoint(right, std::min(item->y, item->y + item->height));
    return QPoint(0, std::max(item->y, item->y + item->height));
}

bool ReportDesigner::SaveClick()
{
    // A template that has no path yet goes through Save As to get one.
    if (m_model->path().isEmpty())
        return SaveAsClick();
    const bool done = RunAction([&] { m_model->save(); });
    // Only a save that went through is recorded, so wasSaved stays false after a cancelled or
    // failed save.
    if (done)
        recordSave();
    return done;
}

bool ReportDesigner::SaveAsClick()
{
    const bool done = RunAction([&] {
        QString suggested = m_model->path();
        // The suggestion is the template's own path, else the caller's suggested path, else a
        // default name in the program's report folder.
        if (suggested.isEmpty())
            suggested =
                m_suggestedPath.isEmpty() ? ProgramDir() + QStringLiteral("report/新报表.rmf") : m_suggestedPath;
        QString file = ChooseSaveFile(this, QStringLiteral("另存为"), suggested, QString::fromUtf8(kTemplateFilter));
        if (file.isEmpty())
            Abort();
        // A name without a suffix gets ".rmf".
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".rmf");
        // Replacing an existing file is asked about first, unless it is the template's own file.
        if (QFileInfo::exists(file) && !sameFile(file, m_model->path())
            && !AskYesNo(QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(QFileInfo(file).fileName())))
            Abort();
        m_model->saveAs(file);
    });
    if (done)
        recordSave();
    return done;
}

void ReportDesigner::OpenClick()
{
    // Changes are settled before the file dialog, so answering Cancel leaves the current template
    // open.
    if (!CanClose())
        return;
    RunAction([&] {
        const QString folder = m_model->path().isEmpty() ? ProgramDir() + QStringLiteral("report")
                                                         : QFileInfo(m_model->path()).absolutePath();
        const QString file =
            ChooseOpenFile(this, QStringLiteral("打开报表模板"), folder, QString::fromUtf8(kTemplateFilter));
        if (file.isEmpty())
            Abort();
        ReportTemplate loaded;
        QString error;
        // A file that does not load leaves the model as it was; the message includes
        // TemplateProblemText's form of the error.
        if (!LoadTemplateFile(file, loaded, &error))
            throw AppError(QStringLiteral("报表模板“%1”已损坏，不能打开：%2")
                               .arg(QFileInfo(file).fileName(), TemplateProblemText(error)));
        m_model->setTemplate(loaded, file);
    });
}

void ReportDesigner::PreviewClick()
{
    RunAction([&] {
        // The preview uses the template as currently edited, saved or not, with the layout columns
        // set through setLayoutColumns, on the rows read through m_connection.
        ReportEngine engine(m_connection);
        engine.SetTemplate(m_model->report(), m_model->path());
        engine.SetLinkColumn(m_columns.link);
        engine.SetGroupColumn(m_columns.group);
        engine.SetLineNameColumns(m_columns.lineName);
        const std::vector<PreparedPage> &pages = engine.BuildPages();
        // When no pages are built, the message is shown and Abort ends the action before any
        // preview opens.
        if (pages.empty()) {
            ShowMessage(QStringLiteral("打印数据表中没有数据，没有可以预览的页面。"));
            Abort();
        }
        ReportPreview preview(m_model->report(), pages, this);
        if (!m_model->path().isEmpty())
            preview.setSuggestedFileName(QFileInfo(m_model->path()).completeBaseName() + QStringLiteral(".pdf"));
        RunModal(&preview);
    });
}

void ReportDesigner::AddItemClick(ItemType type)
{
    RunAction([&] {
        const int band = targetBand();
        // A new item is placed as if 300 units (30 mm) wide, and a field as 250, beside the chosen
        // item when it fits.
        m_model->addNewItem(band, type, placeFor(band, 300));
    });
}

void ReportDesigner::FieldActivated(const QString &field)
{
    RunAction([&] {
        const int band = targetBand();
        m_model->addField(band, field, placeFor(band, 250));
    });
}

void ReportDesigner::AddBandClick(BandType type)
{
    // A new detail band starts 60 units (6 mm) high, and any other band 150 (15 mm).
    RunAction([&] { m_model->addBand(type, type == BandType::Detail ? 60 : 150); });
}

void ReportDesigner::DeleteClick()
{
    // The action is enabled only while an item is chosen (updateActions).
    RunAction([&] { m_model->deleteItem(m_model->selectedItem()); });
}

void ReportDesigner::DeleteBandClick()
{
    RunAction([&] {
        const int band = m_model->selectedBand();
        if (band < 0)
            throw AppError(QStringLiteral("请先选择一个栏。"));
        const ReportBand &b = m_model->report().bands[band];
        // Deleting a band that holds items asks first, naming the band's caption and its item
        // count; an empty band is deleted without asking.
        if (!b.items.empty()
            && !AskYesNo(
                QStringLiteral("确定要删除%1栏和其中的%2个项目吗？").arg(BandCaption(b.type)).arg(b.items.size())))
            Abort();
        m_model->deleteBand(band);
    });
}

bool ReportDesigner::CanClose()
{
    // A value still being typed in the panel is an edit like any other: it
    // is made (and counts as a change) before the question; one the model
    // refuses keeps the window on the edits made so far.
    if (!propertyPanel->finishEditing())
        return false;
    if (!m_model->isModified())
        return true;
    // Yes closes only if the save goes through, so a failed or cancelled save keeps the dialog
    // open, as Cancel does.
    switch (AskYesNoCancel(QStringLiteral("报表模板已修改，是否保存？"))) {
    case YesNoCancel::Yes:
        return SaveClick();
    case YesNoCancel::No:
        return true;
    case YesNoCancel::Cancel:
        break;
    }
    return false;
}

void ReportDesigner::reject()
{
    // Every way of closing the dialog passes through CanClose.
    if (CanClose())
        QDialog::reject();
}

void OpenReportDesigner(ReportEngine &engine, QWidget *parent, const QString &suggestedPath)
{
    // The designer edits a copy of the engine's template; the engine changes only if a save
    // happened.
    ReportDesigner designer(engine.Template(), engine.TemplatePath(), parent, engine.Fields());
    designer.setWindowState(designer.windowState() | Qt::WindowMaximized);
    designer.setSuggestedPath(suggestedPath);
    // The preview links and groups the rows as the component does; a link
    // the component takes from its template follows the template edited.
    LayoutColumns columns = engine.Columns();
    if (columns.link == engine.Template().linkColumn)
        columns.link.clear();
    designer.setLayoutColumns(columns);
    RunModal(&designer);
    // Only the last saved template and path return to the engine. Edits not saved, such as after
    // answering No when closing, are dropped.
    if (designer.wasSaved())
        engine.SetTemplate(designer.savedTemplate(), designer.savedPath());
}
