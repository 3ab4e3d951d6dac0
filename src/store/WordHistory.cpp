/*
 * Keeps each word's test counts in a hash, backed by a table in the open SQLite file. load() fills
 * the hash, stat() answers from it alone, and record() writes the row before it changes the hash.
 * The row ids held there belong to the file they were read from, so load() must run again when
 * another file is opened.
 */
#include "WordHistory.h"
#include "platform/Translate.h"

#include "db/Collation.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"

#include <limits>
#include <sqlite3.h>

const QString WordHistory::kTable = QStringLiteral("WordStats");

quint64 WordHistory::key(const QString &word)
{
    const QByteArray utf8 = word.toUtf8();
    return db::turkishSortKeyHash(utf8.constData(), int(utf8.size()));
}

void WordHistory::load()
{
    // Cleared before any check, so a closed file, an absent table or a missing column leaves no
    // counts from the previous file.
    m_stats.clear();
    sqlite3 *handle = m_connection.handle();
    if (!handle)
        return;
    db::Statement exists(handle, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'WordStats' COLLATE NOCASE"));
    if (!exists.step())
        return;
    for (const char *column : {"Word", "Asked", "Wrong", "LastAsked"})
        if (!m_connection.hasColumn(kTable, QLatin1String(column)))
            throw db::DatabaseError(Lexmira::tr("its table WordStats has no column %1").arg(QLatin1String(column)));
    db::Statement select(handle, QStringLiteral("SELECT rowid, Word, Asked, Wrong, LastAsked FROM WordStats"));
    while (select.step()) {
        const QString word = select.columnValue(1).toString();
        if (word.isEmpty())
            continue;
        Entry e;
        e.rowId = select.columnInt64(0);
        e.stat.asked = int(select.columnInt64(2));
        e.stat.wrong = int(select.columnInt64(3));
        e.stat.lastAsked = QDateTime::fromString(select.columnValue(4).toString(), Qt::ISODate);
        // Two rows for one word (written by hand elsewhere): the first one counts.
        m_stats.insert(key(word), e);
    }
}

WordStat WordHistory::stat(const QString &word) const
{
    // An unknown word yields a default entry, with zero counts and an invalid date, and is not
    // added to the hash.
    return m_stats.value(key(word)).stat;
}

void WordHistory::record(const QString &word, bool wrong, const QDateTime &when)
{
    sqlite3 *handle = m_connection.handle();
    if (!handle)
        throw db::DatabaseError(Lexmira::tr("Connection is not open"));
    Entry &e = m_stats[key(word)];
    // Worked on as a copy: if a statement throws, the counts in the hash stay as they were.
    WordStat next = e.stat;
    ++next.asked;
    next.wrong += wrong ? 1 : 0;
    next.lastAsked = when;
    const QString lastAsked = when.toString(Qt::ISODate);
    // SQLite numbers rows from 1 by default, so 0 marks a word with no row yet.
    if (e.rowId == 0) {
        db::execute(handle, QStringLiteral("CREATE TABLE IF NOT EXISTS WordStats (Word TEXT, Asked INTEGER, Wrong INTEGER, "
                                           "LastAsked TEXT)"));
        db::Statement insert(handle, QStringLiteral("INSERT INTO WordStats (Word, Asked, Wrong, LastAsked) VALUES (?, ?, ?, ?)"));
        insert.bind(1, word);
        insert.bind(2, next.asked);
        insert.bind(3, next.wrong);
        insert.bind(4, lastAsked);
        insert.step();
        // Counted for this table alone, so the word lists do not read the file again.
        m_connection.noteWrite(kTable);
        // With the id kept, the next answer for this word updates this row instead of inserting
        // another.
        e.rowId = m_connection.lastInsertRowId();
    } else {
        db::Statement update(handle, QStringLiteral("UPDATE WordStats SET Asked = ?, Wrong = ?, LastAsked = ? WHERE rowid = ?"));
        update.bind(1, next.asked);
        update.bind(2, next.wrong);
        update.bind(3, lastAsked);
        update.bind(4, e.rowId);
        update.step();
        m_connection.noteWrite(kTable);
    }
    e.stat = next;
}

double WordHistory::priority(const WordStat &stat, const QDateTime &now)
{
    // A stored date that could not be parsed also lands here, ahead of every finite priority.
    if (stat.asked == 0 || !stat.lastAsked.isValid())
        return std::numeric_limits<double>::infinity();
    // Last asked 36 hours ago and missed twice: 129600 / 86400 = 1.5 days, plus 3.0 * 2, gives
    // 7.5.
    const double days = double(stat.lastAsked.secsTo(now)) / 86400.0;
    return days + 3.0 * stat.wrong;
}
