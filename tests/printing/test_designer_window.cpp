// The designer window: opened from the report component, its sheet, keys,
// mouse, field drops, property panel, saving, closing with unsaved changes.
#include "printing/designerbandgraphic.h"
#include "printing/designerfieldlist.h"
#include "printing/designeritemgraphic.h"
#include "printing/designerpropertypanel.h"
#include "printing/designerscene.h"
#include "printing/designerview.h"
#include "printing/reportdesigner.h"
#include "printing/reportengine.h"
#include "printing/reportpreview.h"

#include "data/schema.h"
#include "support/fixtures.h"
#include "services/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QUndoStack>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The columns of the two staging tables, as a printing caller offers them.
ReportFields stagingColumns()
{
    ReportFields fields;
    for (const TableDef &table : Tables()) {
        if (QLatin1String(table.name) != QLatin1String("tb_khb")
            && QLatin1String(table.name) != QLatin1String("tb_mxb"))
            continue;
        ReportFieldGroup group{QLatin1String(table.name), {}};
        for (const ColumnDef &c : table.columns)
            group.fields.push_back({QStringLiteral("[%1]").arg(QLatin1String(c.name)), QString()});
        fields.push_back(group);
    }
    return fields;
}

class DesignerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        CopyReportTemplates(folder.dir());
        engine.SetFields(stagingColumns());
    }
    void TearDown() override
    {
        SetRunModalHook({});
        SetChooseSaveFileHook({});
        SetChooseOpenFileHook({});
    }
    QString path(const QString &name) const { return folder.dir() + name; }
    // Opens the designer on the component's template; `inside` runs while
    // it is open, in place of the operator.
    void openDesigner(const std::function<void(ReportDesigner &)> &inside, const QString &suggested = QString())
    {
        opened = 0;
        SetRunModalHook([&](QDialog *dialog) {
            auto *designer = qobject_cast<ReportDesigner *>(dialog);
            EXPECT_NE(designer, nullptr);
            if (!designer)
                return int(QDialog::Rejected);
            ++opened;
            openedPath = designer->model()->path();
            openedTitle = designer->windowTitle();
            inside(*designer);
            return int(QDialog::Rejected);
        });
        OpenReportDesigner(engine, nullptr, suggested);
        SetRunModalHook({});
    }

    ProgramFolder folder;
    ScriptedPrompt prompt;
    ReportEngine engine;
    int opened = 0;
    QString openedPath;
    QString openedTitle;
};

// Delivers one wheel step as the application delivers the mouse's: to the
// widget under the mouse at the middle of `w`, then up its parents until
// one takes it. angle < 0 scrolls down.
void wheelOver(QWidget *w, int angle)
{
    QWidget *target = w->childAt(w->rect().center());
    if (!target)
        target = w;
    QPoint at = target->rect().center();
    for (; target; target = target->parentWidget()) {
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        if (e.isAccepted() || target->isWindow())
            return;
        at = target->mapToParent(at);
    }
}

QString shownText(QWidget *box)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        return spin->text();
    return static_cast<QComboBox *>(box)->currentText();
}

} // namespace

