// Makes the screenshots of the operator's guide (resources/帮助说明/images)
// with the program itself: a temporary program folder with a little sample
// data, the login dialog, every visible page of the main window at its
// defined size, and the dialogs the guide explains. Rerun it whenever a page
// changes:
//   build/tools/helpshots resources/帮助说明/images
// (QT_QPA_PLATFORM=offscreen is set when no platform is given).
#include "analysis/profitpage.h"
#include "app/helppage.h"
#include "app/login.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "app/supportdialog.h"
#include "data/datamod.h"
#include "data/paths.h"
#include "data/programlock.h"
#include "data/tglobal.h"
#include "documents/entrypage.h"
#include "master/cleardatadialog.h"
#include "master/backupdialog.h"
#include "services/busywindow.h"
#include "services/dialogs.h"
#include "services/programfont.h"
#include "support/fixtures.h"
#include "support/mainwindow_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace {
QString g_out;

void save(QWidget *widget, const QString &name)
{
    widget->show();
    QApplication::processEvents();
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

void sampleData(ProgramFolder &folder)
{
    Global->str_gsmc = QStringLiteral("宏达纺织");
    Global->str_gsdh = QStringLiteral("0571-86001234");
    Global->str_gsdz = QStringLiteral("杭州市柯桥轻纺城二区 18 号");
    const char *statements[] = {
        "insert into x_khmcb (khmc, khdh, khdz, pyzjh, bz, ywy) values ('杭州丽华服饰', '13900001111', '杭州市下城区', 'hzlhfs', '客户', '')",
        "insert into x_khmcb (khmc, khdh, khdz, pyzjh, bz, ywy) values ('绍兴永盛布业', '13800002222', '绍兴市柯桥区', 'sxysby', '供应商', '')",
        "insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh) values ('全棉府绸', '白色', '公斤', 32, 26, 'qmfc')",
        "insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh) values ('涤纶雪纺', '藏青', '公斤', 28.5, 22, 'dlxf')",
        "insert into x_jxcb (spmc, xhgg, dw, sl, je) values ('全棉府绸', '白色', '公斤', 820.5, 21333)",
        "insert into x_jxcb (spmc, xhgg, dw, sl, je) values ('涤纶雪纺', '藏青', '公斤', 640, 14080)",
        // Saved documents, so the query pages show what a day's trading looks like.
        "insert into x_djhzb (djh, khmc, khzjh, khdh, khdz, drq, jsr, zsl, zje, ywy, djlx, yfkje, wfkje, sgdh, sfrq) values "
        "('XS240509000001', '杭州丽华服饰', 'hzlhfs', '13900001111', '杭州市下城区', '2024-05-09', '管理员', 135.5, 4126, '王明', "
        "'出库单', 1000, 3126, 'XS240509000001', '2024-05-09 金额:1000;')",
        "insert into x_djhzb (djh, khmc, khzjh, khdh, khdz, drq, jsr, zsl, zje, ywy, djlx, yfkje, wfkje, sgdh, sfrq) values "
        "('RK240508000001', '绍兴永盛布业', 'sxysby', '13800002222', '绍兴市柯桥区', '2024-05-08', '管理员', 300, 7020, '', "
        "'入库单', 0, 7020, 'RK240508000001', '')",
        "insert into x_djmxb (djh, khmc, khzjh, khdh, khdz, drq, spmc, spzjh, xhgg, dw, dj, sl, je, ywy, djlx, jhdj, ts, mx, zdjh, sfth, sgdh) values "
        "('XS240509000001', '杭州丽华服饰', 'hzlhfs', '13900001111', '杭州市下城区', '2024-05-09', '全棉府绸', 'qmfc', '白色', '公斤', 32, 75.5, 2416, "
        "'王明', '出库单', 26, 3, '25.5;24.5;25.5;', 'XS240509000001_1', '否', 'XS240509000001')",
        "insert into x_djmxb (djh, khmc, khzjh, khdh, khdz, drq, spmc, spzjh, xhgg, dw, dj, sl, je, ywy, djlx, jhdj, ts, mx, zdjh, sfth, sgdh) values "
        "('XS240509000001', '杭州丽华服饰', 'hzlhfs', '13900001111', '杭州市下城区', '2024-05-09', '涤纶雪纺', 'dlxf', '藏青', '公斤', 28.5, 60, 1710, "
        "'王明', '出库单', 22, 2, '30;30;', 'XS240509000001_1', '否', 'XS240509000001')",
        "insert into x_djmxb (djh, khmc, khzjh, khdh, khdz, drq, spmc, spzjh, xhgg, dw, dj, sl, je, ywy, djlx, jhdj, ts, mx, zdjh, sfth, sgdh) values "
        "('RK240508000001', '绍兴永盛布业', 'sxysby', '13800002222', '绍兴市柯桥区', '2024-05-08', '全棉府绸', 'qmfc', '白色', '公斤', 23.4, 300, 7020, "
        "'', '入库单', 23.4, 10, '30;30;30;30;30;30;30;30;30;30;', 'RK240508000001_1', '否', 'RK240508000001')",
        "insert into x_hkb (zddh, sddh, qkdh, zy, hkje, djrq, czy, lxdh, khmc, bz, firstxh) values "
        "('HK240509001001', 'XS240509000001', 'XS240509000001', '定金', 1000, '2024-05-09', '管理员', '13900001111', '杭州丽华服饰', '出库单', 1)",
    };
    for (const char *sql : statements)
        folder.exec(QString::fromUtf8(sql));
}

void workLines(TFormmain &window)
{
    EntryPage *entry = window.TabSheet1;
    entry->Edit3->setText(QStringLiteral("杭州丽华服饰"));
    entry->Edit4->setText(QStringLiteral("13900001111"));
    entry->Edit5->setText(QStringLiteral("杭州市下城区"));
    const QString djh = entry->Edit2->text();
    const char *lines[][6] = {
        {"全棉府绸", "白色", "32", "75.5", "2416", "25.5;24.5;25.5;"},
        {"涤纶雪纺", "藏青", "28.5", "60", "1710", "30;30;"},
    };
    for (const auto &l : lines)
        DemoDM->democnn.exec(
            QStringLiteral("insert into x_djmxlsb (djh, khmc, drq, spmc, xhgg, dw, dj, sl, je, ts, mx, djlx) values "
                           "('%1', '杭州丽华服饰', '2024-05-10', '%2', '%3', '公斤', %4, %5, %6, %7, '%8', '出库单')")
                .arg(djh, QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2]),
                     QString::fromUtf8(l[3]), QString::fromUtf8(l[4]))
                .arg(QString::fromUtf8(l[5]).count(QLatin1Char(';')))
                .arg(QString::fromUtf8(l[5])));
    entry->reopenLinesAtLast();
    entry->writeTotals();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(ProgramFont());
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/帮助说明/images");
    QDir().mkpath(g_out);

    ProgramFolder folder;
    ScriptedPrompt prompt;
    sampleData(folder);

    {
        TFormdl login(folder.session());
        login.FormShow();
        save(&login, QStringLiteral("login"));
        login.hide();
    }

    LoggedInWindow window(folder);
    if (!window.started())
        return 1;
    // The pages at the window's defined size, not maximised.
    window->Timer5->stop();
    window->resize(1223, 692);
    workLines(window.window());
    // A "查询" that opens a search dialog (the master-data groups') is
    // answered with 取消, so no modal dialog waits for a user here.
    SetRunModalHook([](QDialog *) { return int(QDialog::Rejected); });
    const char *pageNames[] = {"entry",       "detail",   "summary",    "stock",     "analysis", "profit",
                               "receivables", "payables", "commission", "statement", "master",   "help"};
    for (int i = 0; i < window->pg1->count(); ++i) {
        if (!window->pg1->isTabVisible(i))
            continue;
        window->pg1->tabBar()->setCurrentIndex(i); // as the user chooses it
        // The profit list starts at today; from the first of the month it
        // shows the sample sale of the day before.
        if (window->pg1->widget(i) == window->TabSheet8)
            window->TabSheet8->Edit55->setText(QStringLiteral("2024-05-01"));
        // A query page is shown with its list, as after "查询" or "统计".
        for (QPushButton *button : window->pg1->widget(i)->findChildren<QPushButton *>()) {
            if (button->isVisibleTo(window->pg1->widget(i))
                && (button->text() == QStringLiteral("查询") || button->text() == QStringLiteral("统计"))) {
                button->click();
                break;
            }
        }
        save(&window.window(), QStringLiteral("page-%1").arg(QString::fromLatin1(pageNames[i])));
    }
    SetRunModalHook({});
    window->selectPage(window->TabSheet1);

    // The dialogs name folders: show those of an ordinary installation
    // rather than the temporary one.
    const QString shownDir = QStringLiteral("/home/kaipiao/布匹进销存");
    SetProgramDir(shownDir);
    Global->strautopath = shownDir + QStringLiteral("/backup");
    Global->IniFileName = folder.dir() + QStringLiteral("shots.ini");
    {
        TFormxtbf backup(window->session(), &window.window());
        save(&backup, QStringLiteral("backup"));
        backup.hide();
    }
    {
        TFormqcsj clearing(&window.window());
        save(&clearing, QStringLiteral("clearing"));
        clearing.hide();
    }
    {
        TFormzxbz support(&window.window());
        save(&support, QStringLiteral("support"));
        support.hide();
    }
    {
        QMessageBox box(
            QMessageBox::NoIcon, QStringLiteral("布匹进销存管理系统"),
            DamagedDatabaseMessage(DatabasePath(), QStringLiteral("database disk image is malformed"), false),
            QMessageBox::Ok);
        save(&box, QStringLiteral("damaged"));
        box.hide();
    }
    {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("布匹进销存管理系统"), SecondStartMessage(),
                        QMessageBox::Ok);
        save(&box, QStringLiteral("locked"));
        box.hide();
    }
    {
        // The window the close-time check and copy show while they run.
        BusyWindow busy(QStringLiteral("正在检查并备份数据，请稍候…"));
        busy.setProgress(0.4);
        save(&busy, QStringLiteral("closing"));
        busy.hide();
    }
    // The sample lines on the entry page are not kept.
    prompt.answer(false);
    window->close();
    return 0;
}
