#pragma once
// The seeding kit of the tests: rows written straight into the tables of the
// data module's database, with only the columns a test reads and the
// defaults the program's own inserts rely on. A fixture describes its rows
// with these instead of writing its own inserts.
#include "data/connection.h"

#include <QString>

#include <string>

namespace seed {

// One row of a table: the named columns with their values (the column names
// are the test's own constants).
void Row(const QString &table, const SqlParams &values);
// The iid of the row inserted last.
qint64 LastIid();

// A customer ("客户") or supplier ("供应商").
struct Party {
    QString khmc, khdh, khdz, pyzjh, bz = QStringLiteral("客户"), ywy;
};
void Add(const Party &p);

// A goods row; with `withStock` its stock row too (weight, value, limits).
struct Goods {
    QString spmc, xhgg, dw = QStringLiteral("公斤"), pyzjh, jx;
    double dj = 0, jhdj = 0, dgtcje = 0;
};
void Add(const Goods &g);

// A stock row; a negative limit is no limit (NULL).
struct Stock {
    QString spmc, xhgg, dw = QStringLiteral("公斤"), jx;
    double sl = 0, je = 0, sx = -1, xx = -1;
};
qint64 Add(const Stock &s);

// A saved line (x_djmxb) or, with `table`, a work line (x_djmxlsb); `zd`
// the weights of its rolls (zd1..zd10).
struct Line {
    QString table = QStringLiteral("x_djmxb");
    QString djh = QStringLiteral("XS1"), drq, djlx = QStringLiteral("出库单"), khmc, khzjh, khdh, khdz, jsr, ywy;
    QString spmc, spzjh, xhgg, dw = QStringLiteral("公斤"), mx, ylk, zdjh, sfth = QStringLiteral("否"), bz, sgdh;
    double dj = 0, jhdj = 0, sl = 0, je = 0, tcje = 0, dgtcje = 0, ts = 0;
    double zd[10] = {};
};
qint64 Add(const Line &l);

// A document header with its balance (paid + owed = total).
struct Header {
    QString djh, drq, djlx = QStringLiteral("出库单"), khmc, khzjh, khdh, khdz, jsr, ywy, sfrq, sgdh,
                      sfth = QStringLiteral("否");
    double zsl = 0, zje = 0, yfkje = 0, wfkje = 0, tcje = 0;
};
void Add(const Header &h);

// A receipt ("应收款") or payment ("应付款") on a document.
struct Settlement {
    QString zddh, qkdh, zy, djrq, czy = QStringLiteral("001"), khmc, bz = QStringLiteral("应收款");
    double hkje = 0;
    int firstxh = 0;
};
void Add(const Settlement &s);

// A staff member with a hashed password.
struct Staff {
    QString py, zgxm, mm, qxmc, bz = QStringLiteral("经手人");
};
void Add(const Staff &s);

// Every row of every table, as text: two snapshots are equal when an action
// wrote nothing.
std::string Snapshot();

} // namespace seed
