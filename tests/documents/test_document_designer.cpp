// The document templates in the designer: "报表设计" opens the template the
// preview would use, a missing or damaged one is handled, and the designer's
// preview shows the staged document through the edited template.
#include "documents/documentprint.h"
#include "documents/pagekeys.h"
#include "printing/designerfieldlist.h"
#include "printing/reportdesigner.h"
#include "printing/reportengine.h"
#include "printing/reportpreview.h"

#include "print_seed.h"
#include "services/dialogs.h"

#include <QFile>
#include <QHash>

using namespace printing_test;

namespace {

// Each test works on its own copy of the report templates with print settings applied, and the
// run-modal and save-file hooks are emptied afterwards because tests install lambdas that capture
// their own locals by reference.
class DocumentDesigner : public ::testing::Test {
protected:
    void SetUp() override
    {
        CopyReportTemplates(folder.dir());
        SetPrintSettings();
    }
    void TearDown() override
    {
        // Emptying the hooks here means a later test never runs a lambda whose captured references
        // point into a finished test's stack.
        SetRunModalHook({});
        SetChooseSaveFileHook({});
    }
    // Plain concatenation onto the copied folder; every path the tests compare against the
    // designer's or the engine's path is built this way.
    QString path(const QString &name) const { return folder.dir() + name; }
    // Opens the designer on the component's template; `inside` runs while
    // it is open, in place of the operator.
    void openDesigner(const std::function<void(ReportDesigner &)> &inside)
    {
        // Reset on each call, so `opened` counts only the designers shown by this opening.
        opened = 0;
        // The hook captures `inside` by reference, so it is only valid while OpenReportDesigner
        // runs; that is why it is emptied again straight after the call.
        SetRunModalHook([&](QDialog *dialog) {
            auto *designer = qobject_cast<ReportDesigner *>(dialog);
            EXPECT_NE(designer, nullptr);
            // Any other dialog is rejected without running `inside`, and the EXPECT above records
            // the failure.
            if (!designer)
                return int(QDialog::Rejected);
            ++opened;
            inside(*designer);
            // Rejecting closes the designer as a cancelling operator would, so nothing the
            // callback did is treated as accepted.
            return int(QDialog::Rejected);
        });
        OpenReportDesigner(engine, nullptr);
        SetRunModalHook({});
    }

    ProgramFolder folder;
    Query lines; // the entry page's work-line list
    // Records what the code under test shows; the tests check that it stays empty or holds an
    // exact text.
    ScriptedPrompt prompt;
    // Shared with the code under test, which leaves its chosen template loaded here; the tests
    // read that afterwards through TemplatePath().
    ReportEngine engine;
    int opened = 0;
};

} // namespace

