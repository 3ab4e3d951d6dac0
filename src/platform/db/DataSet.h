#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariant>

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
    virtual void dataSetReset() = 0;                  // opened, closed, re-read
    virtual void rowsInserted(int first, int last) = 0; // rows appeared at these indices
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

// Rows kept compact: one UTF-8 buffer per row, fields tagged by type. A dictionary of
// 100,000 words then takes about as much memory as its file.
class RowStore {
public:
    void clear();
    int size() const { return int(m_ids.size()); }
    qint64 id(int row) const { return m_ids[size_t(row)]; }
    void append(qint64 id, QByteArray packed);
    void replace(int row, QByteArray packed) { m_rows[size_t(row)] = std::move(packed); }
    void remove(int row);
    const QByteArray &packed(int row) const { return m_rows[size_t(row)]; }
    int indexOfId(qint64 id) const;

    static QByteArray pack(const std::vector<QVariant> &values);
    static QVariant field(const QByteArray &packed, int field);
    // The text of a field without building a QString; false if it is not text.
    static bool textField(const QByteArray &packed, int field, const char *&text, int &length);

private:
    std::vector<qint64> m_ids;
    std::vector<QByteArray> m_rows;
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
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void refresh(); // re-reads the rows, staying on the same record where it still exists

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

    void setAfterPost(std::function<void()> handler) { m_afterPost = std::move(handler); }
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
    void setState(DataSetState state);
    void startInsert();
    int checkedField(const QString &name) const;
    void storeRecord();
    template <typename F> void notify(F f);
    bool locateWhole(int field, const QByteArray &key);
    const QByteArray &rowData(int row) const;
    void changedRow(int row);
    void sortRows(int field, bool descending);
    quint64 prefixSignature(int row, int field) const;
    void prefixesInserted(int row);
    void insertedRow(int row);
    void removedRow(int row);
    void indexRow(int row);
    void invalidateIndex() { m_index.valid = false; }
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
    std::vector<DataSetObserver *> m_observers;
    bool m_updatingRecord = false;

    // Rows by the letters of one field, so that finding a whole word (for every word a
    // harvest stores) is a lookup, not a pass over 100,000 rows. Rows whose text is not
    // letters of the Turkish alphabet are kept aside and compared one by one.
    struct WordIndex {
        bool valid = false;
        int field = -1;
        std::unordered_multimap<quint64, int> keyed;
        std::vector<int> others;
    } m_index;
    quint64 m_readVersion = 0; // the file's version when the rows were read

    // The first eight bytes of each row's folded text in one field, side by side: a prefix
    // search reads 800 KB in order instead of chasing 100,000 rows through memory.
    struct PrefixColumn {
        bool valid = false;
        int field = -1;
        std::vector<quint64> signatures;
    } m_prefixes;

    // What happened while the controls were disabled, so that enabling them tells the
    // controls only that, not a whole reset of 100,000 rows.
    int m_disabledRowCount = 0;
    bool m_pendingReset = false;
    int m_changedFirst = -1, m_changedLast = -1;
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
