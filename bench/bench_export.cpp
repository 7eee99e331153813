// Exporting a grid of 65,535 rows and 10 columns (the most a worksheet takes
// under its title row) to an Excel 2.1 file, as the export buttons do.
#include "data/datamod.h"
#include "data/query.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "support/benchdb.h"
#include "support/figures.h"

#include <QFileInfo>

namespace bench {

namespace {

const QString kExport = QStringLiteral("export_xls");

// Messages of the export are taken and dropped; there is no one to read them.
struct SilentPrompt : PromptResponder {
    void message(const QString &, const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return true; }
};

// Ten columns of the saved lines: texts, a date, numbers and the detail
// weights, the way the detail query shows them.
void openRows(Query &q)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select djh, drq, khmc, spmc, xhgg, dw, dj, sl, je, mx from x_djmxb order by iid desc "
                         "limit 65535"));
    q.open();
}

QList<GridColumn> gridColumns()
{
    QList<GridColumn> c;
    const char *fields[] = {"djh", "drq", "khmc", "spmc", "xhgg", "dw", "dj", "sl", "je", "mx"};
    const char *titles[] = {"单据号", "日期", "客户名称", "商品名称", "颜色",
                            "单位",   "单价", "重量",     "金额",     "明细重量"};
    for (int i = 0; i < 10; ++i) {
        GridColumn g;
        g.field = QString::fromLatin1(fields[i]);
        g.title = QString::fromUtf8(titles[i]);
        c << g;
    }
    return c;
}

QString exportPath()
{
    return DataDir() + QStringLiteral("/run/export.xls");
}

} // namespace

void RegisterExportBenchmarks(const QString &size)
{
    AddFigure(
        TimeFigure(kExport, QStringLiteral("export 65,535 rows x 10 columns (BIFF2)"), 500, 0,
                   QStringLiteral("ExportDBGridToXls of a grid on the last 65,535 saved lines (MB = file size)")));

    Register(kExport, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        Query rows(&DemoDM->democnn);
        openRows(rows);
        DBGrid grid;
        grid.setQuery(&rows, gridColumns());
        SilentPrompt prompt;
        PromptResponder *previous = SetPromptResponder(&prompt);
        const QString path = exportPath();
        SetChooseSaveFileHook([path](const QString &, const QString &) { return path; });
        SetOpenHook([](const QString &, bool) { return true; });
        for (auto _ : state)
            ExportDBGridToXls(&rows, &grid);
        SetChooseSaveFileHook({});
        SetOpenHook({});
        SetPromptResponder(previous);
        state.counters["rows"] = rows.recordCount();
        state.counters["MB"] = QFileInfo(path).size() / 1048576.0;
    })->Unit(benchmark::kMillisecond);
}

namespace {
const bool registered = AddBenchmarkGroup(60, RegisterExportBenchmarks);
} // namespace

} // namespace bench
