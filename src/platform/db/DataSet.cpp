// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor and its edit buffer: opening and closing, moves, edits, stores and deletes.
#include "DataSet.h"
#include "Collation.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "RowStore.h"
#include "Statement.h"

#include <algorithm>
#include <utility>
#include <sqlite3.h>

namespace db {

namespace {

// Keeps a cursor over rows held in memory and carries changes to the database through a one-record
// buffer. open() fills m_rows and enters Browse; edit() or startInsert() fills m_buffer, and
// post() writes the changed fields by SQL or through the row writer, then patches the rows and
// search structures in memory instead of reading the table again. Moves and refresh() first settle
// a pending record through checkBrowseMode(). m_state decides whether values come from the buffer
// or from the stored rows. Changes of rows are announced in two halves, which merge into one reset
// while the controls are disabled.
QString emptyDataSetMessage() { return QStringLiteral("Cannot perform this operation on an empty dataset"); }

} // namespace

// ---- DataSet

DataSet::DataSet(Connection *connection)
{
    // The dataset is still Inactive here, so the close() inside returns at once and no pure
    // virtual method is reached during construction.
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

// The old connection is left in order: close() still needs it to decide whether the rows are kept,
// so it runs before the detach and before the pointer changes.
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

// Observers are not owned. Adding one twice has no effect, so each is told of a change once.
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

// A failed read throws before the state is touched, so the dataset stays Inactive. m_state is set
// directly and not through setState(), because the observers must hear the end of the reset before
// they hear of the new state.
void DataSet::open()
{
    if (isActive())
        return;
    readRowsInReset();
    m_current = m_rows.size() > 0 ? 0 : -1;
    m_eof = m_bof = m_rows.size() == 0;
    // At the first row bof is true from the start, while eof is true only when there are no rows.
    m_bof = true;
    m_buffer.clear();
    m_modified = false;
    m_state = DataSetState::Browse;
    afterReset();
    notify([](DataSetObserver *o) { o->stateChanged(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

// A pending edit or insert is dropped, not stored; callers that want it stored run
// checkBrowseMode() first.
void DataSet::close()
{
    if (!isActive())
        return;
    beforeReset();
    // Rows are kept for the next open only from Browse. Statement, version and open count are
    // recorded with them, since the rows hold good only for the same query on an unchanged file
    // under the same open.
    if (lazyRows() && m_connection && m_connection->isOpen() && m_state == DataSetState::Browse) {
        m_keptRows = std::move(m_rows);
        m_keptFields = m_fields;
        m_keptSorted.clear();
        m_keptRowId = m_rowId;
        m_keptStatement = selectStatement(m_rowId);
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
    afterReset();
    notify([](DataSetObserver *o) { o->stateChanged(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

// Fills the same kept members as close() does, so the next open() finds the rows as if this
// dataset had read them. When the other one is closed or this connection is not open, nothing is
// taken and the next open reads as usual.
void DataSet::takeRowsOf(DataSet &other)
{
    checkInactive("take rows");
    if (!other.isActive() || !m_connection || !m_connection->isOpen())
        return;
    m_keptRows = std::move(other.m_rows);
    m_keptFields = other.m_fields;
    m_keptSorted = std::move(other.m_sorted);
    other.m_sorted.clear();
    m_keptRowId = other.m_rowId;
    m_keptStatement = other.selectStatement(other.m_rowId);
    m_keptVersion = other.m_readVersion;
    // The count comes from this dataset's own connection, because the rows will be used under that
    // one; the other connection counts its opens separately.
    m_keptOpen = m_connection->openCount();
    other.close();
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
    readRowsInReset();
    int row = id >= 0 ? m_rows.indexOfId(id) : -1;
    // The record is gone, so the cursor keeps its index, limited to the last row. With old row 9
    // and 9 rows left, min(9, 8) gives 8; with no rows left, min(0, -1) gives -1, meaning no
    // current record.
    if (row < 0)
        row = std::min(std::max(oldRow, 0), m_rows.size() - 1);
    m_current = row;
    m_eof = m_bof = m_rows.size() == 0;
    afterReset();
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

// The flag stops a nested call: an observer that answers by calling post() gets back here through
// it and returns at once. It is lowered on an exception too, or every later hand-over would be
// skipped.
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

// The state is looked at only after updateRecord(), since a control handing over its text may
// change it. If post() throws, the exception leaves the calling move as well, so the cursor stays
// on the record that could not be stored.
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

// The caller guarantees that the row exists. Both end flags are cleared here, so first() and
// last() must set theirs after this call.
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

// eof becomes true only on a step past the last row, and the cursor then stays there. With 3 rows,
// two calls reach index 2 and the third sets eof, so a loop that runs until eof also visits the
// last row. An empty dataset (-1 >= -1) gives eof at once.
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
    // Tested after checkBrowseMode(), because storing a pending insert adds a row that is then a
    // valid target. On an empty dataset no number passes.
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

// With no current row to edit, this begins an insert instead, so callers must be ready for either
// state. Otherwise the whole row is copied into the buffer, as value() reads each field from there
// during the edit, while m_changedFields marks the ones to be written.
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

// The pending record takes the index just past the stored rows. With 5 rows and the cursor on 2,
// m_current becomes 5, displayRowCount() becomes 6, and cancel() goes back to 2. beforeInsert()
// must come before the state changes, since displayRowCount() has to give the old count until
// then.
void DataSet::startInsert()
{
    checkModifiable();
    m_buffer.assign(size_t(m_fields.size()), QVariant());
    m_changedFields.assign(size_t(m_fields.size()), false);
    m_modified = false;
    beforeInsert(m_rows.size()); // the pending record shows after the stored ones
    m_insertReturnRow = m_current;
    m_current = m_rows.size();
    m_eof = m_bof = false;
    m_state = DataSetState::Insert;
    insertedRow(m_current);
    notify([](DataSetObserver *o) { o->stateChanged(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

// The buffer is cleared only after storeRecord() succeeds, so a failed store can be corrected and
// posted again. The after-post handler runs last and finds the dataset in Browse with the record
// stored.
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
    QStringList columns, names;
    std::vector<QVariant> values;
    for (int f = 0; f < m_fields.size(); ++f) {
        if (m_changedFields[size_t(f)]) {
            columns << quoteIdentifier(m_fields[f]);
            names << m_fields[f];
            values.push_back(m_buffer[size_t(f)]);
        }
    }

    if (m_state == DataSetState::Edit) {
        if (columns.isEmpty())
            return;
        // The writer gets plain column names, while the SQL built below needs the quoted ones.
        if (m_writer) {
            m_writer->updateRow(*this, updateTable(), m_rows.id(m_current), names, values);
            keepEdited();
            return;
        }
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        // Values take parameters 1 to n and the row identity n + 1: for two changed columns the
        // text is SET a = ?, b = ? WHERE rowid = ?, and i has reached 3 when the identity is
        // bound. Only the changed columns are named, so the others keep what the file holds.
        CachedUse st(m_connection->cached(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), m_rowId)));
        int i = 1;
        for (const QVariant &v : values)
            st->bind(i++, v);
        st->bind(i, m_rows.id(m_current));
        st->step();
        m_connection->noteWrite(updateTable());
        // SQLite counts a matched row even when its values stay the same, so zero means that no
        // row has this identity. Throwing before keepEdited() leaves the row in memory as it was
        // and the edit pending.
        if (m_connection->changes() == 0)
            throw DatabaseError(QStringLiteral("The record could not be stored: another program has deleted it."));
        keepEdited();
        return;
    }

    qint64 id = 0;
    if (m_writer) {
        id = m_writer->insertRow(*this, updateTable(), names, values);
    } else {
        id = insertHere(table, columns, values);
    }
    placeInserted(id);
}

// Needs m_buffer and m_changedFields as the edit left them, so it runs before post() clears the
// buffer. The row keeps its index even when its sorted field changed. It is replaced first,
// because the search structures read its new text through rowReader().
void DataSet::keepEdited()
{
    // A row whose sorted field is as it was keeps its place in the order: only a changed word
    // leaves it (the search then looks at it apart).
    const bool moved = !m_sorted.isValid() || m_changedFields[size_t(m_sorted.field())];
    m_rows.replace(m_current, RowStore::pack(m_buffer));
    m_index.clear();
    m_prefixes.changed(m_current, rowReader());
    if (moved)
        m_sorted.changed(m_current, rowReader());
    changedRow(m_current);
}

qint64 DataSet::insertHere(const QString &table, const QStringList &columns, const std::vector<QVariant> &values)
{
    QString sql;
    // SQL does not allow an empty column list. This happens when post() is called directly on an
    // untouched insert; checkBrowseMode() would cancel it instead.
    if (columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    {
        // The block ends the use of the cached statement before the new row's identity is read and
        // handed on.
        CachedUse st(m_connection->cached(sql));
        int i = 1;
        for (const QVariant &v : values)
            st->bind(i++, v);
        st->step();
        m_connection->noteWrite(updateTable());
    }
    return m_connection->lastInsertRowId();
}

void DataSet::placeInserted(qint64 id)
{
    const QString table = quoteIdentifier(updateTable());
    // Keep what the file holds (column defaults included), not only what was set.
    std::vector<QVariant> stored = m_buffer;
    // The row is already in the file at this point. If a failed re-read made post() fail, the
    // record would stay pending and a second post would insert it again.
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
    // This is the index the pending record already had: with 5 stored rows it was 5, and after the
    // append 6 - 1 is 5 again. Observers heard of the row in startInsert(), so it is reported as
    // changed and not as inserted.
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
        // Nothing stored has changed, but valueAt() was showing the buffer for this row, so views
        // must draw the stored values again.
        changedRow(m_current);
        notify([](DataSetObserver *o) { o->currentChanged(); });
    } else if (m_state == DataSetState::Insert) {
        m_buffer.clear();
        m_modified = false;
        const int row = m_rows.size();
        beforeRemove(row);
        // Back to the row left by startInsert(), limited to those that exist. An insert begun on
        // an empty dataset returns to -1, or to row 0 if stored rows are there by now.
        m_current = std::min(m_insertReturnRow, m_rows.size() - 1);
        if (m_current < 0 && m_rows.size() > 0)
            m_current = 0;
        m_eof = m_bof = m_rows.size() == 0;
        // Leaving Insert is what takes the pending row off displayRowCount(), so it has to happen
        // between beforeRemove() and removedRow().
        m_state = DataSetState::Browse;
        removedRow(row);
        notify([](DataSetObserver *o) { o->stateChanged(); });
        notify([](DataSetObserver *o) { o->currentChanged(); });
    }
}

// On a pending insert this only cancels, since the file holds nothing to delete yet.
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
    if (m_writer) {
        m_writer->deleteRow(*this, updateTable(), m_rows.id(m_current));
    } else {
        CachedUse st(m_connection->cached(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdentifier(updateTable()), m_rowId)));
        st->bind(1, m_rows.id(m_current));
        st->step();
        m_connection->noteWrite(updateTable());
    }
    // A pending edit is dropped only once the delete has gone through; if that throws, the edit is
    // still there.
    if (m_state == DataSetState::Edit) {
        m_buffer.clear();
        m_modified = false;
        m_state = DataSetState::Browse;
        notify([](DataSetObserver *o) { o->stateChanged(); });
    }
    const int row = m_current;
    beforeRemove(row);
    m_rows.remove(row);
    m_index.clear();
    m_prefixes.removed(row);
    m_sorted.removed(row, rowReader());
    // The following record moves into the freed index and becomes current. Removing row 2 of 5
    // leaves the cursor on 2, removing row 4 puts it on 3, and removing the only row gives -1.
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

// An index out of range gives a null value, whereas the overload taking a name throws for an
// unknown field. close() clears the field list, so on a closed dataset every name is unknown.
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

// Setting a value equal to the old one still counts as a change: the field will be written, and
// checkBrowseMode() will post instead of cancelling.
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

// The current row shows the unsaved buffer during an edit or insert, and the other rows their
// stored values. For the pending new row, whose index is past the stored ones, the buffer is the
// only source.
QVariant DataSet::valueAt(int row, int field) const
{
    if (row == m_current && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return field >= 0 && field < int(m_buffer.size()) ? m_buffer[size_t(field)] : QVariant();
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return RowStore::field(rowData(row), field);
}

// Calls nest, and only the outermost one starts a new record of what changed.
void DataSet::disableControls()
{
    if (m_disableCount++ == 0) {
        m_resetBegun = false;
        m_changedFirst = m_changedLast = -1;
    }
}

// An unmatched call does nothing. A begun reset covers all changes of rows; otherwise only the
// noted range is sent, cut to the rows shown: 2 to 7 with 6 rows becomes 2 to 5. State and cursor
// are sent regardless, since notify() was silent meanwhile.
void DataSet::enableControls()
{
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    if (std::exchange(m_resetBegun, false)) {
        notify([](DataSetObserver *o) { o->dataSetReset(); });
    } else {
        const int first = m_changedFirst, last = std::min(m_changedLast, displayRowCount() - 1);
        if (first >= 0 && first <= last)
            notify([=](DataSetObserver *o) { o->rowsChanged(first, last); });
    }
    notify([](DataSetObserver *o) { o->stateChanged(); });
    notify([](DataSetObserver *o) { o->currentChanged(); });
}

// While disabled, notify() sends nothing, so the first change calls the observers directly, while
// they can still see the old rows. Later changes find the flag set and stay silent, so the one
// dataSetReset() in enableControls() matches one aboutToReset().
void DataSet::beforeReset()
{
    if (m_disableCount == 0) {
        notify([](DataSetObserver *o) { o->aboutToReset(); });
    } else if (!m_resetBegun) {
        m_resetBegun = true;
        for (DataSetObserver *o : std::vector<DataSetObserver *>(m_observers))
            o->aboutToReset();
    }
}

void DataSet::readRowsInReset()
{
    beforeReset();
    try {
        readRows();
    } catch (...) {
        afterReset(); // a failed read ends the reset it began
        throw;
    }
}

void DataSet::afterReset()
{
    notify([](DataSetObserver *o) { o->dataSetReset(); }); // while disabled: when they are enabled
}

// A single-row notice cannot be held back until the controls are enabled, because the row would be
// in place by then. While disabled it therefore becomes part of the reset.
void DataSet::beforeInsert(int row)
{
    if (m_disableCount > 0)
        beforeReset();
    else
        notify([row](DataSetObserver *o) { o->rowsAboutToBeInserted(row, row); });
}

void DataSet::beforeRemove(int row)
{
    if (m_disableCount > 0)
        beforeReset();
    else
        notify([row](DataSetObserver *o) { o->rowsAboutToBeRemoved(row, row); });
}

} // namespace db
