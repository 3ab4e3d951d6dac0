#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "RowStore.h"
#include "RowWriter.h"
#include "WordSearch.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace db {

class Connection;

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// What a dataset tells the data sources laid over it.
class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    // Each change of the rows is told before it is made and after, as Qt's models tell their
    // views: rowCount and the rows' values are the old ones until the second call.
    virtual void aboutToReset() {}
    virtual void dataSetReset() = 0;                  // opened, closed, re-read
    virtual void rowsAboutToBeInserted(int first, int last) { Q_UNUSED(first) Q_UNUSED(last) }
    virtual void rowsInserted(int first, int last) = 0; // rows appeared at these indices
    virtual void rowsAboutToBeRemoved(int first, int last) { Q_UNUSED(first) Q_UNUSED(last) }
    virtual void rowsRemoved(int first, int last) = 0;
    virtual void rowsChanged(int first, int last) = 0;  // stored values of these rows changed
    virtual void currentChanged() = 0;           // another record became current
    virtual void stateChanged() = 0;
    virtual void fieldChanged(int field) = 0;    // the current record's field was set
    virtual void dataSetDestroyed() = 0;         // the dataset is going away: forget it
    // Before a store or a move: a control holding text it has not handed over yet (a grid's
    // open cell editor) puts it into the record now.
    virtual void updateRecord() {}
};

// A static cursor over the rows of a statement: open reads every row into memory,
// with the row's rowid as its hidden identity, and the current record is an index.
class DataSet {
public:
    explicit DataSet(Connection *connection = nullptr);
    virtual ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    void setConnection(Connection *connection);
    Connection *connection() const { return m_connection; }
    void setName(const QString &name) { m_name = name; }
    QString name() const { return m_name; }

    void open();   // no effect when open already
    void close();  // drops the rows and any pending edit
    // Takes the rows another dataset read with the same statement, on a connection this one's
    // has since adopted (read on another thread while the program started); the next open
    // uses them instead of reading, unless the file changed meanwhile. This one is closed.
    void takeRowsOf(DataSet &other);
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void refresh(); // re-reads the rows, staying on the same record where it still exists
    // How many times the rows were read from the file (open and refreshes that found a change).
    int readCount() const { return m_readCount; }

    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const;        // 1-based; 0 when there is no current stored record
    void setRecNo(int recNo);
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int currentRow() const { return m_current; } // 0-based index; the pending new row while inserting

    bool locate(const QString &field, const QVariant &value, LocateOptions options);
    // Readies the prefix search on a field ahead of the first keystroke (an idle moment's
    // work: one pass over the rows). Nothing when closed or ready already.
    void prepareSearch(const QString &field);
    // A stored row's field equals the value as locate compares whole values; the cursor and
    // a pending edit stay as they are. False while the dataset is closed.
    bool holds(const QString &field, const QString &value);
    // holds() for each value, in their order; many values are looked up faster together.
    std::vector<bool> holdsEach(const QString &field, const QStringList &values);
    // The first stored row of each value, as locate would find it (-1: none); the cursor stays.
    std::vector<int> findEach(const QString &field, const QStringList &values);
    // The row of an identity in the current order, -1 when there is none (fast for a table in
    // its natural order; a pass over the rows otherwise).
    int rowOfId(qint64 id) const;

    void edit();
    void append();
    void post();
    void cancel();
    void remove(); // Delete
    // Ends a pending edit or insert: stores it when a field changed, else drops it.
    void checkBrowseMode();
    // Asks the controls to hand over what the user has typed but not yet committed.
    void updateRecord();
    DataSetState state() const { return m_state; }
    bool modified() const { return m_modified; }

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const; // -1 if the dataset lacks it; letter case ignored
    QVariant value(const QString &field) const;
    QVariant value(int field) const;
    void setValue(const QString &field, const QVariant &value);
    void setValue(int field, const QVariant &value);
    QString asString(const QString &field) const;      // empty for a null
    QString valueAsText(const QString &field) const;   // a null is an error

    // Rows as displayed, without moving the cursor (grids). Reading a row of a table
    // fetches it from the file the first time.
    int displayRowCount() const;
    QVariant valueAt(int row, int field) const;
    // The identity of a stored row (its rowid); 0 for the pending new one.
    qint64 idAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.id(row) : 0; }

    void setAfterPost(std::function<void()> handler) { m_afterPost = std::move(handler); }
    // Stores and deletes go through the writer instead of to the file directly (null: direct).
    void setWriter(RowWriter *writer) { m_writer = writer; }
    RowWriter *writer() const { return m_writer; }

    // Changes another part of the program made to the table, followed without reading every
    // row again: rows added (put in their places in the order, when the rows are in the order
    // of one field; else at the end), rows removed, rows whose values changed. The current
    // record stays the one it was (unless it was removed: then the row after it). A pending
    // edit or insert stays pending.
    void rowsAddedElsewhere(const std::vector<qint64> &ids);
    // The same with the rows as the writer read them (every column of the table, packed):
    // taken as they are when those columns are the dataset's, else read again.
    void rowsAddedElsewhere(const std::vector<qint64> &ids, const QStringList &columns, const std::vector<QByteArray> &rows);
    void rowsRemovedElsewhere(const std::vector<qint64> &ids);
    void rowsChangedElsewhere(const std::vector<qint64> &ids);
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    void addObserver(DataSetObserver *observer);
    void removeObserver(DataSetObserver *observer);

