#pragma once
// The database schema, defined once: the 15 tables with their columns in
// their defined order, types, defaults and indexes.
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
    QString type;        // "table", "index", "trigger" or "view"
    QString name;        // lower case
    QString table;       // the table it belongs to (a table: itself), lower case
    QStringList columns; // a table's columns, lower case, in their order
    QStringList types;   // a table's declared column types, as listed for them
    // The CREATE statement of an object that must be exactly this one (the
    // sales summaries' tables and triggers); empty for the rest.
    QString sql;
    // False for an object an earlier version made and this one no longer
    // makes (an upgraded file, an older backup may still hold it).
    bool current = true;
};
// Every table, index and trigger this program makes (the 15 tables, their
// indexes, the sales summaries with their stamp and triggers), then those of
// earlier versions it no longer makes.
std::vector<SchemaObject> ProgramSchemaObjects();

// What the database file's schema holds that this program never made, one
// line for each such object ("trigger t1 on x_hkb", "table x_djmxb: column
// evil"): an object of another type or name, an index or trigger on another
// table, a table column of another name or type, a summary table or trigger
// whose statement is not ours. A file whose objects are all ours, of this
// version or an earlier one (possibly lacking newer tables, columns and
// indexes), gives an empty list. SQLite's own objects (sqlite_sequence,
// sqlite_stat1..4, automatic indexes) are allowed. The file is opened
// read-only with the key and nothing in it runs; throws DbError when it
// cannot be read (not a database, another key).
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
