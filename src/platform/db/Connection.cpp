#include "Connection.h"
#include "Collation.h"
#include "DatabaseError.h"
#include "DataSet.h"
#include "SharedFile.h"
#include "Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

int nocaseCompare(void *, int aLength, const void *a, int bLength, const void *b)
{
    return turkishCompare(static_cast<const char *>(a), aLength, static_cast<const char *>(b), bLength);
}

// Says what a file is when it is not a dictionary, before SQLite is given it.
void checkHeader(const QString &path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        throw DatabaseError(QStringLiteral("Could not find file '%1'.").arg(shown));
    if (info.isDir())
        throw DatabaseError(QStringLiteral("'%1' is a folder, not a dictionary file.").arg(shown));
    // Another connection of this process may have the file open: see SharedFile.
    SharedFile file(path);
    if (!file.isOpen())
        throw DatabaseError(QStringLiteral("Cannot open '%1': %2").arg(shown, file.errorString()));
    const QByteArray head = file.read(0, 32);
    if (head.isEmpty())
        throw DatabaseError(QStringLiteral("'%1' is empty; it is not a dictionary database.").arg(shown));
    static const QByteArray jet("\x00\x01\x00\x00Standard Jet DB", 19);
    static const QByteArray ace("\x00\x01\x00\x00Standard ACE DB", 19);
    if (head.startsWith(jet) || head.startsWith(ace))
        throw DatabaseError(QStringLiteral("'%1' is a Microsoft Access (Jet) database, which this program "
                                           "cannot read. Its dictionaries are SQLite databases.").arg(shown));
    static const QByteArray sqliteMagic("SQLite format 3\0", 16);
    if (!head.startsWith(sqliteMagic))
        throw DatabaseError(QStringLiteral("'%1' is not a dictionary database.").arg(shown));
}

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    close();
    for (DataSet *d : m_dataSets)
        d->m_connection = nullptr;
}

QString Connection::dataSource(const QString &connectionText)
{
    // Items are "name=value" separated by ';'; a value may be quoted with "" for a quote.
    const QString text = connectionText;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        int eq = text.indexOf(QLatin1Char('='), i);
        int semi = text.indexOf(QLatin1Char(';'), i);
        if (eq < 0)
            break;
        if (semi >= 0 && semi < eq) {
            i = semi + 1;
            continue;
        }
        const QString name = text.mid(i, eq - i).trimmed();
        int j = eq + 1;
        while (j < n && text[j] == QLatin1Char(' '))
            ++j;
        QString value;
        if (j < n && (text[j] == QLatin1Char('"') || text[j] == QLatin1Char('\''))) {
            const QChar quote = text[j++];
            while (j < n) {
                if (text[j] == quote) {
                    if (j + 1 < n && text[j + 1] == quote) {
                        value += quote;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            const int next = text.indexOf(QLatin1Char(';'), j);
            i = next < 0 ? n : next + 1;
        } else {
            const int next = text.indexOf(QLatin1Char(';'), j);
            value = text.mid(j, (next < 0 ? n : next) - j).trimmed();
            i = next < 0 ? n : next + 1;
        }
        if (name.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0) {
            value.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return QDir::toNativeSeparators(value);
        }
    }
    return QString();
}

void Connection::open()
{
    if (m_db)
        return;
    ++m_openCount;
    const QString path = dataSource(m_connectionString);
    if (path.isEmpty())
        throw DatabaseError(QStringLiteral("The connection names no data source."));
    checkHeader(path);

    sqlite3 *db = nullptr;
    // One thread at a time uses a connection (a read ahead hands it over once done), so SQLite
    // need not lock it on every call: reading a large table calls it millions of times.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DatabaseError(QStringLiteral("Cannot open '%1': %2").arg(path, message));
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // The schema declares Word COLLATE NOCASE; here NOCASE becomes the Turkish order.
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, nocaseCompare, nullptr);
    try {
        // Reading the schema proves the file is a readable database, not only its header.
        Statement check(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
        check.step();
    } catch (const DatabaseError &e) {
        sqlite3_close(db);
        QString message = QStringLiteral("Cannot open '%1': %2").arg(path, e.message());
        if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable())
            message += QStringLiteral(" (the folder it is in cannot be written)");
        throw DatabaseError(message);
    }
    m_db = db;
    m_path = path;
}

void Connection::enableWriteAheadLog()
{
    // A word is in the file once its store returns, even if the program is killed right
    // after, without a disk flush for every word; readers and a writer in another program
    // do not block each other. A file that cannot be written keeps its mode.
    if (!m_db || isReadOnly())
        return;
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

bool Connection::isReadOnly() const
{
    if (!m_db)
        return false;
    // SQLite opens a write-protected file for reading only; a folder that cannot be written
    // leaves no room for the journal, so nothing can be stored either.
    return sqlite3_db_readonly(m_db, "main") == 1 || !QFileInfo(QFileInfo(m_path).absolutePath()).isWritable();
}

void Connection::checkpoint()
{
    if (m_db)
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

int Connection::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
qint64 Connection::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
qint64 Connection::totalChanges() const { return m_db ? sqlite3_total_changes64(m_db) : 0; }

void Connection::noteWrite(const QString &table)
{
    ++m_tableWrites[table.toLower()];
    m_notedChanges += changes();
}

quint64 Connection::tableVersion(const QString &table) const
{
    const auto it = m_tableWrites.find(table.toLower());
    const quint64 writes = it == m_tableWrites.end() ? 0 : it->second;
    const quint64 untracked = quint64(totalChanges() - m_notedChanges);
    return (writes << 20) ^ untracked;
}

void Connection::keepRowIds(const QString &table, quint64 version, IdRuns runs)
{
    m_keptIds = KeptIds{table.toLower(), version, std::move(runs)};
}

const IdRuns *Connection::rowIds(const QString &table, quint64 version) const
{
    if (m_keptIds.table.isEmpty() || m_keptIds.version != version || m_keptIds.table != table.toLower())
        return nullptr;
    return &m_keptIds.runs;
}

bool Connection::hasColumn(const QString &table, const QString &column) const
{
    return m_db && sqlite3_table_column_metadata(m_db, nullptr, table.toUtf8().constData(), column.toUtf8().constData(),
                                                 nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement &Connection::cached(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<Statement>(m_db, sql)).first;
    return *it->second;
}

void Connection::close()
{
    for (DataSet *d : std::vector<DataSet *>(m_dataSets))
        d->close();
    m_statements.clear(); // finalized before the file is closed
    m_tableWrites.clear();
    m_notedChanges = 0;
    m_keptIds = KeptIds();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

void Connection::adopt(Connection &other)
{
    close();
    ++m_openCount; // rows read under the other's open are told apart from earlier ones here
    m_connectionString = std::exchange(other.m_connectionString, QString());
    m_path = std::exchange(other.m_path, QString());
    m_db = std::exchange(other.m_db, nullptr);
    m_statements = std::move(other.m_statements);
    m_tableWrites = std::move(other.m_tableWrites);
    m_notedChanges = std::exchange(other.m_notedChanges, 0);
    m_keptIds = std::exchange(other.m_keptIds, KeptIds());
    other.m_statements.clear();
    other.m_tableWrites.clear();
}

void Connection::attach(DataSet *dataSet)
{
    if (std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

void Connection::detach(DataSet *dataSet)
{
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), dataSet), m_dataSets.end());
}

bool Connection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

} // namespace db
