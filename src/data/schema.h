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

// A schema object this program makes: its type as sqlite_master names it
// ("table", "index", "trigger") and its name. `current` is false for an
// object an earlier version made and this one no longer makes (an upgraded
// file, an older backup may still hold it).
struct SchemaObject {
    QString type;
    QString name;
    bool current = true;
};
// Every table, index and trigger this program makes (the 15 tables, their
// indexes, the sales summaries with their stamp and triggers), then those of
// earlier versions it no longer makes.
std::vector<SchemaObject> SchemaObjects();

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
