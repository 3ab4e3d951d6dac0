// SPDX-License-Identifier: GPL-3.0-or-later
// Query and Table: what SQL text a dataset reads its rows with, and which table it stores to.
#include "DataSet.h"
#include "Collation.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "RowStore.h"
#include "Statement.h"

#include <QRegularExpression>

namespace db {

// ---- Query and Table

QString quoteIdentifier(const QString &name)
{
    QString n = name;
    // A quote within the name is doubled, so it cannot end the identifier early: a"b becomes
    // "a""b".
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

void Query::clearSql()
{
    checkInactive("change the SQL text");
    m_sql.clear();
    m_updateTableKnown = false;
}

void Query::addSql(const QString &line)
{
    checkInactive("change the SQL text");
    m_sql << line;
    m_updateTableKnown = false;
}

void Query::setSql(const QString &text)
{
    checkInactive("change the SQL text");
    m_sql = QStringList{text};
    m_updateTableKnown = false;
}

QString Query::selectStatement(const QString &rowId) const
{
    // Anchored at the start, so a text that opens with anything but SELECT, WITH for instance, is
    // refused below.
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
    QString text = sql();
    const QRegularExpressionMatch m = select.match(text);
    if (!m.hasMatch())
        throw DatabaseError(QStringLiteral("%1: Only SELECT statements can be opened").arg(name()));
    // The rowid goes first so every row keeps its identity for edits and deletes.
    text.insert(m.capturedEnd(), rowId + QStringLiteral(", "));
    return text;
}

bool Query::simpleOrder(QString &table, QString &column, bool &descending) const
{
    // The pattern covers the whole text: a WHERE, a second sort column, a column list or a quoted
    // name makes this return false, with the three results left untouched.
    static const QRegularExpression simple(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+(\\w+)\\s+ORDER\\s+BY\\s+(\\w+)(?:\\s+(ASC|DESC))?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = simple.match(sql());
    if (!m.hasMatch())
        return false;
    table = m.captured(1);
    column = m.captured(2);
    // Without a direction the third group is empty, which compares unequal to DESC and so means
    // ascending.
    descending = m.captured(3).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    return true;
}

QString Query::updateTable() const
{
    // Asked on every store and every check of the file's version: found once per SQL text.
    if (m_updateTableKnown)
        return m_updateTable;
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(?:\"([^\"]+)\"|\\[([^\\]]+)\\]|(\\w+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(sql());
    // Each way of quoting has its own group and only the one that matched is filled, so the first
    // group with text is the name, without its quotes or brackets. The first FROM in the text
    // decides. When there is none the name stays empty, and that result is remembered too.
    m_updateTable.clear();
    for (int i = 1; m.hasMatch() && i <= 3 && m_updateTable.isEmpty(); ++i)
        m_updateTable = m.captured(i);
    m_updateTableKnown = true;
    return m_updateTable;
}

void Table::setTableName(const QString &name)
{
    checkInactive("change the table name");
    m_table = name;
}

QString Table::selectStatement(const QString &rowId) const
{
    // Both values go in with a single arg call, so a %1 within the table's name is not taken for a
    // placeholder.
    return QStringLiteral("SELECT %1, * FROM %2 ORDER BY %1").arg(rowId, quoteIdentifier(m_table));
}

QString freeRowIdName(Connection &connection, const QString &table)
{
    QStringList columns;
    Statement info(connection.handle(), QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (info.step())
        columns << info.columnValue(1).toString();
    // A real column called rowid hides SQLite's own name for the row's identity, so the first of
    // the three names that no column uses is taken, whatever its case. If all are used, the caller
    // gets a null string.
    for (const char *name : {"rowid", "_rowid_", "oid"})
        if (!columns.contains(QLatin1String(name), Qt::CaseInsensitive))
            return QLatin1String(name);
    return QString();
}

} // namespace db