// Each row sets the two globals and the direction, and the designer must open exactly once on the
// file the template choice gives; for example "2", outbound, "否" gives report/sdgk.rmf.
TEST_F(DocumentDesigner, BitBtn31OpensTheTemplateThePreviewWouldUse)
{
    const struct {
        const char *stra2;
        bool outbound;
        const char *strdykh;
        const char *file;
    } cases[] = {
        {"2", true, "是", "report/sdg.rmf"},   {"2", true, "否", "report/sdgk.rmf"},
        {"2", false, "是", "report/sdgr.rmf"}, {"3", false, "否", "report/sdgr3k.rmf"},
        {"Y", true, "否", "report/sdg4.rmf"},  {"4", false, "是", "report/sdgr4.rmf"},
    };
    for (const auto &c : cases) {
        // The globals persist from one row to the next, so both are set again for every case
        // before the call that reads them.
        Global->stra2 = QLatin1String(c.stra2);
        Global->strdykh = QString::fromUtf8(c.strdykh);
        int seen = 0;
        SetRunModalHook([&](QDialog *dialog) {
            auto *designer = qobject_cast<ReportDesigner *>(dialog);
            EXPECT_NE(designer, nullptr);
            if (designer) {
                ++seen;
                // The designer's model holds the chosen file, and its report name matches the
                // engine's template, so the designer edits what the engine loaded.
                EXPECT_EQ(designer->model()->path(), path(QLatin1String(c.file))) << c.file;
                EXPECT_EQ(designer->model()->report().name, engine.Template().name);
            }
            return int(QDialog::Rejected);
        });
        OpenDocumentTemplateDesigner(engine, c.outbound, nullptr);
        EXPECT_EQ(seen, 1) << c.file;
        // The engine itself is left on the chosen file, not only the designer.
        EXPECT_EQ(engine.TemplatePath(), path(QLatin1String(c.file)));
    }
    // No page keys and no fill: the staging tables are as they were.
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from tb_khb")), QStringLiteral("0"));
    // No message across all six rows means each chosen file loaded without complaint.
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(DocumentDesigner, AMissingTemplateKeepsTheComponentsOneAndAnUnreadableOneIsReported)
{
    // Loaded without the ".rmf" ending; the expected path further down shows the engine records
    // the name with it.
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdgr"))));
    // sdg.rmf is the file this call chooses (the later message names it); once it is gone, the
    // designer falls back to the engine's loaded sdgr.rmf and no message is shown.
    QFile::remove(path(QStringLiteral("report/sdg.rmf")));
    QString shown;
    SetRunModalHook([&](QDialog *dialog) {
        // static_cast relies on the only modal dialog in this step being the designer.
        shown = static_cast<ReportDesigner *>(dialog)->model()->path();
        return int(QDialog::Rejected);
    });
    OpenDocumentTemplateDesigner(engine, true, nullptr);
    EXPECT_EQ(shown, path(QStringLiteral("report/sdgr.rmf")));
    EXPECT_TRUE(prompt.messages.isEmpty());

    QFile broken(path(QStringLiteral("report/sdg.rmf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // JSON cut off inside the bands array, so the file exists but cannot be read.
    broken.write("{\"format\": \"fabricdesk-report\", \"version\": 1, \"bands\": [");
    broken.close();
    OpenDocumentTemplateDesigner(engine, true, nullptr);
    // A present but unreadable file is reported exactly once, unlike a missing one, which is
    // passed over silently.
    ASSERT_EQ(prompt.messages.size(), 1);
    // Named as damaged, the reason in Chinese.
    EXPECT_EQ(prompt.messages[0],
              QStringLiteral("报表模板“sdg.rmf”已损坏，不能打开：文件内容不完整或格式错误，无法读取。\n"
                             "设计器打开的是当前使用的模板，保存时不会自动覆盖已损坏的文件。"));
    // The designer still opens the engine's loaded template rather than the damaged file.
    EXPECT_EQ(shown, path(QStringLiteral("report/sdgr.rmf")));
    // The empty report (nothing loaded yet) offers the chosen name to save as.
    ReportEngine fresh;
    QString offered;
    // Records the suggested file name and returns an empty string, as a cancelled save dialog
    // would, so nothing is written.
    SetChooseSaveFileHook([&](const QString &, const QString &file) {
        offered = file;
        return QString();
    });
    SetRunModalHook([&](QDialog *dialog) {
        auto *designer = static_cast<ReportDesigner *>(dialog);
        EXPECT_TRUE(designer->model()->path().isEmpty());
        EXPECT_TRUE(designer->model()->report().bands.empty());
        // A report with no path has to ask for a file name, which brings up the hook above.
        designer->SaveClick();
        return int(QDialog::Rejected);
    });
    prompt.reset();
    // The broken file is removed so that the chosen name is missing rather than damaged.
    QFile::remove(path(QStringLiteral("report/sdg.rmf")));
    OpenDocumentTemplateDesigner(fresh, true, nullptr);
    // With the chosen file absent, the chosen template's own path is what gets offered.
    EXPECT_EQ(offered, path(QStringLiteral("report/sdg.rmf")));
    EXPECT_TRUE(prompt.messages.isEmpty());

    // A damaged file is never the name the empty report offers to save as.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Well-formed JSON with an unsupported version number, which gives a different reason from the
    // truncated file.
    broken.write("{\"format\": \"fabricdesk-report\", \"version\": 7}");
    broken.close();
    offered.clear();
    OpenDocumentTemplateDesigner(fresh, true, nullptr);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(
        prompt.messages[0].startsWith(QStringLiteral("报表模板“sdg.rmf”已损坏，不能打开：报表模板的版本不受支持。")));
    // A name is still offered, but a different one, so saving the empty report cannot overwrite
    // the damaged file.
    EXPECT_FALSE(offered.isEmpty());
    EXPECT_NE(offered, path(QStringLiteral("report/sdg.rmf")));
}

TEST_F(DocumentDesigner, ThePreviewShowsTheStagingRowsThroughTheEditedTemplate)
{
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdg.rmf"))));
    openDesigner([&](ReportDesigner &d) {
        // This runs before any staging rows exist, so the designer reports that there is no data
        // instead of opening a preview.
        d.actPreview->trigger();
        EXPECT_EQ(prompt.last(), QStringLiteral("打印数据表中没有数据，没有可以预览的页面。"));
    });

    // The order matters: the document and its lines are set up, page keys are numbered, and then
    // the staging tables are filled that the preview reads.
    EntryPageBoxes boxes = ScenarioDocument(lines);
    NumberWorkLinePages(lines);
    FillDocumentStaging(boxes);
    int previews = 0;
    openDesigner([&](ReportDesigner &d) {
        DesignerModel *m = d.model();
        // The first item of the master-header band is used as the title, and a field tag is added
        // to it so the check below shows the field being filled.
        const int header = m->bandIndex(BandType::MasterHeader);
        ReportItem title = *m->item({header, 0});
        title.text = QStringLiteral("样张 [gsmc]");
        // item() is dereferenced into a copy, so the edit reaches the model only through setItem.
        m->setItem({header, 0}, title);
        // This replaces openDesigner's hook while the designer is open, so the preview dialog
        // comes here; openDesigner empties the hook once it returns.
        SetRunModalHook([&](QDialog *dialog) {
            auto *preview = qobject_cast<ReportPreview *>(dialog);
            EXPECT_NE(preview, nullptr);
            if (preview) {
                ++previews;
                EXPECT_EQ(preview->pageCount(), 1);
            }
            return int(QDialog::Accepted);
        });
        d.PreviewClick();
        // What the preview showed: the edited title over the rows.
        ReportEngine check;
        // A separate engine built from the model's edited report rebuilds the pages the preview
        // showed, since the preview window is already closed.
        check.SetTemplate(m->report());
        const QString text = check.BuildPages().at(0).plainText();
        EXPECT_TRUE(text.contains(QStringLiteral("样张 宏达纺织销售单")));
        EXPECT_TRUE(text.contains(QStringLiteral("纯棉布")));
    });
    // Exactly one preview was opened by PreviewClick.
    EXPECT_EQ(previews, 1);
}

TEST_F(DocumentDesigner, TheFieldListOffersTheStagingColumnsWithWhatTheyHold)
{
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdg.rmf"))));
    UseDocumentLayout(engine);
    openDesigner([&](ReportDesigner &d) {
        QHash<QString, QString> shown;
        // The field list has two levels, groups at the top and field rows as children, with the
        // tag in column 0 and its description in column 1.
        for (int g = 0; g < d.fieldList->topLevelItemCount(); ++g)
            for (int r = 0; r < d.fieldList->topLevelItem(g)->childCount(); ++r) {
                const QTreeWidgetItem *row = d.fieldList->topLevelItem(g)->child(r);
                // QHash::insert replaces any earlier value, so if a tag appears in two groups the
                // later description is the one checked.
                shown.insert(row->text(0), row->text(1));
            }
        const std::pair<const char *, const char *> expected[] = {
            {"[zjedx]", "合计金额大写"},           {"[zps]", "总匹数"}, {"[mx]", "明细重量"}, {"[zd10]", "第10条重量"},
            {"[sum(je)]", "本表头明细的金额合计"}, {"[#page]", "页号"},
        };
        for (const auto &[field, description] : expected)
            EXPECT_EQ(shown.value(QLatin1String(field)), QString::fromUtf8(description)) << field;
    });
    EXPECT_EQ(opened, 1);
}
