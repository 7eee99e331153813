#pragma once
// The rows a report prints: master rows from the print staging header table
// tb_khb in insertion order, and detail rows from the staging lines tb_mxb,
// linked to their master row by a key column the template or the caller
// names. Every value is held as the text it prints as; a column that holds
// no value (NULL) as a null QString, so that a text whose fields are all
// absent can be left out (reportrenderer.h), while an empty text is an
// empty QString that is not null.
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class Connection;

using ReportRow = QHash<QString, QString>; // lower-case column name -> text (null: no value)

struct ReportData {
    std::vector<ReportRow> masters;
    std::vector<ReportRow> details;

    // For each master row, the indexes into `details` of the rows linked to
    // it by the column, in insertion order. The link compares text without
    // regard to letter case, as the staging tables' text columns do.
    std::vector<std::vector<int>> detailsByMaster(const QString &linkColumn) const;
};

// Reads both staging tables. Throws DbError.
ReportData ReadStagingTables(Connection &connection);

// A field the designer offers to place in a text: as placed ("[khmc]",
// "[sum(je)]") and what it holds.
struct ReportField {
    QString field;
    QString description;
};
// The fields of one source under a caption ("明细数据 tb_mxb").
struct ReportFieldGroup {
    QString caption;
    QList<ReportField> fields;
};
// What the printing caller says its rows hold; the report's own fields (row
// number, page number, page count) are always offered besides.
using ReportFields = QList<ReportFieldGroup>;
