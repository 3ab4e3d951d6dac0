// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// One prepared statement; finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const QVariant &value); // 1-based, as SQLite counts
    // Text bound without a copy: the string must stay unchanged until the next step or reset.
    // A null string binds NULL.
    void bindText(int index, const QString &text);
    bool step();                                  // true while a row is available
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    int columnType(int column) const;
    qint64 columnInt64(int column) const;
    double columnDouble(int column) const;
    const char *columnBytes(int column, int &length) const;
    // The UTF-8 text of a column without a copy; valid until the next step or reset.
    const char *columnText(int column, int &length) const;
    QVariant columnValue(int column) const;

    sqlite3_stmt *get() const { return m_stmt; }

private:
    [[noreturn]] void fail() const;
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Uses a cached statement and resets it at the end of the scope, whatever happens.
class CachedUse {
public:
    explicit CachedUse(Statement &statement) : m_statement(statement) {}
    ~CachedUse() { m_statement.reset(); }
    Statement *operator->() { return &m_statement; }
    Statement &operator*() { return m_statement; }

private:
    Statement &m_statement;
};

// Runs statements that return no rows.
void execute(sqlite3 *db, const QString &sql);

// What a store says when another program holds the dictionary past the busy timeout.
QString busyMessage();

// A plain handle on a database file, for tools that build files; closed with the object.
class FileHandle {
public:
    enum class Mode { ReadWrite, Create, ReadOnly };
    FileHandle(const QString &path, Mode mode); // throws DatabaseError
    ~FileHandle();
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    sqlite3 *get() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// Removes a database file the program made, with its journal, write-ahead log and
// shared-memory file: a journal left beside the name would be played back into the next file
// made under it, and empty that file at its first open.
void removeDatabaseFile(const QString &path);
// Before a new file is made under a name where none is: companion files left there by a file
// of that name that is gone are removed, for the same reason.
void removeOrphanedCompanions(const QString &path);
// After a write to a file failed half-way (a full disk), opens the file once more, which
// rolls back what the failed transaction left (a hot journal), so the file is whole again now
// rather than at some later open. Quiet: the failure itself has been reported.
void rollBackLeftovers(const QString &path);

// A transaction for a scope: begun on creation (nested inside one already open), undone at
// the end of the scope unless commit() was reached.
class Transaction {
public:
    explicit Transaction(sqlite3 *db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    sqlite3 *m_db;
    QByteArray m_name;
    bool m_outer = false; // no transaction was open before this one
    bool m_done = false;
};

} // namespace db