TEST_F(DesignerWindow, ASavedTemplateBecomesTheComponentsAndDeclinedChangesDoNot)
{
    const QString sdg = path(QStringLiteral("report/sdg.rmf"));
    ASSERT_TRUE(engine.LoadTemplate(sdg));
    const QByteArray before = fileBytes(sdg);
    const int detail = engine.Template().band(BandType::Detail) - engine.Template().bands.data();

    // Changed and not saved: the question, answered No.
    prompt.answer(YesNoCancel::No);
    openDesigner([&](ReportDesigner &d) {
        d.model()->moveItemBy({detail, 0}, 20, 0);
        EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral(" *")));
        d.reject();
    });
    EXPECT_EQ(openedTitle, QStringLiteral("报表设计 - sdg.rmf"));
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("报表模板已修改，是否保存？")});
    prompt.reset();
    EXPECT_EQ(fileBytes(sdg), before);
    ReportTemplate onDisk;
    ASSERT_TRUE(LoadTemplateFile(sdg, onDisk));
    EXPECT_EQ(TemplateToJson(engine.Template()), TemplateToJson(onDisk));

    // Cancel keeps the window open; Yes saves and closes.
    int closed = 0;
    openDesigner([&](ReportDesigner &d) {
        QObject::connect(&d, &QDialog::finished, [&] { ++closed; });
        d.model()->moveItemBy({detail, 0}, 20, 0);
        prompt.answer(YesNoCancel::Cancel);
        d.actClose->trigger();
        EXPECT_EQ(closed, 0);
        prompt.answer(YesNoCancel::Yes);
        d.actClose->trigger();
        EXPECT_EQ(closed, 1);
    });
    ASSERT_TRUE(LoadTemplateFile(sdg, onDisk));
    EXPECT_EQ(onDisk.bands[detail].items[0].x, engine.Template().bands[detail].items[0].x);
    EXPECT_EQ(TemplateToJson(engine.Template()), TemplateToJson(onDisk));
    EXPECT_EQ(engine.TemplatePath(), sdg);

    prompt.reset();
    // Save as another file, replacing one that is there after a Yes.
    const QString other = path(QStringLiteral("report/sdgk.rmf"));
    SetChooseSaveFileHook([&](const QString &, const QString &) { return other; });
    prompt.answer(true);
    openDesigner([&](ReportDesigner &d) { EXPECT_TRUE(d.SaveAsClick()); });
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("文件“sdgk.rmf”已经存在，要替换它吗？")});
    EXPECT_EQ(engine.TemplatePath(), other);
    EXPECT_EQ(fileBytes(other), fileBytes(sdg));
}

TEST_F(DesignerWindow, AFailedSaveIsReportedAndTheWindowStaysOpen)
{
    // The component's template names a file in a folder that is gone.
    ReportTemplate loaded;
    ASSERT_TRUE(LoadTemplateFile(path(QStringLiteral("report/sdg.rmf")), loaded));
    engine.SetTemplate(loaded, path(QStringLiteral("gone/sdg.rmf")));
    SetChooseSaveFileHook([&](const QString &, const QString &) { return path(QStringLiteral("no/such/x.rmf")); });
    openDesigner([&](ReportDesigner &d) {
        int closed = 0;
        QObject::connect(&d, &QDialog::finished, [&] { ++closed; });
        d.model()->moveItemBy({1, 0}, 20, 0);
        EXPECT_FALSE(d.SaveAsClick());
        EXPECT_FALSE(d.SaveClick());
        prompt.answer(YesNoCancel::Yes);
        d.reject(); // Yes, but the save fails again: the window stays
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(d.model()->isModified());
        prompt.answer(YesNoCancel::No);
        d.reject();
        EXPECT_EQ(closed, 1);
    });
    ASSERT_EQ(prompt.errors.size(), 3);
    for (const QString &e : prompt.errors)
        EXPECT_TRUE(e.startsWith(QStringLiteral("报表模板无法保存"))) << e.toStdString();
    EXPECT_EQ(TemplateToJson(engine.Template()), TemplateToJson(loaded));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gone"))));
}

