#pragma once
// The database schema, defined once: the 15 tables with their columns in
// their defined order, types, defaults and indexes.
//
// The tables and the column abbreviations (pinyin initials of the Chinese
// words; a column means the same in every table that has it):
//
//   x_djmxlsb  the work lines of the document being entered
//   x_djmxb    the saved document lines
//   x_djhzb    the saved document headers
//   x_jxcb     the stock, one row per goods (name and colour)
//   x_spmcb    the goods on file
//   x_khmcb    the customers and suppliers
//   x_khdjb    the remembered prices, per party, goods and kind
//   x_sccjb    the manufacturers
//   x_hkb      the settlements (receipts and payments)
//   x_zyb      the remembered settlement summaries
//   x_mxzlb    scratch rows of the roll-weights editor
//   x_ckpdb    the stock-taking rows
//   zgxxb      the staff members, their passwords and rights
//   tb_khb, tb_mxb  the print staging: one header row per printed page,
//              one row per printed line (all text)
//   (x_sphzb, x_khhzb, x_hzbb, x_hzmxb: the sales summaries, see
//   salessummary.h)
//
//   iid     row number (autonumber)
//   djh     document number (XS/RK + yyMMdd + serial)
//   djlx    document kind: "出库单" outbound (sale), "入库单" inbound
//   drq     document date
//   khmc    party name (customer or supplier), 客户名称
//   khzjh   party mnemonic code, pinyin initials
//   khdh    party phone;  khdz  party address
//   jsr     handler, 经手人;  ywy  salesperson, 业务员
//   spmc    goods name, 商品名称;  spzjh  goods mnemonic code
//   xhgg    colour (型号规格 on the forms: model and pattern)
//   dw      unit;  dj  unit price;  jhdj  purchase price;  xsdj  remembered price
//   sl      quantity (weight);  je  amount;  jedx  amount in capital numerals
//   zsl     total quantity;  zje  total amount;  zjedx  total in capitals
//   zps     roll count of a document;  ts  roll count of a line
//   zd1..zd10  roll weights of a line (x_jxcb: zd1..zd8 summed per goods)
//   mx      roll weights as text ("25;25.5;")
//   zdjh    page key of a printed line (number_page)
//   sccj    manufacturer, 生产厂家
//   ylk     storage ("阴凉", "常温", "冷冻"); in tb_khb the amount paid now
//   jx      dosage form (written empty)
//   ph      batch number;  zl  quality;  yxrq  expiry date
//   bz      remark; in x_khmcb and zgxxb the kind ("客户"/"供应商", "经手人"
//           /"业务员"), in x_hkb and x_khdjb "应收款"/"应付款"
//   zbz     document remark;  sgdh  manual number
//   zkl     discount factor;  zkdj  discounted price
//   dgtcje  commission per unit;  tcje  commission
//   yfkje   paid or received so far;  wfkje  still owed
//   sfrq    settlement history text of a document
//   sfth    returned ("是"/"否");  sfxz  tick of a batch action
//   pyzjh   mnemonic code of goods, parties and manufacturers
//   sx, xx  upper and lower stock limits;  zt  stock status ("正常", "不足", "过量")
//   zddh    settlement number;  sddh  manual settlement number
//   qkdh    number of the document a settlement settles (its djh)
//   zy      settlement summary (zymc in x_zyb);  hkje  settlement amount
//   djrq    settlement date;  czy  operator's user number;  lxdh  phone
//   firstxh 1 on the deposit settlement written by a save
//   mxzl    one roll weight
//   kcsl, pdsl, yksl  stock, counted and difference quantities
//   py      staff number;  zgxm  staff name;  mm  password hash;  qxmc  rights words
//   gsmc, gsdh, gsdz  company name, phone and address (print staging)
//   qcje    balance before the document;  bcje  this document's unpaid part
//   ljje    balance after it;  ljhkje  paid or received in all
//   yhzh    bank line;  jlz  copies legend
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// Column kinds, as the program binds and reads them.
enum class ColumnType { Text, LongText, Number, Integer, Date, YesNo, AutoNumber };

struct ColumnDef {
    const char *name;
    ColumnType type;
    const char *defaultValue = nullptr; // SQL literal, or none
};

struct TableDef {
    const char *name;
    std::vector<ColumnDef> columns;
};

// The line columns shared by the work lines x_djmxlsb and the saved lines
// x_djmxb, in their one order (iid first, zdjh and sfth last).
const std::vector<ColumnDef> &LineColumns();
// All 15 tables.
const std::vector<TableDef> &Tables();
QStringList TableNames();
// The CREATE statements of the 15 tables and their indexes.
QStringList SchemaStatements();

// One object of the program's schema as sqlite_master lists it.
struct SchemaObject {
    QString type; // "table", "index" or "trigger"
    QString name; // lower case
    QString table; // the table it belongs to (a table: itself), lower case
    QString sql; // the CREATE statement that makes it
    // False for an object an earlier version made and this one no longer
    // makes in that form (an upgraded file, an older backup may still hold it).
    bool current = true;
};
// Every table, index and trigger this program makes (the 15 tables, their
// indexes, the sales summaries with their stamp and triggers), then the
// indexes of earlier versions it no longer makes in that form.
std::vector<SchemaObject> ProgramSchemaObjects();

// What the restore check reads from a database file's schema.
struct FileSchema {
    // What the file's schema holds that this program never made, one line
    // for each such object ("trigger t1 on x_hkb", "table x_djhzb: column
    // sfth TEXT DEFAULT '是'"): every row of sqlite_master (type, name,
    // table and statement) must be one that this program writes, of this
    // version or an earlier one, or one of SQLite's own tables
    // (sqlite_sequence, sqlite_stat1..4). A file of an earlier version may
    // lack newer objects; the sales summaries may be of any earlier
    // definition (the upgrade makes them anew).
    QStringList foreign;
    // The version of the sales summaries' definition the file's stamp names
    // (its highest, 0 when it has none): a file of a newer program names a
    // version above kSalesSummaryVersion.
    int summaryVersion = 0;
};
// Reads the schema of the file, opened read-only with the key; nothing in
// it runs. Throws DbError when it cannot be read (not a database, another
// key).
FileSchema ReadFileSchema(const QString &path, const QByteArray &key);
// Whether the statement of a sales summaries' object, as a file keeps it,
// is the one the given version of their definition made (recorded for the
// versions before kSalesSummaryVersion, which the restore accepts).
bool IsSummaryStatementOfVersion(int version, const QString &type, const QString &name, const QString &storedSql);
// ReadFileSchema's objects this program never made.
QStringList ForeignSchemaObjects(const QString &path, const QByteArray &key);

// SQLite keeps a CREATE statement as written from the object's name on, with
// its own spelling of the words before it: the statement from the name on,
// the form two statements are compared in.
QString StatementFromName(const QString &sql, const QString &name);

// Creates every table, index and trigger on an empty database (with the
// sales summaries, empty and stamped).
void CreateSchema(Connection &connection);
// The tables of this program that the open database lacks (empty when it is
// ours). Throws DbError when the file cannot be read (wrong key, not a
// database).
QStringList MissingTables(Connection &connection);

// The administrator operator: the staff number of the system's super user.
inline constexpr const char *kAdministratorNo = "001";
// Its name and rights in the supplied database.
inline constexpr const char *kAdministratorName = "管理员";
inline constexpr const char *kAdministratorRights = "所有|";
// The password of the administrator in a newly made database; the README
// tells the operator to change it at the first login.
inline constexpr const char *kInitialAdministratorPassword = "1";