protected:
    // The statement that reads the rows; its first column must be the row identity, read
    // under the name given (a table may have a column called rowid, so it varies).
    virtual QString selectStatement(const QString &rowId) const = 0;
    // The table that edits, inserts and deletes go to; empty if the rows are read-only.
    virtual QString updateTable() const = 0;
    // Rows whose values are read when first needed, by rowid, instead of all at open.
    virtual bool lazyRows() const { return false; }
    // For a plain "SELECT * FROM table ORDER BY column [DESC]": the parts, so the rows can be
    // read in the table's order and sorted here in the Turkish order, without SQLite's sorter
    // and its temporary files. False for any other statement.
    virtual bool simpleOrder(QString &table, QString &column, bool &descending) const
    {
        Q_UNUSED(table) Q_UNUSED(column) Q_UNUSED(descending)
        return false;
    }
    void checkInactive(const char *what) const;

private:
    friend class Connection;
    void checkActive() const;
    void checkModifiable() const;
    void readRows();
    void moveTo(int row);
    int findWhole(int field, const QString &key); // the first row, or -1
    // The first row whose field's text (a number's as text; nulls never) matches, or -1.
    int firstRowWhere(int field, const std::function<bool(const char *text, int length)> &match);
    void setState(DataSetState state);
    void startInsert();
    int checkedField(const QString &name) const;
    void storeRecord();
    void keepEdited();
    qint64 insertHere(const QString &table, const QStringList &columns, const std::vector<QVariant> &values);
    void placeInserted(qint64 id);
    // The file's row of that identity as this dataset reads it; false when it is not there.
    bool readRowById(qint64 id, QByteArray &packed);
    // A whole change made elsewhere is followed: the rows are true to the file's version now.
    void followed();
    template <typename F> void notify(F f);
    // The two halves of each change of rows; while the controls are disabled, the first change
    // begins a reset that enabling them ends.
    void beforeReset();
    void afterReset();
    void beforeInsert(int row);
    void beforeRemove(int row);
    // readRows() inside a begun reset; the caller ends it once the current record is set.
    void readRowsInReset();
    QByteArrayView rowData(int row) const;
    RowReader rowReader() const;
    void changedRow(int row);
    void sortRows(int field, bool descending);
    void insertedRow(int row);
    void removedRow(int row);
    quint64 fileVersion() const;

    Connection *m_connection = nullptr;
    QString m_name;
    // The name rows are addressed by: rowid, _rowid_ or oid, whichever is not a column of
    // the table. Empty when all three are columns: the rows can then only be read.
    QString m_rowId = QStringLiteral("rowid");
    DataSetState m_state = DataSetState::Inactive;
    QStringList m_fields;
    mutable RowStore m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    std::vector<QVariant> m_buffer; // the record being edited or inserted
    std::vector<bool> m_changedFields;
    bool m_modified = false;
    int m_disableCount = 0;
    int m_insertReturnRow = -1;
    std::function<void()> m_afterPost;
    RowWriter *m_writer = nullptr;
    std::vector<DataSetObserver *> m_observers;
    bool m_updatingRecord = false;
    int m_readCount = 0;

    WordIndex m_index;
    quint64 m_readVersion = 0; // the file's version when the rows were read

    PrefixColumn m_prefixes;
    SortedSearch m_sorted; // while the rows are in the order of one field

    // The row identities of a closed table whose file has not changed since: opening it again
    // takes them back instead of reading every identity anew.
    RowStore m_keptRows;
    QStringList m_keptFields;
    SortedSearch m_keptSorted;
    QString m_keptRowId, m_keptStatement; // what they were read with
    quint64 m_keptVersion = 0;
    quint64 m_keptOpen = 0; // the connection's open they belong to; 0: none kept

    // What happened while the controls were disabled, so that enabling them tells the
    // controls only that, not a whole reset of 100,000 rows.
    bool m_resetBegun = false; // while disabled: the controls were told a reset is coming
    int m_changedFirst = -1, m_changedLast = -1;
};

template <typename F> void DataSet::notify(F f)
{
    if (m_disableCount > 0)
        return;
    for (DataSetObserver *o : std::vector<DataSetObserver *>(m_observers))
        f(o);
}

// Disables a dataset's controls for a scope: they catch up once at its end, whatever
// happens inside, so they never stay frozen after an error.
class ControlsDisabled {
public:
    explicit ControlsDisabled(DataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~ControlsDisabled() { m_dataSet.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    DataSet &m_dataSet;
};

// A dataset over the result of its SQL text.
class Query : public DataSet {
public:
    using DataSet::DataSet;
    QString sql() const { return m_sql.join(QLatin1Char('\n')); }
    void clearSql();
    void addSql(const QString &line);
    void setSql(const QString &text);

protected:
    QString selectStatement(const QString &rowId) const override;
    QString updateTable() const override;
    bool simpleOrder(QString &table, QString &column, bool &descending) const override;

private:
    QStringList m_sql;
    mutable QString m_updateTable;
    mutable bool m_updateTableKnown = false;
};

// A dataset over one table in its natural (rowid) order.
class Table : public DataSet {
public:
    using DataSet::DataSet;
    QString tableName() const { return m_table; }
    void setTableName(const QString &name);

protected:
    QString selectStatement(const QString &rowId) const override;
    QString updateTable() const override { return m_table; }
    bool lazyRows() const override { return true; }

private:
    QString m_table;
};

QString quoteIdentifier(const QString &name);

// The name under which SQLite gives a table's row identity, one that no column of the table
// shadows; empty when rowid, _rowid_ and oid are all columns.
QString freeRowIdName(Connection &connection, const QString &table);

} // namespace db
