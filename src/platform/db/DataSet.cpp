#include "DataSet.h"
#include "Collation.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "RowStore.h"
#include "Statement.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace db {

namespace {

QString emptyDataSetMessage() { return QStringLiteral("Cannot perform this operation on an empty dataset"); }

} // namespace

// ---- DataSet

DataSet::DataSet(Connection *connection)
{
    setConnection(connection);
}

DataSet::~DataSet()
{
    // Data sources may outlive the dataset (a window's children go after its members).
    for (DataSetObserver *o : std::vector<DataSetObserver *>(m_observers))
        o->dataSetDestroyed();
    if (m_connection)
        m_connection->detach(this);
}

void DataSet::setConnection(Connection *connection)
{
    if (m_connection == connection)
        return;
    close();
    if (m_connection)
        m_connection->detach(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attach(this);
}

template <typename F> void DataSet::notify(F f)
{
    if (m_disableCount > 0)
        return;
    for (DataSetObserver *o : std::vector<DataSetObserver *>(m_observers))
        f(o);
}

void DataSet::addObserver(DataSetObserver *observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void DataSet::removeObserver(DataSetObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void DataSet::checkActive() const
{
    if (m_state == DataSetState::Inactive)
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                                .arg(m_name.isEmpty() ? QStringLiteral("Dataset") : m_name));
}

void DataSet::checkModifiable() const
{
    if (updateTable().isEmpty())
        throw DatabaseError(QStringLiteral("%1: The dataset cannot be modified").arg(m_name));
    if (m_rowId.isEmpty())
        throw DatabaseError(QStringLiteral("%1: The table %2 has columns named rowid, _rowid_ and oid, so its rows "
                                           "cannot be told apart; it can only be read.").arg(m_name, updateTable()));
}

void DataSet::checkInactive(const char *what) const
{
    if (m_state != DataSetState::Inactive)
        throw DatabaseError(QStringLiteral("%1: Cannot %2 while the dataset is open").arg(m_name, QLatin1String(what)));
}

void DataSet::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    notify([](DataSetObserver *o) { o->stateChanged(); });
}

namespace {

// Caps SQLite's page cache at some KiB for a scope, then puts back what it was.
class PageCacheLimit {
public:
    PageCacheLimit(sqlite3 *db, int kib) : m_db(db)
    {
        Statement get(db, QStringLiteral("PRAGMA cache_size"));
        if (get.step())
            m_before = get.columnInt64(0);
        execute(db, QStringLiteral("PRAGMA cache_size = -%1").arg(kib));
        sqlite3_db_release_memory(db);
    }
    ~PageCacheLimit()
    {
        sqlite3_exec(m_db, QStringLiteral("PRAGMA cache_size = %1").arg(m_before).toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    PageCacheLimit(const PageCacheLimit &) = delete;
    PageCacheLimit &operator=(const PageCacheLimit &) = delete;

private:
    sqlite3 *m_db;
    qint64 m_before = -2000;
};

} // namespace

void DataSet::readRows()
{
    if (!m_connection || !m_connection->isOpen())
        throw DatabaseError(QStringLiteral("%1: The database connection is closed")
                                .arg(m_name.isEmpty() ? QStringLiteral("Dataset") : m_name));
    const quint64 version = fileVersion(); // before reading, so a change meanwhile is seen next time
    const bool kept = m_keptOpen != 0 && m_keptOpen == m_connection->openCount() && m_keptVersion == version;
    m_keptOpen = 0;
    if (kept) {
        m_rows = std::move(m_keptRows);
        m_fields = std::move(m_keptFields);
        m_keptRows = RowStore();
        m_index.clear();
        m_prefixes.clear();
        m_sorted.clear();
        m_readVersion = version;
        m_pendingReset = m_disableCount > 0;
        return;
    }
    m_keptRows = RowStore();
    m_keptFields.clear();
    ++m_readCount;
    QString orderTable, orderColumn;
    bool descending = false;
    // Words sort in the Turkish order whatever collation the column declares: a file made
    // by another tool may declare none, and capitals would then come before every small letter.
    bool sortHere = false;
    if (simpleOrder(orderTable, orderColumn, descending))
        sortHere = m_connection->hasColumn(orderTable, orderColumn);
    m_rowId = updateTable().isEmpty() ? QStringLiteral("rowid") : freeRowIdName(*m_connection, updateTable());
    // Without a free name the rows still read, each with a null identity.
    const QString rowId = m_rowId.isEmpty() ? QStringLiteral("NULL") : m_rowId;
    Statement st(m_connection->handle(), sortHere ? QStringLiteral("SELECT %1, * FROM %2").arg(rowId, quoteIdentifier(orderTable))
                                                        : selectStatement(rowId));
    QStringList fields;
    const int columns = st.columnCount();
    for (int c = 1; c < columns; ++c)
        fields << st.columnName(c);
    RowStore rows;
    if (lazyRows()) {
        // Only the identities now; each row's values when it is first read. The word list
        // read them already when it read the whole table: reading them again would mean
        // reading every page of the table.
        if (const IdRuns *kept = m_connection->rowIds(updateTable(), version)) {
            rows.assignIds(*kept);
        } else {
            Statement ids(m_connection->handle(),
                          QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(rowId, quoteIdentifier(updateTable())));
            // Ids out of order (no identity column, say) start runs of their own, which the
            // store then keeps one by one.
            IdRuns runs;
            while (ids.step()) {
                const qint64 id = ids.columnInt64(0);
                if (!extendRuns(runs, id))
                    runs.emplace_back(id, id);
            }
            rows.assignIds(runs);
        }
    } else {
        // Every page of the table passes once: SQLite's page cache would only keep copies of
        // what the rows now hold, so it stays small for the read.
        const PageCacheLimit limit(m_connection->handle(), 64);
        QByteArray packed;
        // A whole table read in its own order comes in rowid order (checked as it comes).
        bool idsInOrder = sortHere && !m_rowId.isEmpty();
        IdRuns runs;
        while (st.step()) {
            RowStore::packRow(st, 1, packed);
            const qint64 id = st.columnInt64(0);
            idsInOrder = idsInOrder && extendRuns(runs, id);
            rows.append(id, packed);
        }
        if (idsInOrder)
            m_connection->keepRowIds(orderTable, version, std::move(runs));
    }
    m_fields = fields;
    m_rows = std::move(rows);
    m_sorted.clear();
    if (sortHere)
        sortRows(int(fields.indexOf(QRegularExpression(QRegularExpression::escape(orderColumn),
                                                       QRegularExpression::CaseInsensitiveOption))),
                 descending);
    m_index.clear();
    m_prefixes.clear();
    m_readVersion = version;
    m_pendingReset = m_disableCount > 0;
}

QByteArrayView DataSet::rowData(int row) const
{
    const QByteArrayView packed = m_rows.packed(row);
    if (!packed.isNull() || !lazyRows() || !m_connection || !m_connection->isOpen())
        return packed;
    CachedUse st(m_connection->cached(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoteIdentifier(updateTable()), m_rowId)));
    st->bind(1, m_rows.id(row));
    QByteArray fetched;
    if (st->step()) {
        RowStore::packRow(*st, 0, fetched);
    } else {
        // Deleted by another program since the table was opened: the row reads as empty.
        fetched = RowStore::pack(std::vector<QVariant>(size_t(m_fields.size())));
    }
    m_rows.replace(row, fetched);
    return m_rows.packed(row);
}

void DataSet::sortRows(int field, bool descending)
{
    if (field < 0)
        return;
    // SQLite's order: NULL, then numbers, then text in the Turkish order, then blobs. What the
    // sort moves is small (its peak memory counts as much as the rows'): a key of the kind of
    // value and the prefix key of a text, and the row; the row itself is read only on ties.
    constexpr int typeShift = 62;
    constexpr quint64 inexactBit = quint64(1) << 61;
    constexpr quint64 otherCharactersBit = quint64(1) << 60; // not letters, digits and marks only
    constexpr quint64 prefixMask = (quint64(1) << 56) - 1;
    struct Item {
        quint64 key;
        int row;
    };
    const int n = m_rows.size();
    std::vector<Item> items(static_cast<size_t>(n));
    for (int row = 0; row < n; ++row) {
        const QByteArrayView packed = m_rows.packed(row);
        const char *text = nullptr;
        int length = 0;
        quint64 key;
        if (RowStore::textField(packed, field, text, length)) {
            bool exact = false;
            quint64 hash;
            key = (quint64(2) << typeShift) | turkishPrefixKey(text, length, exact) | (exact ? 0 : inexactBit)
                | (turkishKey(text, length, hash) ? 0 : otherCharactersBit);
        } else {
            const QVariant v = RowStore::field(packed, field);
            key = quint64(v.isNull() ? 0 : (v.typeId() == QMetaType::QByteArray ? 3 : 1)) << typeShift;
        }
        items[size_t(row)] = Item{key, row};
    }
    auto compare = [&](const Item &a, const Item &b) {
        const quint64 ta = a.key >> typeShift, tb = b.key >> typeShift;
        if (ta != tb)
            return ta < tb ? -1 : 1;
        if (ta == 2) {
            const quint64 pa = a.key & prefixMask, pb = b.key & prefixMask;
            if (!((a.key | b.key) & inexactBit) && pa != pb)
                return pa < pb ? -1 : 1;
            const char *x = nullptr, *y = nullptr;
            int lx = 0, ly = 0;
            RowStore::textField(m_rows.packed(a.row), field, x, lx);
            RowStore::textField(m_rows.packed(b.row), field, y, ly);
            return turkishCompare(x, lx, y, ly);
        }
        if (ta == 1) {
            const double x = RowStore::field(m_rows.packed(a.row), field).toDouble();
            const double y = RowStore::field(m_rows.packed(b.row), field).toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return 0;
    };
    // Equal values keep the order they were read in, as a stable sort would (without its buffer).
    std::sort(items.begin(), items.end(), [&](const Item &x, const Item &y) {
        const int c = compare(x, y);
        if (c == 0)
            return x.row < y.row;
        return descending ? c > 0 : c < 0;
    });
    SortedSearch::Layout layout;
    layout.rowCount = n;
    layout.textBegin = layout.textEnd = -1;
    std::vector<int> order(static_cast<size_t>(n));
    for (int at = 0; at < n; ++at) {
        const Item &item = items[size_t(at)];
        order[size_t(at)] = item.row;
        const quint64 type = item.key >> typeShift;
        if (type == 2) {
            if (layout.textBegin < 0)
                layout.textBegin = at;
            layout.textEnd = at + 1;
            if (item.key & otherCharactersBit)
                layout.nonPlain.push_back(at);
        } else if (type != 0) {
            layout.odd.push_back(at);
        }
    }
    items = std::vector<Item>();
    if (layout.textBegin < 0)
        layout.textBegin = layout.textEnd = 0;
    m_rows.permute(order); // the texts stay where they are
    m_sorted.sorted(field, descending, std::move(layout), rowReader());
}

RowReader DataSet::rowReader() const
{
    return [this](int row) { return rowData(row); };
}

void DataSet::changedRow(int row)
{
    if (m_disableCount > 0) {
        m_changedFirst = m_changedFirst < 0 ? row : std::min(m_changedFirst, row);
        m_changedLast = std::max(m_changedLast, row);
        return;
    }
    notify([row](DataSetObserver *o) { o->rowsChanged(row, row); });
}

void DataSet::insertedRow(int row)
{
    // While disabled only rows at the end come and go; the count tells the controls later.
    notify([row](DataSetObserver *o) { o->rowsInserted(row, row); });
}

void DataSet::removedRow(int row)
{
    if (m_disableCount > 0 && row < m_disabledRowCount - 1)
        m_pendingReset = true; // a row from the middle: the controls start afresh
    notify([row](DataSetObserver *o) { o->rowsRemoved(row, row); });
}

quint64 DataSet::fileVersion() const
{
    // Another connection's commit changes data_version; this connection's own changes count
    // by table, so a result stored in Results leaves the words as read.
    CachedUse st(m_connection->cached(QStringLiteral("PRAGMA data_version")));
    st->step();
    const quint64 own = updateTable().isEmpty() ? quint64(m_connection->totalChanges()) : m_connection->tableVersion(updateTable());
    return (quint64(st->columnInt64(0)) << 40) ^ own;
}

void DataSet::open()
{
    if (isActive())
        return;
    readRows();
    m_current = m_rows.size() > 0 ? 0 : -1;
    m_eof = m_bof = m_rows.size() == 0;
    m_bof = true;
    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Browse;
    notify([](DataSetObserver *o) { o->dataSetReset(); });
    notify([](DataSetObserver *o) { o->stateChanged(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

void DataSet::close()
{
    if (!isActive())
        return;
    if (lazyRows() && m_connection && m_connection->isOpen() && m_state == DataSetState::Browse) {
        m_keptRows = std::move(m_rows);
        m_keptFields = m_fields;
        m_keptVersion = m_readVersion;
        m_keptOpen = m_connection->openCount();
    }
    m_rows.clear();
    m_fields.clear();
    m_index.clear();
    m_prefixes.clear();
    m_sorted.clear();
    m_buffer.clear();
    m_changedFields.clear();
    m_modified = false;
    m_current = -1;
    m_eof = m_bof = true;
    m_state = DataSetState::Inactive;
    m_pendingReset = m_disableCount > 0;
    notify([](DataSetObserver *o) { o->dataSetReset(); });
    notify([](DataSetObserver *o) { o->stateChanged(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    // Nothing in the file has changed since the rows were read: they are still true.
    if (m_connection && m_connection->isOpen() && fileVersion() == m_readVersion)
        return;
    const qint64 id = m_current >= 0 && m_current < m_rows.size() ? m_rows.id(m_current) : -1;
    const int oldRow = m_current;
    readRows();
    int row = id >= 0 ? m_rows.indexOfId(id) : -1;
    if (row < 0)
        row = std::min(std::max(oldRow, 0), m_rows.size() - 1);
    m_current = row;
    m_eof = m_bof = m_rows.size() == 0;
    notify([](DataSetObserver *o) { o->dataSetReset(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

void DataSet::updateRecord()
{
    // Sent even while the controls are disabled: what the user typed must not be lost.
    if (m_updatingRecord || m_state == DataSetState::Inactive)
        return;
    m_updatingRecord = true;
    const auto observers = m_observers;
    try {
        for (DataSetObserver *o : observers)
            o->updateRecord();
    } catch (...) {
        m_updatingRecord = false;
        throw;
    }
    m_updatingRecord = false;
}

void DataSet::checkBrowseMode()
{
    updateRecord();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void DataSet::moveTo(int row)
{
    m_current = row;
    m_eof = m_bof = false;
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    if (m_rows.size() == 0) {
        m_eof = m_bof = true;
        return;
    }
    moveTo(0);
    m_bof = true;
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    if (m_current >= m_rows.size() - 1) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
}

void DataSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    if (m_rows.size() == 0) {
        m_eof = m_bof = true;
        return;
    }
    moveTo(m_rows.size() - 1);
    m_eof = true;
}

int DataSet::recNo() const
{
    if (m_state == DataSetState::Inactive || m_state == DataSetState::Insert)
        return 0;
    return m_current >= 0 ? m_current + 1 : 0;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    if (recNo < 1 || recNo > m_rows.size())
        throw DatabaseError(QStringLiteral("%1: Record number %2 is out of range (1 to %3)")
                                .arg(m_name.isEmpty() ? QStringLiteral("Dataset") : m_name)
                                .arg(recNo)
                                .arg(m_rows.size()));
    moveTo(recNo - 1);
}

int DataSet::recordCount() const
{
    return m_rows.size();
}

bool DataSet::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const int f = checkedField(field);
    const QString key = value.toString();
    const QByteArray keyUtf8 = key.toUtf8();
    const bool partial = options.testFlag(LocateOption::PartialKey);
    const bool caseInsensitive = options.testFlag(LocateOption::CaseInsensitive);
    const QString folded = turkishFold(key);
    const QByteArray foldedUtf8 = folded.toUtf8();

    if (!partial) {
        const int row = findWhole(f, key);
        if (row < 0)
            return false;
        moveTo(row);
        return true;
    }

    if (caseInsensitive) {
        int row = -1;
        if (m_sorted.covers(f) && m_sorted.findPrefix(folded, foldedUtf8, keyUtf8, rowReader(), row)) {
            if (row < 0)
                return false;
            moveTo(row);
            return true;
        }
        if (!foldedUtf8.isEmpty()) {
            if (!m_prefixes.covers(f))
                m_prefixes.build(f, m_rows.size(), rowReader());
            row = m_prefixes.findFirst(folded, foldedUtf8, rowReader());
            if (row < 0)
                return false;
            moveTo(row);
            return true;
        }
        // An empty key matches any value; numbers among them are read below.
    }

    const int row = firstRowWhere(f, [&](const char *text, int length) {
        return caseInsensitive
            ? foldedStartsWith(text, length, folded, foldedUtf8)
            : length >= keyUtf8.size() && std::memcmp(text, keyUtf8.constData(), size_t(keyUtf8.size())) == 0;
    });
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

int DataSet::firstRowWhere(int f, const std::function<bool(const char *text, int length)> &match)
{
    const int n = m_rows.size();
    for (int row = 0; row < n; ++row) {
        const QByteArrayView packed = rowData(row);
        const char *text = nullptr;
        int length = 0;
        QByteArray converted;
        if (!RowStore::textField(packed, f, text, length)) {
            const QVariant v = RowStore::field(packed, f); // numbers match by their text
            if (v.isNull())
                continue;
            converted = v.toString().toUtf8();
            text = converted.constData();
            length = int(converted.size());
        }
        if (match(text, length))
            return row;
    }
    return -1;
}

int DataSet::findWhole(int f, const QString &key)
{
    const QByteArray keyUtf8 = key.toUtf8();
    if (m_sorted.covers(f))
        return m_sorted.findWhole(keyUtf8, rowReader());
    quint64 k;
    if (turkishKey(keyUtf8.constData(), int(keyUtf8.size()), k)) {
        if (!m_index.covers(f))
            m_index.build(f, m_rows.size(), rowReader());
        return m_index.find(keyUtf8, rowReader());
    }
    // A whole value matches under the collation that orders the words.
    return firstRowWhere(f, [&keyUtf8](const char *text, int length) {
        return turkishCompare(text, length, keyUtf8.constData(), int(keyUtf8.size())) == 0;
    });
}

void DataSet::prepareSearch(const QString &field)
{
    if (!isActive())
        return;
    const int f = fieldIndex(field);
    if (f >= 0 && !m_prefixes.covers(f) && !m_sorted.covers(f))
        m_prefixes.build(f, m_rows.size(), rowReader());
}

bool DataSet::holds(const QString &field, const QString &value)
{
    if (!isActive())
        return false;
    const int f = fieldIndex(field);
    return f >= 0 && findWhole(f, value) >= 0;
}

std::vector<bool> DataSet::holdsEach(const QString &field, const QStringList &values)
{
    std::vector<bool> held(size_t(values.size()), false);
    const int f = isActive() ? fieldIndex(field) : -1;
    if (f < 0)
        return held;
    if (!m_sorted.covers(f)) {
        for (qsizetype i = 0; i < values.size(); ++i)
            held[size_t(i)] = findWhole(f, values[i]) >= 0;
        return held;
    }
    std::vector<QByteArray> keys;
    keys.reserve(size_t(values.size()));
    for (const QString &v : values)
        keys.push_back(v.toUtf8());
    const std::vector<int> rows = m_sorted.findWholeEach(keys, rowReader(), [this](int row, bool place) {
        if (place)
            m_rows.prefetchPlace(row);
        else
            m_rows.prefetch(row);
    });
    for (size_t i = 0; i < rows.size(); ++i)
        held[i] = rows[i] >= 0;
    return held;
}

void DataSet::edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (m_rows.size() == 0 || m_current < 0) {
        startInsert();
        return;
    }
    checkModifiable();
    m_buffer.assign(size_t(m_fields.size()), QVariant());
    for (int f = 0; f < m_fields.size(); ++f)
        m_buffer[size_t(f)] = RowStore::field(rowData(m_current), f);
    m_changedFields.assign(size_t(m_fields.size()), false);
    m_modified = false;
    setState(DataSetState::Edit);
}

void DataSet::append()
{
    checkActive();
    checkBrowseMode();
    startInsert();
}

void DataSet::startInsert()
{
    checkModifiable();
    m_buffer.assign(size_t(m_fields.size()), QVariant());
    m_changedFields.assign(size_t(m_fields.size()), false);
    m_modified = false;
    m_insertReturnRow = m_current;
    m_current = m_rows.size();
    m_eof = m_bof = false;
    m_state = DataSetState::Insert;
    insertedRow(m_current);
    notify([](DataSetObserver *o) { o->stateChanged(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

void DataSet::post()
{
    checkActive();
    updateRecord();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode")
                                .arg(m_name.isEmpty() ? QStringLiteral("Dataset") : m_name));
    storeRecord(); // throws with the record still pending
    m_buffer.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    notify([](DataSetObserver *o) { o->currentChanged(); });
    if (m_afterPost)
        m_afterPost();
}

void DataSet::storeRecord()
{
    sqlite3 *db = m_connection && m_connection->isOpen() ? m_connection->handle() : nullptr;
    if (!db)
        throw DatabaseError(QStringLiteral("%1: The database connection is closed").arg(m_name));
    const QString table = quoteIdentifier(updateTable());
    QStringList columns;
    std::vector<QVariant> values;
    for (int f = 0; f < m_fields.size(); ++f) {
        if (m_changedFields[size_t(f)]) {
            columns << quoteIdentifier(m_fields[f]);
            values.push_back(m_buffer[size_t(f)]);
        }
    }

    if (m_state == DataSetState::Edit) {
        if (columns.isEmpty())
            return;
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        CachedUse st(m_connection->cached(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), m_rowId)));
        int i = 1;
        for (const QVariant &v : values)
            st->bind(i++, v);
        st->bind(i, m_rows.id(m_current));
        st->step();
        m_connection->noteWrite(updateTable());
        if (m_connection->changes() == 0)
            throw DatabaseError(QStringLiteral("The record could not be stored: another program has deleted it."));
        m_rows.replace(m_current, RowStore::pack(m_buffer));
        m_index.clear();
        m_prefixes.changed(m_current, rowReader());
        m_sorted.changed(m_current, rowReader());
        changedRow(m_current);
        return;
    }

    QString sql;
    if (columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    {
        CachedUse st(m_connection->cached(sql));
        int i = 1;
        for (const QVariant &v : values)
            st->bind(i++, v);
        st->step();
        m_connection->noteWrite(updateTable());
    }
    const qint64 id = m_connection->lastInsertRowId();

    // Keep what the file holds (column defaults included), not only what was set.
    std::vector<QVariant> stored = m_buffer;
    try {
        QStringList quoted;
        for (const QString &f : m_fields)
            quoted << quoteIdentifier(f);
        CachedUse reread(m_connection->cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(quoted.join(QStringLiteral(", ")), table, m_rowId)));
        reread->bind(1, id);
        if (reread->step())
            for (int f = 0; f < m_fields.size(); ++f)
                stored[size_t(f)] = reread->columnValue(f);
    } catch (const DatabaseError &) {
        // A query whose columns are not all the table's: the values as set stand.
    }
    m_rows.append(id, RowStore::pack(stored));
    m_current = m_rows.size() - 1;
    m_index.appended(m_current, rowReader());
    m_prefixes.inserted(m_current, rowReader());
    m_sorted.inserted(m_current, rowReader());
    changedRow(m_current);
}

void DataSet::cancel()
{
    if (m_state == DataSetState::Edit) {
        m_buffer.clear();
        m_modified = false;
        setState(DataSetState::Browse);
        changedRow(m_current);
        notify([](DataSetObserver *o) { o->currentChanged(); });
    } else if (m_state == DataSetState::Insert) {
        m_buffer.clear();
        m_modified = false;
        const int row = m_rows.size();
        m_current = std::min(m_insertReturnRow, m_rows.size() - 1);
        if (m_current < 0 && m_rows.size() > 0)
            m_current = 0;
        m_eof = m_bof = m_rows.size() == 0;
        m_state = DataSetState::Browse;
        removedRow(row);
        notify([](DataSetObserver *o) { o->stateChanged(); });
        notify([](DataSetObserver *o) { o->currentChanged(); });
    }
}

void DataSet::remove()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_rows.size() == 0)
        throw DatabaseError(emptyDataSetMessage());
    checkModifiable();
    {
        CachedUse st(m_connection->cached(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdentifier(updateTable()), m_rowId)));
        st->bind(1, m_rows.id(m_current));
        st->step();
        m_connection->noteWrite(updateTable());
    }
    if (m_state == DataSetState::Edit) {
        m_buffer.clear();
        m_modified = false;
        m_state = DataSetState::Browse;
        notify([](DataSetObserver *o) { o->stateChanged(); });
    }
    const int row = m_current;
    m_rows.remove(row);
    m_index.clear();
    m_prefixes.removed(row);
    m_sorted.removed(row, rowReader());
    m_current = std::min(row, m_rows.size() - 1);
    m_eof = m_bof = m_rows.size() == 0;
    removedRow(row);
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

int DataSet::fieldIndex(const QString &name) const
{
    for (int f = 0; f < m_fields.size(); ++f)
        if (m_fields[f].compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

int DataSet::checkedField(const QString &name) const
{
    const int f = fieldIndex(name);
    if (f < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found")
                                .arg(m_name.isEmpty() ? QStringLiteral("Dataset") : m_name, name));
    return f;
}

QVariant DataSet::value(const QString &field) const
{
    return value(checkedField(field));
}

QVariant DataSet::value(int field) const
{
    if (field < 0 || field >= m_fields.size())
        return QVariant();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer[size_t(field)];
    if (m_current < 0 || m_current >= m_rows.size())
        return QVariant();
    return RowStore::field(rowData(m_current), field);
}

void DataSet::setValue(const QString &field, const QVariant &value)
{
    setValue(checkedField(field), value);
}

void DataSet::setValue(int field, const QVariant &value)
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode")
                                .arg(m_name.isEmpty() ? QStringLiteral("Dataset") : m_name));
    if (field < 0 || field >= m_fields.size())
        return;
    m_buffer[size_t(field)] = value;
    m_changedFields[size_t(field)] = true;
    m_modified = true;
    notify([field](DataSetObserver *o) { o->fieldChanged(field); });
}

QString DataSet::asString(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

QString DataSet::valueAsText(const QString &field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        throw DatabaseError(QStringLiteral("Could not convert variant of type (Null) into type (OleStr)"));
    return v.toString();
}

int DataSet::displayRowCount() const
{
    return m_rows.size() + (m_state == DataSetState::Insert ? 1 : 0);
}

QVariant DataSet::valueAt(int row, int field) const
{
    if (row == m_current && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return field >= 0 && field < int(m_buffer.size()) ? m_buffer[size_t(field)] : QVariant();
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return RowStore::field(rowData(row), field);
}

void DataSet::disableControls()
{
    if (m_disableCount++ == 0) {
        m_disabledRowCount = displayRowCount();
        m_pendingReset = false;
        m_changedFirst = m_changedLast = -1;
    }
}

void DataSet::enableControls()
{
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    if (m_pendingReset) {
        notify([](DataSetObserver *o) { o->dataSetReset(); });
    } else {
        const int before = m_disabledRowCount, now = displayRowCount();
        if (now > before)
            notify([=](DataSetObserver *o) { o->rowsInserted(before, now - 1); });
        else if (now < before)
            notify([=](DataSetObserver *o) { o->rowsRemoved(now, before - 1); });
        const int first = m_changedFirst, last = std::min(m_changedLast, now - 1);
        if (first >= 0 && first <= last)
            notify([=](DataSetObserver *o) { o->rowsChanged(first, last); });
    }
    notify([](DataSetObserver *o) { o->stateChanged(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

// ---- Query and Table

QString quoteIdentifier(const QString &name)
{
    QString n = name;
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
    static const QRegularExpression simple(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+(\\w+)\\s+ORDER\\s+BY\\s+(\\w+)(?:\\s+(ASC|DESC))?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = simple.match(sql());
    if (!m.hasMatch())
        return false;
    table = m.captured(1);
    column = m.captured(2);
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
    return QStringLiteral("SELECT %1, * FROM %2 ORDER BY %1").arg(rowId, quoteIdentifier(m_table));
}

QString freeRowIdName(Connection &connection, const QString &table)
{
    QStringList columns;
    Statement info(connection.handle(), QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (info.step())
        columns << info.columnValue(1).toString();
    for (const char *name : {"rowid", "_rowid_", "oid"})
        if (!columns.contains(QLatin1String(name), Qt::CaseInsensitive))
            return QLatin1String(name);
    return QString();
}

} // namespace db
