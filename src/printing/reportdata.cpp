#include "printing/reportdata.h"

#include "data/query.h"

namespace {

std::vector<ReportRow> readRows(Connection &connection, const QString &statement)
{
    Query q(&connection);
    q.add(statement);
    q.open();
    std::vector<ReportRow> rows;
    rows.reserve(q.recordCount());
    const QStringList fields = q.fieldNames();
    for (int r = 0; r < q.recordCount(); ++r) {
        ReportRow row;
        for (int c = 0; c < fields.size(); ++c) {
            // NULL reads as a null text; every stored value, an empty text
            // too, as a text that is not null.
            QString text;
            if (!q.valueAt(r, c).isNull()) {
                text = q.textAt(r, c);
                if (text.isNull())
                    text = QStringLiteral("");
            }
            row.insert(fields[c].toLower(), text);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::vector<std::vector<int>> ReportData::detailsByMaster(const QString &linkColumn) const
{
    const QString column = linkColumn.toLower();
    QHash<QString, std::vector<int>> byKey;
    for (int i = 0; i < static_cast<int>(details.size()); ++i) {
        const auto d = details[i].constFind(column);
        if (d != details[i].constEnd())
            byKey[d.value().toCaseFolded()].push_back(i);
    }
    std::vector<std::vector<int>> result(masters.size());
    for (size_t m = 0; m < masters.size(); ++m) {
        const auto it = masters[m].constFind(column);
        if (it != masters[m].constEnd())
            result[m] = byKey.value(it.value().toCaseFolded());
    }
    return result;
}

ReportData ReadStagingTables(Connection &connection)
{
    // The staging tables have no key column of their own: the row id is
    // their insertion order.
    ReportData data;
    data.masters = readRows(connection, QStringLiteral("select * from tb_khb order by rowid"));
    data.details = readRows(connection, QStringLiteral("select * from tb_mxb order by rowid"));
    return data;
}
