// SPDX-License-Identifier: GPL-3.0-or-later
// Rows into memory: reading them from the file, sorting them, and keeping the controls told.
#include "DataSet.h"
#include "Collation.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "RowStore.h"
#include "Statement.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <sqlite3.h>
#include <system_error>
#include <thread>

namespace db {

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

// Below this many rows one core sorts: a thread would cost more than it saves.
constexpr int kSortInHalvesFrom = 20000;

} // namespace

void DataSet::readRows()
{
    if (!m_connection || !m_connection->isOpen())
        throw DatabaseError(QStringLiteral("%1: The database connection is closed")
                                .arg(m_name.isEmpty() ? QStringLiteral("Dataset") : m_name));
    const quint64 version = fileVersion(); // before reading, so a change meanwhile is seen next time
    const bool kept = m_keptOpen != 0 && m_keptOpen == m_connection->openCount() && m_keptVersion == version
                      && selectStatement(m_keptRowId) == m_keptStatement;
    m_keptOpen = 0;
    if (kept) {
        m_rows = std::move(m_keptRows);
        m_fields = std::move(m_keptFields);
        m_keptRows = RowStore();
        m_rowId = m_keptRowId;
        m_index.clear();
        m_prefixes.clear();
        m_sorted = std::move(m_keptSorted);
        m_keptSorted.clear();
        m_readVersion = version;
        return;
    }
    m_keptRows = RowStore();
    m_keptFields.clear();
    m_keptSorted.clear();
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
        // A whole table read in its own order comes in rowid order (checked as it comes).
        bool idsInOrder = sortHere && !m_rowId.isEmpty();
        IdRuns runs;
        while (st.step()) {
            const qint64 id = st.columnInt64(0);
            idsInOrder = idsInOrder && extendRuns(runs, id);
            rows.appendRow(id, st, 1);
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
    // In blocks that large pages can back: the sort's few megabytes, fresh, would otherwise
    // cost a fault every 4 KiB.
    std::unique_ptr<Item[], FreeLarge> keyed(static_cast<Item *>(allocateLarge(size_t(n) * sizeof(Item))));
    Item *items = keyed.get();
    auto keyRows = [&](int from, int to) {
        for (int row = from; row < to; ++row) {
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
    };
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
        if (ta == 3) // blobs by their bytes, as SQLite orders them
            return RowStore::field(m_rows.packed(a.row), field).toByteArray().compare(
                RowStore::field(m_rows.packed(b.row), field).toByteArray());
        return 0;
    };
    // Equal values keep the order they were read in, as a stable sort would (without its buffer).
    auto before = [&](const Item &x, const Item &y) {
        const int c = compare(x, y);
        if (c == 0)
            return x.row < y.row;
        return descending ? c > 0 : c < 0;
    };
    // A large list is keyed and sorted in two halves at once, then merged: the window waits
    // for it while the second core would idle (at the start, say). The rows are only read.
    const int half = n >= kSortInHalvesFrom ? n / 2 : 0;
    auto sortPart = [&](int from, int to) {
        keyRows(from, to);
        std::sort(items + from, items + to, before);
    };
    if (half > 0) {
        std::exception_ptr failed;
        std::thread second;
        try {
            second = std::thread([&] {
                try {
                    sortPart(half, n);
                } catch (...) {
                    failed = std::current_exception();
                }
            });
        } catch (const std::system_error &) {
            sortPart(half, n); // no thread to be had: this one sorts both
        }
        try {
            sortPart(0, half);
        } catch (...) {
            if (second.joinable())
                second.join();
            throw;
        }
        if (second.joinable())
            second.join();
        if (failed)
            std::rethrow_exception(failed);
    } else {
        sortPart(0, n);
    }
    SortedSearch::Layout layout;
    layout.rowCount = n;
    layout.textBegin = layout.textEnd = -1;
    std::vector<int> order(static_cast<size_t>(n));
    // The halves are merged as the order is written: no second copy of the items, which would
    // weigh as much as the rows of a dictionary of bare words.
    int fromFirst = 0, fromSecond = half > 0 ? half : n;
    const int firstEnd = half > 0 ? half : n;
    for (int at = 0; at < n; ++at) {
        const bool second = fromFirst == firstEnd || (fromSecond < n && before(items[fromSecond], items[fromFirst]));
        const Item &item = items[second ? fromSecond++ : fromFirst++];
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
    keyed.reset();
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
    notify([row](DataSetObserver *o) { o->rowsInserted(row, row); });
}

void DataSet::removedRow(int row)
{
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

} // namespace db

namespace db {

namespace {

// Where the row at an old index is once rows are put at these new indices (ascending).
int shifted(int old, const std::vector<int> &inserted)
{
    size_t before = 0;
    while (before < inserted.size() && inserted[before] <= old + int(before))
        ++before;
    return old + int(before);
}

// Where the row at an old index is once these rows (old indices, ascending) are taken out.
int compacted(int old, const std::vector<int> &removed)
{
    return old - int(std::lower_bound(removed.begin(), removed.end(), old) - removed.begin());
}

// Changes of more rows than this are told to the controls as a reset: one signal each would
// cost more than the controls reading their rows again.
constexpr size_t kTellEachUpTo = 64;

} // namespace

bool DataSet::readRowById(qint64 id, QByteArray &packed)
{
    QStringList quoted;
    for (const QString &f : m_fields)
        quoted << quoteIdentifier(f);
    CachedUse st(m_connection->cached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                          .arg(quoted.join(QStringLiteral(", ")), quoteIdentifier(updateTable()), m_rowId)));
    st->bind(1, id);
    if (!st->step())
        return false;
    RowStore::packRow(*st, 0, packed);
    return true;
}

void DataSet::followed()
{
    if (m_connection && m_connection->isOpen())
        m_readVersion = fileVersion();
}

void DataSet::rowsAddedElsewhere(const std::vector<qint64> &ids)
{
    rowsAddedElsewhere(ids, {}, {});
}

void DataSet::rowsAddedElsewhere(const std::vector<qint64> &ids, const QStringList &columns, const std::vector<QByteArray> &given)
{
    if (!isActive() || ids.empty() || m_rowId.isEmpty())
        return;
    bool same = given.size() == ids.size() && columns.size() == m_fields.size();
    for (qsizetype c = 0; same && c < columns.size(); ++c)
        same = columns[c].compare(m_fields[c], Qt::CaseInsensitive) == 0;
    struct Added {
        qint64 id = 0;
        QByteArray packed;
        int point = -1; // the row it goes before, among the rows as they are now
        QByteArray key;
    };
    std::vector<Added> placed, appended;
    const int field = m_sorted.isValid() ? m_sorted.field() : -1;
    const RowReader read = rowReader();
    for (size_t i = 0; i < ids.size(); ++i) {
        Added a;
        a.id = ids[i];
        if (same)
            a.packed = given[i];
        else if (!readRowById(a.id, a.packed))
            continue;
        const char *text = nullptr;
        int length = 0;
        if (field >= 0 && RowStore::textField(a.packed, field, text, length)) {
            a.key = QByteArray(text, length);
            a.point = m_sorted.insertionPoint(a.key, read);
        }
        (a.point >= 0 ? placed : appended).push_back(std::move(a));
    }
    if (placed.empty() && appended.empty()) {
        followed();
        return;
    }
    const bool descending = m_sorted.isValid() && m_sorted.descending();
    // Rows for one place go in the order too, and equal ones as they came.
    std::stable_sort(placed.begin(), placed.end(), [descending](const Added &a, const Added &b) {
        if (a.point != b.point)
            return a.point < b.point;
        const int c = turkishCompare(a.key.constData(), int(a.key.size()), b.key.constData(), int(b.key.size()));
        return descending ? c > 0 : c < 0;
    });
    std::vector<int> points, newRows;
    std::vector<bool> nonPlain;
    std::vector<std::pair<qint64, QByteArray>> rows;
    for (size_t i = 0; i < placed.size(); ++i) {
        points.push_back(placed[i].point);
        newRows.push_back(placed[i].point + int(i));
        quint64 hash;
        nonPlain.push_back(!turkishKey(placed[i].key.constData(), int(placed[i].key.size()), hash));
        rows.emplace_back(placed[i].id, std::move(placed[i].packed));
    }
    const bool inserting = m_state == DataSetState::Insert;
    const int current = m_current, returnRow = m_insertReturnRow;
    m_index.clear();
    m_prefixes.clear();
    // A few rows are told one by one, each before and after it goes in (the controls keep
    // their place); more, or any while the controls are disabled, as a reset.
    const bool eachTold = m_disableCount == 0 && rows.size() + appended.size() <= kTellEachUpTo;
    if (!eachTold)
        beforeReset();
    if (eachTold) {
        // In ascending order each row's final place is where it goes among those before it.
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = newRows[i];
            beforeInsert(row);
            m_rows.insertAt({row}, {std::move(rows[i])});
            m_sorted.insertedInPlace({row}, {nonPlain[i]}, read);
            insertedRow(row);
        }
    } else if (!rows.empty()) {
        m_rows.insertAt(points, rows);
        m_sorted.insertedInPlace(newRows, nonPlain, read);
    }
    for (Added &a : appended) {
        const int row = m_rows.size();
        if (eachTold)
            beforeInsert(row);
        m_rows.append(a.id, a.packed);
        m_sorted.inserted(row, read);
        if (eachTold)
            insertedRow(row);
    }
    // The same record stays current; a pending new record stays after the stored ones.
    if (inserting) {
        m_current = m_rows.size();
        m_insertReturnRow = returnRow >= 0 ? shifted(returnRow, newRows) : returnRow;
    } else if (current >= 0) {
        m_current = shifted(current, newRows);
    } else {
        m_current = 0;
    }
    m_eof = m_bof = false;
    followed();
    if (!eachTold)
        afterReset();
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

void DataSet::rowsRemovedElsewhere(const std::vector<qint64> &ids)
{
    if (!isActive() || ids.empty())
        return;
    const std::vector<int> places = m_rows.placesOf(ids);
    if (places.empty()) {
        followed();
        return;
    }
    const bool editingRemoved = m_state == DataSetState::Edit && std::binary_search(places.begin(), places.end(), m_current);
    if (editingRemoved) {
        // The record being edited is gone from the file: there is nothing to store it into.
        m_buffer.clear();
        m_modified = false;
        m_state = DataSetState::Browse;
        notify([](DataSetObserver *o) { o->stateChanged(); });
    }
    const bool inserting = m_state == DataSetState::Insert;
    const int current = m_current;
    m_index.clear();
    m_prefixes.clear();
    const bool eachTold = m_disableCount == 0 && places.size() <= kTellEachUpTo;
    if (eachTold) {
        // From the last, so that each place is still right when its row goes.
        for (auto it = places.rbegin(); it != places.rend(); ++it) {
            const int row = *it;
            beforeRemove(row);
            m_rows.removeAt({row});
            m_sorted.removedMany({row}, rowReader());
            removedRow(row);
        }
    } else {
        beforeReset();
        m_rows.removeAt(places);
        m_sorted.removedMany(places, rowReader());
    }
    const int count = m_rows.size();
    if (inserting) {
        m_current = count;
        if (m_insertReturnRow >= 0)
            m_insertReturnRow = std::min(compacted(m_insertReturnRow, places), count - 1);
    } else {
        // A removed current record gives way to the row after it, or the last one.
        m_current = count == 0 ? -1 : std::min(compacted(current, places), count - 1);
    }
    m_eof = m_bof = count == 0 && !inserting;
    followed();
    if (!eachTold)
        afterReset();
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

void DataSet::rowsChangedElsewhere(const std::vector<qint64> &ids)
{
    if (!isActive() || ids.empty())
        return;
    m_index.clear();
    QByteArray packed;
    for (int row : m_rows.placesOf(ids)) {
        if (!readRowById(m_rows.id(row), packed))
            continue;
        // The row keeps its place in the order unless its sorted field changed.
        bool moved = true;
        if (m_sorted.isValid()) {
            const char *before = nullptr, *after = nullptr;
            int beforeLength = 0, afterLength = 0;
            const bool wasText = RowStore::textField(rowData(row), m_sorted.field(), before, beforeLength);
            const bool isText = RowStore::textField(packed, m_sorted.field(), after, afterLength);
            moved = wasText != isText || !wasText
                    || QByteArrayView(before, beforeLength) != QByteArrayView(after, afterLength);
        }
        m_rows.replace(row, packed);
        m_prefixes.changed(row, rowReader());
        if (moved)
            m_sorted.changed(row, rowReader());
        changedRow(row);
    }
    followed();
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

} // namespace db
