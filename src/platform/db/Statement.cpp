// SPDX-License-Identifier: GPL-3.0-or-later
#include "Statement.h"
#include "DatabaseError.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <sqlite3.h>

namespace db {

// Only the first statement in the text is compiled; anything after it is ignored. A failed prepare
// leaves m_stmt null, so nothing leaks when the constructor throws and no destructor runs.
Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    if (!db)
        throw DatabaseError(QStringLiteral("Connection is not open"));
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail();
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

// The message is that of the connection's latest failed call, so this must run before anything
// else uses the same connection.
void Statement::fail() const
{
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void Statement::bind(int index, const QVariant &value)
{
    int rc;
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once. They belong to a local that is
            // gone before the next step, so a plain pointer would dangle. The text cases below
            // copy for the same reason.
            rc = sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            // Year, month, day, in that order, so comparing the stored texts also compares the
            // dates.
            const QByteArray t = value.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail();
}

void Statement::bindText(int index, const QString &text)
{
    // size() counts UTF-16 units but SQLite wants bytes: a word of 5 letters is passed as 10.
    const int rc = text.isNull() ? sqlite3_bind_null(m_stmt, index)
                                 : sqlite3_bind_text16(m_stmt, index, text.constData(), int(text.size() * 2), SQLITE_STATIC);
    if (rc != SQLITE_OK)
        fail();
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's own error text; sqlite3_errmsg reports it after a failed step.
    QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    // Makes the statement ready to run again. The message is copied before this, as the
    // connection's error text belongs to its latest call.
    sqlite3_reset(m_stmt);
    // Another program held the file past the busy timeout: say so in the user's words.
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        message = busyMessage();
    throw DatabaseError(message);
}

QString busyMessage()
{
    return QStringLiteral("The dictionary is in use by another program; nothing was changed. Try again.");
}

// sqlite3_reset alone keeps the bound values. Clearing them too sets every parameter to NULL, so a
// cached statement neither carries a value into its next use nor holds on to a string given to
// bindText.
void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

int Statement::columnType(int column) const { return sqlite3_column_type(m_stmt, column); }
qint64 Statement::columnInt64(int column) const { return sqlite3_column_int64(m_stmt, column); }
double Statement::columnDouble(int column) const { return sqlite3_column_double(m_stmt, column); }

// The pointer belongs to SQLite and lasts until the next step, reset or conversion of the column.
// A NULL or an empty blob gives a null pointer with length 0.
const char *Statement::columnBytes(int column, int &length) const
{
    const void *p = sqlite3_column_blob(m_stmt, column);
    length = sqlite3_column_bytes(m_stmt, column);
    return static_cast<const char *>(p);
}

const char *Statement::columnText(int column, int &length) const
{
    // The text is asked for before its length: this call may convert the value to UTF-8, and the
    // length must be that of the converted form.
    const char *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    length = sqlite3_column_bytes(m_stmt, column);
    return p;
}

// The type is read first, since it is no longer defined once a column has been converted. NULL
// becomes an invalid QVariant, which bind() turns back into NULL. Text and blobs are copied, so
// the result outlives the step.
QVariant Statement::columnValue(int column) const
{
    switch (columnType(column)) {
    case SQLITE_INTEGER: return QVariant(columnInt64(column));
    case SQLITE_FLOAT: return QVariant(columnDouble(column));
    case SQLITE_TEXT: {
        const char *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        int n = 0;
        const char *p = columnBytes(column, n);
        return QVariant(QByteArray(p, n));
    }
    default: return QVariant();
    }
}

// The text may hold several statements, separated by semicolons. They run in order up to the first
// that fails; what the earlier ones did stays unless a transaction around them is undone.
void execute(sqlite3 *db, const QString &sql)
{
    if (!db)
        throw DatabaseError(QStringLiteral("Connection is not open"));
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The low byte is the primary code, so extended codes count too: 517 is 2 * 256 + 5, and
        // the mask leaves 5, SQLITE_BUSY.
        const bool busy = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
        const QString message = busy ? busyMessage() : QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        // Only after the text has been copied into message; freeing null does nothing.
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

FileHandle::FileHandle(const QString &path, Mode mode)
{
    // Without the create flag a missing file is an error instead of a new empty database.
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and the destructor does not
        // run after a throw, so it is closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(mode == Mode::Create ? QStringLiteral("Cannot create '%1'").arg(path)
                                                 : QStringLiteral("Cannot open '%1'").arg(path));
    }
}

FileHandle::~FileHandle()
{
    // Statements on this handle must be finalized before: sqlite3_close refuses while one is left,
    // and the connection would stay open.
    sqlite3_close(m_db);
}

namespace {
const char *const kCompanions[] = {"-journal", "-wal", "-shm"};
}

void removeDatabaseFile(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : kCompanions)
        QFile::remove(path + QLatin1String(suffix));
}

void removeOrphanedCompanions(const QString &path)
{
    // Beside a file that exists, the log may hold committed changes not yet moved into it;
    // deleting it would lose them.
    if (QFile::exists(path))
        return;
    for (const char *suffix : kCompanions)
        QFile::remove(path + QLatin1String(suffix));
}

void rollBackLeftovers(const QString &path)
{
    sqlite3 *db = nullptr;
    // No create flag, so a missing file is not made anew. Opening alone does not read the file;
    // the query does.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr); // reading plays a hot journal back
    sqlite3_close(db);
}

Transaction::Transaction(sqlite3 *db) : m_db(db)
{
    // A savepoint: outside a transaction it begins one, inside one it nests, so an operation
    // can run inside a larger one (a step of the history undone with others) or alone.
    static quint64 counter = 0;
    // A new number each time, as ROLLBACK TO and RELEASE act on the latest savepoint of a name.
    m_name = QStringLiteral("lexmira_%1").arg(++counter).toUtf8();
    // Must be asked before the savepoint, which itself ends autocommit.
    m_outer = sqlite3_get_autocommit(m_db) != 0;
    execute(m_db, QStringLiteral("SAVEPOINT ") + QString::fromUtf8(m_name));
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    // After a failed write SQLite may have rolled the whole transaction back already; then
    // there is nothing left to undo here. The outermost one ends without a commit, which would
    // write the file's header anew although nothing changed.
    if (m_outer) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    // ROLLBACK TO undoes the changes but keeps the savepoint; RELEASE then takes it away, and the
    // enclosing transaction goes on. Errors are ignored, since a destructor must not throw.
    sqlite3_exec(m_db, ("ROLLBACK TO " + m_name).constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, ("RELEASE " + m_name).constData(), nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    // Releasing the outermost savepoint commits to the file; a nested one only joins its changes
    // to the enclosing transaction, which can still undo them. If this throws, m_done stays false
    // and the destructor rolls back.
    execute(m_db, QStringLiteral("RELEASE ") + QString::fromUtf8(m_name));
    m_done = true;
}

} // namespace db
