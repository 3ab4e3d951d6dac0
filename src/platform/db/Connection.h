#pragma once

#include "IdRuns.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

namespace db {

class DataSet;
class Statement;

// The one connection to a dictionary file. Its text names the file in the "Data Source"
// item; the other items are carried along and mean nothing to SQLite.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setConnectionString(const QString &text) { m_connectionString = text; }
    QString connectionString() const { return m_connectionString; }

    // Opens the file named by the text, never creating it. Throws DatabaseError.
    void open();
    // Closes every dataset open on the connection, then the file.
    void close();
    // Closes this one, then takes over the file another connection has open (opened on
    // another thread, say), with everything it knows of it; the other is left closed. The
    // two are never used at the same time.
    void adopt(Connection &other);
    bool isOpen() const { return m_db != nullptr; }
    // Switches the file to the write-ahead log (see the .cpp for why).
    void enableWriteAheadLog();
    // True when nothing can be stored in the file: it or its folder is write-protected.
    bool isReadOnly() const;
    // Moves everything in the write-ahead log into the file itself, so a plain copy of the
    // file holds every stored word.
    void checkpoint();
    sqlite3 *handle() const { return m_db; }
    // A transaction is open on the connection (begun here or by a caller).
    bool inTransaction() const;
    // Rows the last statement changed, the row id of the last insert, and every change made
    // on this connection so far.
    int changes() const;
    qint64 lastInsertRowId() const;
    qint64 totalChanges() const;
    // Writes made through datasets are counted by table, so that a dataset re-reads only when
    // its own table changed; a change made any other way (a trigger, a plain statement) counts
    // for every table.
    void noteWrite(const QString &table);
    quint64 tableVersion(const QString &table) const;
    // The table has a column of that name (letter case ignored, as SQLite matches names).
    bool hasColumn(const QString &table, const QString &column) const;
    // The file path the connection has open (native separators, as given).
    QString databasePath() const { return m_path; }
    // Counts the opens: rows read under one open are not the rows of the next file.
    quint64 openCount() const { return m_openCount; }

    // The row identities of a whole table in rowid order as one dataset read them, with the
    // file's version then: another dataset over the same table, unchanged since, takes them
    // instead of reading every row of the table for them.
    void keepRowIds(const QString &table, quint64 version, IdRuns runs);
    // Null when none are kept for that table and version.
    const IdRuns *rowIds(const QString &table, quint64 version) const;

    // A statement prepared once for the life of the connection; the caller resets it
    // (Statement::reset) when done, as CachedUse does.
    Statement &cached(const QString &sql);

    // The value of the "Data Source" item as a native path; empty if there is none.
    static QString dataSource(const QString &connectionText);

private:
    friend class DataSet;
    void attach(DataSet *dataSet);
    void detach(DataSet *dataSet);

    QString m_connectionString;
    QString m_path;
    quint64 m_openCount = 0;
    sqlite3 *m_db = nullptr;
    std::vector<DataSet *> m_dataSets;
    std::map<QString, std::unique_ptr<Statement>> m_statements;
    std::map<QString, quint64> m_tableWrites;
    qint64 m_notedChanges = 0;
    struct KeptIds {
        QString table; // lower case; empty: none kept
        quint64 version = 0;
        IdRuns runs;
    } m_keptIds;
};

// Milliseconds a statement waits for another program's lock on the same file. The wait is on
// the window's thread, so it stays short: the user is told and can try again.
inline constexpr int kBusyTimeoutMs = 1500;

} // namespace db