TEST_F(DesignerWindow, KeysMouseFieldsAndThePanelEditTheChosenItem)
{
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdg.rmf"))));
    openDesigner([&](ReportDesigner &d) {
        DesignerModel *m = d.model();
        const int detail = m->bandIndex(BandType::Detail);
        const ItemRef first{detail, 0};
        const ReportItem start = *m->item(first);
        // The sheet has a graphic for every band and item.
        int items = 0;
        for (const ReportBand &b : m->report().bands)
            items += static_cast<int>(b.items.size());
        int graphics = 0, bands = 0;
        for (QGraphicsItem *g : d.scene()->items()) {
            graphics += dynamic_cast<DesignerItemGraphic *>(g) != nullptr;
            bands += dynamic_cast<DesignerBandGraphic *>(g) != nullptr;
        }
        EXPECT_EQ(graphics, items);
        EXPECT_EQ(bands, static_cast<int>(m->report().bands.size()));

        // Keys: a grid step, 0.1 mm with Ctrl, the size with Shift.
        m->select(first);
        EXPECT_TRUE(d.scene()->graphicOf(first)->isSelected());
        QTest::keyClick(d.view, Qt::Key_Down);
        QTest::keyClick(d.view, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(d.view, Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(m->item(first)->y, std::min(start.y + 10, m->report().bands[detail].height - start.height));
        EXPECT_EQ(m->item(first)->x, start.x + 1);
        EXPECT_EQ(m->item(first)->width, start.width - 10);
        EXPECT_EQ(m->undoStack()->count(), start.y + start.height < m->report().bands[detail].height ? 3 : 2);
        while (m->undoStack()->canUndo())
            m->undoStack()->undo();

        // The panel: the chosen item's values, and an edit is one undo step.
        DesignerPropertyPanel *p = d.propertyPanel;
        m->select(first);
        EXPECT_DOUBLE_EQ(p->edX->value(), start.x / 10.0);
        EXPECT_EQ(p->edText->text(), start.text);
        p->edX->setValue(start.x / 10.0 + 2.5);
        emit p->edX->editingFinished();
        EXPECT_EQ(m->item(first)->x, start.x + 25);
        p->edText->setText(QStringLiteral("品名：[spmc]"));
        emit p->edText->editingFinished();
        p->chkBold->click();
        p->cbAlign->setCurrentIndex(2);
        emit p->cbAlign->activated(2);
        EXPECT_EQ(m->item(first)->text, QStringLiteral("品名：[spmc]"));
        EXPECT_EQ(m->item(first)->bold, !start.bold);
        EXPECT_EQ(m->item(first)->align, HAlign::Right);
        EXPECT_EQ(m->undoStack()->count(), 4);
        // Leaving a box unchanged edits nothing.
        emit p->edWidth->editingFinished();
        emit p->edLineWidth->editingFinished();
        EXPECT_EQ(m->undoStack()->count(), 4);
        d.actUndo->trigger();
        EXPECT_EQ(m->item(first)->align, start.align);
        EXPECT_EQ(p->cbAlign->currentData().toInt(), static_cast<int>(start.align));
        d.actRedo->trigger();
        EXPECT_EQ(m->item(first)->align, HAlign::Right);
        // The band height through the panel, limited by the page.
        m->selectBand(detail);
        p->edBandHeight->setValue(500);
        emit p->edBandHeight->editingFinished();
        EXPECT_EQ(m->report().bands[detail].height, m->maximumBandHeight(detail));
        EXPECT_DOUBLE_EQ(p->edBandHeight->value(), m->maximumBandHeight(detail) / 10.0);
        // A refused page size: its message, and the panel shows the page again.
        p->edPageWidth->setValue(120);
        emit p->edPageWidth->editingFinished();
        EXPECT_DOUBLE_EQ(p->edPageWidth->value(), 241);
        while (m->undoStack()->canUndo())
            m->undoStack()->undo();

        // The mouse: the item dragged 5 mm right and 0 down, on the grid.
        d.show();
        d.view->setZoom(2.0);
        m->select(first);
        DesignerItemGraphic *g = d.scene()->graphicOf(first);
        const QPointF centre = g->mapToScene(g->boundingRect().center());
        d.view->centerOn(centre);
        const QPoint at = d.view->mapFromScene(centre);
        const QPoint to = d.view->mapFromScene(centre + QPointF(50, 0));
        QTest::mousePress(d.view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseMove(d.view->viewport(), (at + to) / 2);
        QTest::mouseMove(d.view->viewport(), to);
        QTest::mouseRelease(d.view->viewport(), Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
        EXPECT_EQ(m->item(first)->x, m->snap(start.x + 50));
        EXPECT_EQ(m->item(first)->y, m->snap(start.y));
        EXPECT_EQ(m->undoStack()->count(), 1);
        m->undoStack()->undo();

        // A field dropped into the detail band, and one dropped beside every band.
        const int count = static_cast<int>(m->report().bands[detail].items.size());
        const QPointF inDetail(m->report().contentLeft() + 1234, m->bandTop(detail) + 3);
        EXPECT_TRUE(d.view->dropField(inDetail, QStringLiteral("[sccj]")));
        ASSERT_EQ(static_cast<int>(m->report().bands[detail].items.size()), count + 1);
        const ReportItem &dropped = m->report().bands[detail].items.back();
        EXPECT_EQ(dropped.text, QStringLiteral("[sccj]"));
        EXPECT_EQ(dropped.x, 1230);
        EXPECT_EQ(dropped.y, 0);
        EXPECT_FALSE(d.view->dropField(QPointF(10, 5), QStringLiteral("[sccj]")));
        EXPECT_EQ(prompt.errors.value(prompt.errors.size() - 1), QStringLiteral("请把字段放到一个栏里。"));
        // A double-clicked field goes right of the chosen item.
        m->select({detail, count});
        d.FieldActivated(QStringLiteral("[ph]"));
        EXPECT_EQ(m->report().bands[detail].items.back().x, 1230 + 250);
        // The field list offers every staging column.
        const QStringList fields = d.fieldList->fields();
        for (const char *f : {"[zps]", "[zjedx]", "[mx]", "[zd10]", "[spmc]", "[#page]"})
            EXPECT_TRUE(fields.contains(QLatin1String(f))) << f;
        while (m->undoStack()->canUndo())
            m->undoStack()->undo();
        d.hide();
    });
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_TRUE(prompt.messages[0].startsWith(QStringLiteral("页面的可打印宽度"))) << prompt.messages[0].toStdString();
}

// The designer as the operator sees it, for a look at the picture: the half
// sheet at its true proportions with its bands captioned. Written to the
// folder FABRICDESK_GRAB_DIR names, when it names one.
TEST_F(DesignerWindow, GrabOfTheHalfSheet)
{
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdg.rmf"))));
    ReportDesigner d(engine.Template(), engine.TemplatePath());
    d.resize(1500, 900);
    d.show();
    const int header = d.model()->bandIndex(BandType::MasterHeader);
    d.model()->select({header, 2});
    QCoreApplication::processEvents();
    // The sheet at 100 %: 241 mm wide on the screen.
    const double perMm = d.view->logicalDpiX() / 25.4;
    const QRect sheet = d.view->mapFromScene(QRectF(0, 0, 2410, 1400)).boundingRect();
    EXPECT_NEAR(sheet.width(), 241 * perMm, 3);
    EXPECT_NEAR(static_cast<double>(sheet.width()) / sheet.height(), 241.0 / 140.0, 0.02);
    const QImage shot = d.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString dir = qEnvironmentVariable("FABRICDESK_GRAB_DIR");
    if (!dir.isEmpty())
        shot.save(QDir(dir).filePath(QStringLiteral("designer-sdg.png")));
    d.hide();
}

TEST_F(DesignerWindow, CtrlYAndCtrlShiftZBothRedo)
{
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdg.rmf"))));
    openDesigner([&](ReportDesigner &d) {
        DesignerModel *m = d.model();
        const ItemRef first{m->bandIndex(BandType::Detail), 0};
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QApplication::setActiveWindow(&d);
        d.view->setFocus();
        m->select(first);
        const int x = m->item(first)->x;
        QTest::keyClick(d.view, Qt::Key_Right, Qt::ControlModifier);
        ASSERT_EQ(m->item(first)->x, x + 1);
        for (const QKeySequence &redo :
             {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
            SCOPED_TRACE(redo.toString().toStdString());
            QTest::keySequence(d.view, QKeySequence(Qt::CTRL | Qt::Key_Z));
            EXPECT_EQ(m->item(first)->x, x);
            QTest::keySequence(d.view, redo);
            EXPECT_EQ(m->item(first)->x, x + 1);
        }
        while (m->undoStack()->canUndo())
            m->undoStack()->undo();
    });
}

TEST_F(DesignerWindow, TheWheelOverAPanelBoxWithoutTheFocusScrollsThePanel)
{
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdg.rmf"))));
    openDesigner([&](ReportDesigner &d) {
        DesignerModel *m = d.model();
        DesignerPropertyPanel *p = d.propertyPanel;
        m->select({m->bandIndex(BandType::Detail), 0});
        d.resize(1000, 420);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.view->setFocus();
        QScrollBar *bar = d.findChild<QScrollArea *>(QStringLiteral("panelScroll"))->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        const QByteArray before = TemplateToJson(m->report());
        for (const char *name :
             {"edPageWidth", "edMarginTop", "edX", "edFontSize", "edLineWidth", "cbAlign", "cbFont"}) {
            auto *box = p->findChild<QWidget *>(QLatin1String(name));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus) << name;
            const QString shown = shownText(box);
            bar->setValue(0);
            wheelOver(box, -240);
            EXPECT_GT(bar->value(), 0) << name;
            EXPECT_EQ(shownText(box), shown) << name;
            EXPECT_FALSE(box->hasFocus()) << name;
        }
        p->edPageWidth->setFocus();
        p->edPageWidth->clearFocus();
        EXPECT_EQ(TemplateToJson(m->report()), before);
        EXPECT_FALSE(m->isModified());

        // A box with the focus steps with the wheel, and leaving it edits the page.
        p->edPageWidth->setFocus();
        const int scrolled = bar->value();
        wheelOver(p->edPageWidth, 120);
        EXPECT_EQ(bar->value(), scrolled);
        d.view->setFocus();
        EXPECT_DOUBLE_EQ(m->report().page.width, 241.5);
        m->undoStack()->undo();
        d.hide();
    });
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// Closing by 关闭, Esc or the window's close box while a page size is still
// being typed: the typed value is an edit like the others before the save
// question; one the page refuses is reported and the window stays open with
// its edits.
TEST_F(DesignerWindow, ClosingFinishesTheValueBeingTypedBeforeTheQuestion)
{
    const QString sdg = path(QStringLiteral("report/sdg.rmf"));
    ASSERT_TRUE(engine.LoadTemplate(sdg));
    const QString question = QStringLiteral("报表模板已修改，是否保存？");
    const struct {
        const char *route;
        YesNoCancel answer;
    } cases[] = {{"关闭", YesNoCancel::Yes}, {"Esc", YesNoCancel::No}, {"close box", YesNoCancel::No}};
    for (const auto &c : cases) {
        const std::string route = c.route;
        prompt.reset();
        double widthAtClose = 0;
        openDesigner([&](ReportDesigner &d) {
            DesignerModel *m = d.model();
            DesignerPropertyPanel *p = d.propertyPanel;
            int closed = 0;
            QObject::connect(&d, &QDialog::finished, [&] { ++closed; });
            d.show();
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << route;
            auto close = [&] {
                if (route == "关闭")
                    d.actClose->trigger();
                else if (route == "Esc")
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                else
                    d.close();
            };
            const int detail = m->bandIndex(BandType::Detail);
            m->moveItemBy({detail, 0}, 20, 0);
            const QByteArray edited = TemplateToJson(m->report());

            // A width too narrow for the items, typed and not yet left.
            p->edPageWidth->setFocus();
            p->edPageWidth->setValue(239);
            close();
            EXPECT_EQ(closed, 0) << route;
            EXPECT_TRUE(d.isVisible()) << route;
            ASSERT_EQ(prompt.messages.size(), 1) << route;
            EXPECT_TRUE(prompt.messages[0].startsWith(QStringLiteral("页面的可打印宽度（223毫米）"))) << route;
            EXPECT_TRUE(prompt.questions.isEmpty()) << route;
            EXPECT_EQ(TemplateToJson(m->report()), edited) << route;
            EXPECT_TRUE(m->isModified()) << route;

            // A width that fits: made, then the question.
            p->edPageWidth->setFocus();
            p->edPageWidth->setValue(250);
            prompt.answer(c.answer);
            close();
            widthAtClose = m->report().page.width;
            EXPECT_EQ(prompt.questions, QStringList{question}) << route;
            EXPECT_EQ(closed, 1) << route;
        });
        EXPECT_EQ(widthAtClose, 250) << route;
        ReportTemplate onDisk;
        ASSERT_TRUE(LoadTemplateFile(sdg, onDisk));
        EXPECT_EQ(onDisk.page.width, 250) << route; // saved by the first case's Yes
    }
}
