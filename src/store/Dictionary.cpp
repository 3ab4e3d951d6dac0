// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dictionary.h"
#include "platform/Translate.h"
#include "OpenDatabase.h"
#include "Tables.h"

#include "db/Collation.h"
#include "db/DatabaseError.h"
#include "db/RowStore.h"
#include "db/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace store {

// Carries out changes to an SQLite dictionary file as undoable steps. A public operation gives
// transact a closure that writes rows, reads their images before and after, and returns an
// Outcome; transact commits, then moves the history, then announces the news, so a closure that
// throws or cancels leaves history and listeners untouched. Undo and redo take the same path with
// the two images swapped, once the rows are found to be as the step left them. Row images are
// packed by column position, so they mean something only beside the column list stored with them.
// A dictionary must be open before a change is made.
const QString Dictionary::kWords = tables::kWords;
const QString Dictionary::kResults = tables::kResults;

namespace {

// Ignores case, as SQLite does for column names. A missing name gives -1, which describe tests
// before it unpacks a field.
int columnIndex(const QStringList &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Up to 40 characters are shown whole; a word of 41 becomes its first 39 and an ellipsis, so 40
// again between the quotes.
QString quoted(const QString &word)
{
    // A step is named by its word; a long one is cut, as a menu shows it.
    return QStringLiteral("'%1'").arg(word.size() > 40 ? word.left(39) + QChar(0x2026) : word);
}

} // namespace

Dictionary::Dictionary(QObject *parent) : QObject(parent)
{
    m_words.setName(QStringLiteral("WordsADOQuery"));
    m_words.addSql(kWordsSql);
    // Rows stored through the word list come back to insertRow, updateRow and deleteRow below, and
    // so become steps of the history.
    m_words.setWriter(this);
    // Set here because QUndoStack takes a limit only while it is empty.
    m_history.setUndoLimit(kHistorySteps);
}

const QString Dictionary::kWordsSql = QStringLiteral("SELECT *  FROM Words ORDER BY Word");

Dictionary::~Dictionary()
{
    m_readAhead.reset(); // its thread ends before the rest goes
    // The query reads through the connection, so it is closed first.
    m_words.close();
    m_connection.close();
}

// Built from the name asked for, not from m_fileName, so it still answers after an open that
// failed. Empty if no open was ever asked for.
QString Dictionary::requestedPath() const
{
    return m_requested.isEmpty() ? QString() : db::Connection::dataSource(connectionStringFor(m_requested));
}

void Dictionary::open(const QString &name)
{
    // Set before anything that can throw, while m_fileName waits until the file is connected:
    // after a failed open the two names differ.
    m_requested = name;
    // Must come before the close: it stores the pending edit, and if that throws the words and the
    // connection are still as they were.
    m_words.checkBrowseMode();
    m_words.close();
    // Only the first open can take what was read ahead: later ones come after changes.
    const std::unique_ptr<WordsReadAhead> ahead = std::move(m_readAhead);
    // When handOver returns false, because the name differs for instance, the file is opened in
    // the ordinary way. The read-ahead object is gone at the end of this call in both cases.
    if (!ahead || !ahead->handOver(name, m_words.sql(), m_connection, m_words))
        openDatabase(m_connection, name);
    m_fileName = name;
    // The steps hold row identities of the previous file, which would point at unrelated rows in
    // this one.
    m_history.clear();
    // Opened before the signal, so whoever hears it finds the words readable.
    m_words.open();
    emit opened(name);
}

void Dictionary::setReadAhead(std::unique_ptr<WordsReadAhead> readAhead)
{
    // The next open takes this and leaves the member empty, whether or not it could use it, so one
    // read-ahead serves one open at most.
    m_readAhead = std::move(readAhead);
}

bool Dictionary::isReadOnly()
{
    // With nothing open the answer is false, and the row identity name is not looked up.
    return m_connection.isOpen()
           && (m_connection.isReadOnly() || db::freeRowIdName(m_connection, kWords).isEmpty());
}

// Throws rather than return null, so the closures given to transact can use the result without a
// test.
sqlite3 *Dictionary::handle()
{
    if (!m_connection.isOpen())
        throw db::DatabaseError(Lexmira::tr("No dictionary is open."));
    return m_connection.handle();
}

// ---- Rows as the history keeps them

QStringList Dictionary::columnsOf(const QString &table)
{
    QStringList columns;
    db::Statement info(handle(), QStringLiteral("PRAGMA table_info(%1)").arg(db::quoteIdentifier(table)));
    while (info.step())
        columns << info.columnValue(1).toString();
    return columns;
}

// Reads one whole row by its identity. A row that is not there is no error: the image comes back
// with exists false, and callers decide what that means.
RowImage Dictionary::image(const QString &table, qint64 id)
{
    // A column of the table may itself be called rowid and hide the identity, so the name to use
    // is asked for per table.
    const QString rowId = db::freeRowIdName(m_connection, table);
    db::CachedUse st(m_connection.cached(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::quoteIdentifier(table), rowId)));
    st->bind(1, id);
    RowImage image;
    if (st->step()) {
        image.exists = true;
        // Packing starts at field 0 because only the table's columns were selected; images selects
        // the identity first and starts at 1. Both give the same layout, so their results can be
        // compared.
        db::RowStore::packRow(*st, 0, image.packed);
    }
    return image;
}

// The result runs parallel to ids: same length and order, a repeated identity repeated, and a
// missing row given as an image that does not exist. Callers pair the two by index.
std::vector<RowImage> Dictionary::images(const QString &table, const std::vector<qint64> &ids)
{
    // Rows added together have consecutive identities: read as ranges, not one by one.
    std::vector<qint64> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // A repeated identity would break a run in two and be read twice.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const QString rowId = db::freeRowIdName(m_connection, table);
    std::unordered_map<qint64, RowImage> found;
    db::CachedUse st(m_connection.cached(
        QStringLiteral("SELECT %2, * FROM %1 WHERE %2 BETWEEN ? AND ?").arg(db::quoteIdentifier(table), rowId)));
    // Each turn reads one unbroken run. For 3, 4, 5 and 9, j stops at 5, so the first query asks
    // for 3 to 5 and the second for 9 to 9. As a run has no gaps, no row is read that was not
    // asked for.
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1)
            ++j;
        st->bind(1, sorted[i]);
        st->bind(2, sorted[j]);
        while (st->step()) {
            RowImage image{true, {}};
            db::RowStore::packRow(*st, 1, image.packed);
            // Field 0 is the identity, selected ahead of the columns to key the row here.
            found.emplace(st->columnInt64(0), std::move(image));
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        st->reset();
        i = j + 1;
    }
    std::vector<RowImage> out;
    out.reserve(ids.size());
    for (qint64 id : ids) {
        const auto it = found.find(id);
        // Copied, not moved, since the same identity may come again later in ids.
        out.push_back(it != found.end() ? it->second : RowImage());
    }
    return out;
}

qint64 Dictionary::insertValues(const QString &table, const QStringList &columns, const std::vector<QVariant> &values)
{
    // Values are matched to columns by position, so the two lists must be of one length. Nothing
    // is recorded for the history here; that is left to the caller, inside its transaction.
    QString sql;
    if (columns.isEmpty()) {
        // SQLite has no syntax for an empty column list, so a row with nothing set needs this
        // form.
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quoteIdentifier(table));
    } else {
        QStringList names, marks;
        for (const QString &c : columns) {
            names << db::quoteIdentifier(c);
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(db::quoteIdentifier(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
    db::CachedUse st(m_connection.cached(sql));
    for (size_t i = 0; i < values.size(); ++i)
        st->bind(int(i) + 1, values[i]);
    st->step();
    m_connection.noteWrite(table);
    // Must be read before another insert on this connection replaces it.
    return m_connection.lastInsertRowId();
}

void Dictionary::updateValues(const QString &table, const QString &rowId, qint64 id, const QStringList &columns,
                              const std::vector<QVariant> &values)
{
    // Sets only the columns given and leaves the others alone; columns must not be empty, or the
    // SET clause would be. An UPDATE that matches no row succeeds silently, so callers establish
    // beforehand that the row exists.
    QStringList sets;
    for (const QString &c : columns)
        sets << db::quoteIdentifier(c) + QStringLiteral(" = ?");
    db::CachedUse st(m_connection.cached(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(db::quoteIdentifier(table), sets.join(QStringLiteral(", ")), rowId)));
    for (size_t i = 0; i < values.size(); ++i)
        st->bind(int(i) + 1, values[i]);
    // The identity is the last parameter: with three values it is number 4.
    st->bind(int(values.size()) + 1, id);
    st->step();
    m_connection.noteWrite(table);
}

void Dictionary::setRow(const TableEdits &table, const QString &rowId, qint64 id, const RowImage &from, const RowImage &to)
{
    // Turns a row from one image into the other. Only the existence of from counts: no target
    // means delete, a target without a source means insert, and both mean update. The contents of
    // from are not compared here; apply has done that before.
    const QString name = db::quoteIdentifier(table.table);
    if (!to.exists) {
        db::CachedUse st(m_connection.cached(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(name, rowId)));
        st->bind(1, id);
        st->step();
    } else {
        QStringList columns;
        for (const QString &c : table.columns)
            columns << db::quoteIdentifier(c);
        // The packed fields follow table.columns, so unpacking by position pairs each value with
        // its name.
        std::vector<QVariant> values;
        for (int c = 0; c < table.columns.size(); ++c)
            values.push_back(db::RowStore::field(to.packed, c));
        if (!from.exists) {
            // Back under its own identity, so that it keeps its place in the table's order.
            QStringList marks;
            // One mark more than there are columns, for the identity in front: four columns give
            // five marks.
            for (int c = 0; c <= table.columns.size(); ++c)
                marks << QStringLiteral("?");
            db::CachedUse st(m_connection.cached(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                                                     .arg(name, rowId, columns.join(QStringLiteral(", ")),
                                                          marks.join(QStringLiteral(", ")))));
            st->bind(1, id);
            // Parameter 1 is the identity, so the values start at 2.
            for (size_t i = 0; i < values.size(); ++i)
                st->bind(int(i) + 2, values[i]);
            st->step();
        } else {
            updateValues(table.table, rowId, id, table.columns, values);
            // updateValues has noted the write already; the delete and insert branches share the
            // note below.
            return;
        }
    }
    m_connection.noteWrite(table.table);
}

QString Dictionary::describe(const TableEdits &table, const RowEdit &row) const
{
    // Names a row for a menu or message: a word by its text, other rows by a general phrase.
    const int word = columnIndex(table.columns, QStringLiteral("Word"));
    if (table.table.compare(kWords, Qt::CaseInsensitive) != 0 || word < 0)
        return table.table.compare(kResults, Qt::CaseInsensitive) == 0 ? Lexmira::tr("a test result")
                                                                                          : Lexmira::tr("a row");
    // An edited word goes by its new text; a deleted one has only the old.
    const RowImage &shown = row.after.exists ? row.after : row.before;
    return quoted(db::RowStore::field(shown.packed, word).toString());
}

void Dictionary::transact(Backup backup, const std::function<Outcome()> &write)
{
    // A copy that failed before a change that failed too is said after the next one that goes in.
    if (backup != Backup::None)
        beforeChange(backup == Backup::Always);
    Outcome outcome;
    {
        // The inner scope ends the transaction before the history and the listeners are touched.
        // If write throws, the transaction is left without a commit, and the code below is not
        // reached.
        db::Transaction transaction(handle());
        outcome = write();
        if (outcome.cancelled)
            return; // rolled back
        transaction.commit();
    }
    switch (outcome.history) {
    case Outcome::History::Push:
        // A table without rows would make a step that undoes nothing.
        outcome.tables.erase(std::remove_if(outcome.tables.begin(), outcome.tables.end(),
                                            [](const TableEdits &t) { return t.rows.empty(); }),
                             outcome.tables.end());
        // Both a name and rows are needed. An edit that changed nothing comes without a name, and
        // so do the parts from writeRows, which are pushed later. The stack owns the step, and
        // pushing drops steps that were undone and not redone.
        if (!outcome.step.isEmpty() && !outcome.tables.empty())
            m_history.push(new HistoryStep(outcome.step, std::move(outcome.tables)));
        break;
    case Outcome::History::Undo: m_history.undo(); break; // the stack only moves: the step is applied
    case Outcome::History::Redo: m_history.redo(); break;
    }
    // Told after the history has moved, so a listener that looks at the stack sees it as it is
    // after this change.
    for (const Outcome::News &news : outcome.news)
        announce(news.table, news.added, news.changed, news.removed, news.origin, news.addedRows ? &*news.addedRows : nullptr);
    // Said once the change is in: "made all the same" is true only now.
    if (!m_backupProblem.isEmpty())
        noticeBackupFailure(std::exchange(m_backupProblem, QString()));
}

// ---- What changed, told

void Dictionary::announce(const QString &table, const std::vector<qint64> &added, const std::vector<qint64> &changed,
                          const std::vector<qint64> &removed, const db::DataSet *origin, const TableEdits *addedRows)
{
    // Other tables get one signal for the whole change, without identities.
    if (table.compare(kWords, Qt::CaseInsensitive) != 0) {
        emit tableChanged(table, origin);
        return;
    }
    // Told in this order: rows that went, rows that came, rows that changed, with a signal for
    // each kind that has rows.
    const std::pair<WordsChange::Kind, const std::vector<qint64> *> kinds[] = {
        {WordsChange::Kind::Removed, &removed}, {WordsChange::Kind::Added, &added}, {WordsChange::Kind::Changed, &changed}};
    for (const auto &[kind, ids] : kinds) {
        if (ids->empty())
            continue;
        WordsChange change{kind, *ids, origin, {}, {}};
        // The rows are matched to the identities by position, so they are passed on only if the
        // counts agree. Otherwise the change carries identities alone.
        if (kind == WordsChange::Kind::Added && addedRows && addedRows->rows.size() == ids->size()) {
            change.columns = addedRows->columns;
            for (const RowEdit &row : addedRows->rows)
                change.rows.push_back(row.after.packed);
        }
        // The word list is brought up to date first, so that listeners to the signal can read it.
        follow(change);
        emit wordsChanged(change);
    }
}

void Dictionary::follow(const WordsChange &change)
{
    // The word list made this change itself and keeps its rows already.
    if (change.origin == &m_words || !m_words.isActive())
        return;
    // A change with another origin, or with none, must be brought into the word list here, or it
    // would go on showing the old rows.
    switch (change.kind) {
    case WordsChange::Kind::Added: m_words.rowsAddedElsewhere(change.ids, change.columns, change.rows); break;
    case WordsChange::Kind::Removed: m_words.rowsRemovedElsewhere(change.ids); break;
    case WordsChange::Kind::Changed: m_words.rowsChangedElsewhere(change.ids); break;
    case WordsChange::Kind::Reloaded: m_words.refresh(); break;
    }
}

// ---- The dataset's stores

qint64 Dictionary::insertRow(db::DataSet &from, const QString &table, const QStringList &columns,
                             const std::vector<QVariant> &values)
{
    // Kept outside the closure because transact returns nothing.
    qint64 id = 0;
    transact(Backup::IfDue, [&] {
        id = insertValues(table, columns, values);
        // The row is read back instead of being built from values, so columns that were not given
        // hold what the file gave them. The empty image before it says the row did not exist,
        // which makes undo delete it.
        TableEdits edits{table, columnsOf(table), {RowEdit{id, {}, image(table, id)}}};
        const QString step = Lexmira::tr("add %1").arg(describe(edits, edits.rows[0]));
        // The origin tells follow that this dataset has the row already.
        return Outcome{step, {std::move(edits)}, {{table, {id}, {}, {}, &from, {}}}};
    });
    return id;
}

void Dictionary::updateRow(db::DataSet &from, const QString &table, qint64 id, const QStringList &columns,
                           const std::vector<QVariant> &values)
{
    transact(Backup::IfDue, [&] {
        // Read in the same transaction as the write, so no other program can come between the two
        // images and the update.
        RowEdit edit{id, image(table, id), {}};
        if (!edit.before.exists)
            throw db::DatabaseError(Lexmira::tr("The record could not be stored: another program has deleted it."));
        // Only the given columns are written, yet the images on either side hold whole rows, so
        // undo can compare and restore all of the row.
        updateValues(table, db::freeRowIdName(m_connection, table), id, columns, values);
        edit.after = image(table, id);
        TableEdits edits{table, columnsOf(table), {edit}};
        // Storing what was there already is no change to undo.
        const QString step = edit.after == edit.before ? QString() : Lexmira::tr("edit %1").arg(describe(edits, edit));
        // The news goes out even if the step has no name and is not pushed.
        return Outcome{step, {std::move(edits)}, {{table, {}, {id}, {}, &from, {}}}};
    });
}

void Dictionary::deleteRow(db::DataSet &from, const QString &table, qint64 id)
{
    transact(Backup::IfDue, [&] {
        // Unlike in updateRow, a row already gone is no error: the DELETE matches nothing, no step
        // is made, and the removal is still told.
        RowEdit edit{id, image(table, id), {}};
        TableEdits edits{table, columnsOf(table), {edit}};
        setRow(edits, db::freeRowIdName(m_connection, table), id, edit.before, RowImage());
        const QString step = edit.before.exists ? Lexmira::tr("delete %1").arg(describe(edits, edit)) : QString();
        return Outcome{step, {std::move(edits)}, {{table, {}, {}, {id}, &from, {}}}};
    });
}

// ---- Changes the windows ask for

qint64 Dictionary::addWord(const WordTexts &texts)
{
    qint64 id = 0;
    transact(Backup::IfDue, [&] {
        // Only a null text becomes NULL; a text that is empty but not null is stored as an empty
        // text.
        auto value = [](const QString &t) { return t.isNull() ? QVariant() : QVariant(t); };
        id = insertValues(kWords, {QStringLiteral("Word"), QStringLiteral("DefForTest"), QStringLiteral("Definition"),
                                   QStringLiteral("Example")},
                          {value(texts.word), value(texts.defForTest), value(texts.definition), value(texts.example)});
        TableEdits edits{kWords, columnsOf(kWords), {RowEdit{id, {}, image(kWords, id)}}};
        const QString step = Lexmira::tr("add %1").arg(describe(edits, edits.rows[0]));
        // No origin, so follow hands the new row to the word list as well.
        return Outcome{step, {std::move(edits)}, {{kWords, {id}, {}, {}, nullptr, {}}}};
    });
    return id;
}

Dictionary::Harvest Dictionary::addWords(const QStringList &words, const WordFiller &fill)
{
    Harvest harvest;
    if (words.isEmpty())
        return harvest;
    if (!m_words.isActive())
        throw db::DatabaseError(Lexmira::tr("No dictionary is open."));
    // Asked once for the whole list, with answers by index. It cannot know of words added further
    // down, which is what the hash below is for.
    const std::vector<bool> held = m_words.holdsEach(QStringLiteral("Word"), words);
    std::vector<qint64> ids;
    // The words this harvest added, by their sort key: a word twice in the list is held the
    // second time, as the dictionary compares words.
    QHash<quint64, QStringList> added;
    // The hash narrows the search and the comparison decides, since two different words may share
    // a hash.
    auto addedAlready = [&added](const QString &w) {
        const QByteArray utf8 = w.toUtf8();
        for (const QString &x : added.value(db::turkishSortKeyHash(utf8.constData(), int(utf8.size()))))
            if (db::turkishCompare(x, w) == 0)
                return true;
        return false;
    };
    // Stores or skips one word. The lists grow only after the insert has succeeded, and ids and
    // harvest.added grow together.
    auto store = [&](int i) {
        const QString &w = words[i];
        if (held[size_t(i)] || addedAlready(w)) {
            harvest.held << w;
            return;
        }
        QStringList columns{QStringLiteral("Word")};
        std::vector<QVariant> values{w};
        if (fill) {
            // Asked only for words that are really inserted. If the first pass fails, the second
            // asks again for the same words, so fill must bear being called twice.
            const WordTexts t = fill(w);
            for (const auto &[column, text] : {std::pair{QStringLiteral("DefForTest"), t.defForTest},
                                               std::pair{QStringLiteral("Definition"), t.definition},
                                               std::pair{QStringLiteral("Example"), t.example}})
                if (!text.isEmpty()) {
                    columns << column;
                    values.push_back(text);
                }
        }
        ids.push_back(insertValues(kWords, columns, values));
        harvest.added << w;
        const QByteArray utf8 = w.toUtf8();
        added[db::turkishSortKeyHash(utf8.constData(), int(utf8.size()))] << w;
    };
    transact(Backup::IfDue, [&] {
        try {
            // All in one savepoint: one each cost a word several times its insert.
            db::Transaction all(handle());
            for (int i = 0; i < words.size(); ++i)
                store(i);
            all.commit();
        } catch (const std::exception &) {
            // A failure that ended the whole transaction (a full disk) leaves nothing to go on
            // with: the harvest fails whole, with its message.
            if (sqlite3_get_autocommit(handle()))
                throw;
            // Undone; the words go one by one, as far as the failure.
            harvest = Harvest();
            ids.clear();
            // The words of the first pass are no longer in the file; left here, they would count
            // as held in the second.
            added.clear();
            for (int i = 0; i < words.size(); ++i) {
                // The commit can fail after store has added to the lists, so their sizes are kept
                // to take the word out again.
                const qsizetype addedBefore = harvest.added.size(), heldBefore = harvest.held.size();
                const size_t idsBefore = ids.size();
                try {
                    db::Transaction one(handle());
                    store(i);
                    one.commit();
                } catch (const std::exception &e) {
                    // If the fourth word fails, the lists go back to what they were after the
                    // third; the loop then ends and the fifth is not tried.
                    harvest.added.resize(addedBefore);
                    harvest.held.resize(heldBefore);
                    ids.resize(idsBefore);
                    // The error is reported and not thrown, so the outer transaction still commits
                    // the words before it.
                    harvest.error = QString::fromUtf8(e.what());
                    break;
                }
            }
        }
        Outcome outcome;
        // If all the words were held, or the first insert failed, there is no step and no news.
        if (ids.empty())
            return outcome;
        TableEdits edits{kWords, columnsOf(kWords), {}};
        const std::vector<RowImage> after = images(kWords, ids);
        for (size_t i = 0; i < ids.size(); ++i)
            edits.rows.push_back(RowEdit{ids[i], {}, after[i]});
        outcome.step = ids.size() == 1 ? Lexmira::tr("add %1").arg(describe(edits, edits.rows[0]))
                                       : Lexmira::tr("add %1 words").arg(ids.size());
        // The news takes a copy because the next line moves the rows into the step.
        outcome.news.push_back({kWords, ids, {}, {}, nullptr, edits});
        outcome.tables.push_back(std::move(edits));
        return outcome;
    });
    return harvest;
}

interchange::Summary Dictionary::importWords(const interchange::ReadResult &data, interchange::Duplicates duplicates,
                                             const QString &source, const interchange::Progress &progress)
{
    // The two importWords differ only in how the rows are read; importWith does the rest for both.
    return importWith([&](sqlite3 *db, interchange::ImportLog *log) { return interchange::importInto(db, data, duplicates, progress, log); },
                      source);
}

interchange::Summary Dictionary::importWords(const interchange::DelimitedBytes &text, const interchange::ColumnMap &map,
                                             interchange::Duplicates duplicates, const QString &source,
                                             const interchange::Progress &progress)
{
    return importWith(
        [&](sqlite3 *db, interchange::ImportLog *log) { return interchange::importInto(db, text, map, duplicates, progress, log); },
        source);
}

interchange::Summary Dictionary::importWith(const std::function<interchange::Summary(sqlite3 *, interchange::ImportLog *)> &run,
                                            const QString &source)
{
    m_words.checkBrowseMode(); // a word being edited is stored before the import
    interchange::Summary summary;
    transact(Backup::Always, [&] {
        std::map<qint64, RowImage> before;
        interchange::ImportLog log;
        // Has to be called before the row is written. Only the first image is kept, so a row
        // updated twice in one import is undone to its state before the import.
        log.beforeUpdate = [&](qint64 id) {
            if (!before.count(id))
                before.emplace(id, image(kWords, id));
        };
        summary = run(handle(), &log);
        Outcome outcome;
        if (summary.cancelled) {
            // Makes transact leave without a commit, which takes back whatever the import had
            // written.
            outcome.cancelled = true;
            return outcome;
        }
        // The import writes through the bare SQLite handle and not through insertValues, so the
        // write is noted here.
        m_connection.noteWrite(kWords);
        TableEdits words{kWords, columnsOf(kWords), {}};
        const std::vector<RowImage> added = images(kWords, log.added);
        for (size_t i = 0; i < log.added.size(); ++i)
            words.rows.push_back(RowEdit{log.added[i], {}, added[i]});
        // Copied while words holds the added rows alone. Once updated rows are appended, the count
        // would no longer match log.added, and announce would leave the rows out.
        const TableEdits addedRows = words; // the word list takes them as read here
        std::vector<qint64> updated;
        for (const auto &[id, image] : before)
            updated.push_back(id);
        const std::vector<RowImage> after = images(kWords, updated);
        std::vector<qint64> changed;
        // Rows the import wrote without altering are left out of the step and the news.
        for (size_t i = 0; i < updated.size(); ++i)
            if (!(after[i] == before[updated[i]])) {
                words.rows.push_back(RowEdit{updated[i], before[updated[i]], after[i]});
                changed.push_back(updated[i]);
            }
        outcome.step = Lexmira::tr("import from %1").arg(source);
        outcome.tables.push_back(std::move(words));
        outcome.news.push_back({kWords, log.added, changed, {}, nullptr, addedRows});
        // Test results that came with the import join the same step, so one undo takes back both
        // tables.
        if (!log.results.empty()) {
            m_connection.noteWrite(kResults);
            TableEdits results{kResults, columnsOf(kResults), {}};
            const std::vector<RowImage> rows = images(kResults, log.results);
            for (size_t i = 0; i < log.results.size(); ++i)
                results.rows.push_back(RowEdit{log.results[i], {}, rows[i]});
            outcome.tables.push_back(std::move(results));
            outcome.news.push_back({kResults, log.results, {}, {}, nullptr, {}});
        }
        return outcome;
    });
    return summary;
}

qint64 Dictionary::addRow(const QString &table, const QStringList &columns, const std::vector<QVariant> &values,
                          const QString &stepName, std::vector<TableEdits> earlier)
{
    qint64 id = 0;
    transact(Backup::IfDue, [&] {
        id = insertValues(table, columns, values);
        // The earlier parts are in the file already and are not written again. They join this row
        // so that one undo takes all of them back.
        earlier.push_back(TableEdits{table, columnsOf(table), {RowEdit{id, {}, image(table, id)}}});
        return Outcome{stepName, std::move(earlier), {{table, {id}, {}, {}, nullptr, {}}}};
    });
    return id;
}

qint64 Dictionary::writeRow(const QString &table, qint64 id, const QStringList &columns, const std::vector<QVariant> &values,
                            std::vector<TableEdits> &into)
{
    // One row in gives one identity out, so front is there to take.
    return writeRows({RowWrite{table, id, columns, values}}, into).front();
}

std::vector<qint64> Dictionary::writeRows(const std::vector<RowWrite> &rows, std::vector<TableEdits> &into)
{
    // A part of a later step: written now, pushed with the rest by pushStep.
    std::vector<RowEdit> edits;
    transact(Backup::IfDue, [&] {
        edits.clear();
        for (const RowWrite &row : rows) {
            qint64 id = row.id;
            // Identity 0 means insert, and the image before is then one that does not exist. For
            // other identities the row must be there, or the whole batch is rolled back.
            RowEdit edit{id, id ? image(row.table, id) : RowImage(), {}};
            if (id && !edit.before.exists)
                throw db::DatabaseError(Lexmira::tr("The row could not be stored: another program has deleted it."));
            if (!id)
                edit.id = id = insertValues(row.table, row.columns, row.values);
            else
                updateValues(row.table, db::freeRowIdName(m_connection, row.table), id, row.columns, row.values);
            edit.after = image(row.table, id);
            edits.push_back(std::move(edit));
        }
        // An empty outcome: the rows are committed, but no step is pushed and no signal is sent.
        return Outcome();
    });
    std::vector<qint64> ids;
    // Reached only after the commit, so a batch that failed leaves into as it was.
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString &table = rows[i].table;
        RowEdit &edit = edits[i];
        ids.push_back(edit.id);
        auto it = std::find_if(into.begin(), into.end(), [&](const TableEdits &t) { return t.table == table; });
        if (it == into.end()) {
            into.push_back(TableEdits{table, columnsOf(table), {}});
            // push_back may move the vector's storage, so the iterator is taken anew.
            it = into.end() - 1;
        }
        // A row changed twice in one change keeps its first before.
        auto same = std::find_if(it->rows.begin(), it->rows.end(), [&edit](const RowEdit &r) { return r.id == edit.id; });
        // A row that goes from A to B in one call and from B to C in the next is kept as A to C,
        // and undo brings back A.
        if (same != it->rows.end())
            same->after = edit.after;
        else
            it->rows.push_back(std::move(edit));
    }
    return ids;
}

void Dictionary::pushStep(const QString &name, std::vector<TableEdits> tables)
{
    // The rows are in the file already (writeRow): only the history is told.
    tables.erase(std::remove_if(tables.begin(), tables.end(), [](const TableEdits &t) { return t.rows.empty(); }), tables.end());
    if (!tables.empty())
        m_history.push(new HistoryStep(name, std::move(tables)));
}

void Dictionary::createTable(const QString &sql)
{
    // Without a backup beforehand. The empty outcome makes no step and no news.
    transact(Backup::None, [&] {
        db::execute(handle(), sql);
        return Outcome();
    });
}

// ---- The history

bool Dictionary::undo(QString &why)
{
    return apply(true, why);
}

bool Dictionary::redo(QString &why)
{
    return apply(false, why);
}

bool Dictionary::apply(bool undo, QString &why)
{
    // A word being edited is stored first: it is the latest change then.
    m_words.checkBrowseMode();
    // Nothing to undo or redo counts as success, so false is left to mean that a step was refused
    // and why has been filled.
    if (undo ? !m_history.canUndo() : !m_history.canRedo())
        return true;
    // The index counts the steps applied. With an index of 3, undo takes command 2, the last one
    // applied, and redo takes command 3, the next one.
    const auto *step = static_cast<const HistoryStep *>(m_history.command(m_history.index() - (undo ? 1 : 0)));
    const QString done = undo ? QStringLiteral("undone") : QStringLiteral("redone");
    bool applied = false;
    transact(Backup::IfDue, [&] {
        Outcome outcome;
        // Starts as cancelled, so a return from the checks below rolls back, moves nothing in the
        // history and tells nobody.
        outcome.cancelled = true;
        // Every row must be as the step left it, or nothing is changed.
        for (const TableEdits &table : step->tables()) {
            // The images are packed by position; with a column added, removed or moved, values
            // would land under the wrong names.
            if (columnsOf(table.table) != table.columns) {
                why = Lexmira::tr("This change cannot be %1: the table %2 has other columns now. Nothing was changed.")
                          .arg(done, table.table);
                return outcome;
            }
            // Read together (a harvest's thousands of rows are ranges of identities), not one
            // statement each.
            std::vector<qint64> ids;
            ids.reserve(table.rows.size());
            for (const RowEdit &row : table.rows)
                ids.push_back(row.id);
            const std::vector<RowImage> now = images(table.table, ids);
            for (size_t r = 0; r < table.rows.size(); ++r) {
                const RowEdit &row = table.rows[r];
                // Undo expects the row as the step left it, redo as it was before the step.
                // Absence is compared too: redoing an added word requires that its identity is
                // free.
                if (!(now[r] == (undo ? row.after : row.before))) {
                    why = Lexmira::tr("This change cannot be %1: %2 was changed by another program meanwhile. "
                                         "Nothing was changed.")
                              .arg(done, describe(table, row));
                    return outcome;
                }
            }
        }
        // Writing starts only when the rows of all the step's tables have passed the check.
        for (const TableEdits &table : step->tables()) {
            const QString rowId = db::freeRowIdName(m_connection, table.table);
            // No origin, so the word list follows an undo like any other listener.
            Outcome::News news{table.table, {}, {}, {}, nullptr, {}};
            for (const RowEdit &row : table.rows) {
                // Undoing an added word gives a source that exists and a target that does not:
                // setRow deletes it and the news lists it as removed. Redoing it swaps the two,
                // and the word is told as added.
                const RowImage &from = undo ? row.after : row.before, &to = undo ? row.before : row.after;
                setRow(table, rowId, row.id, from, to);
                (from.exists && to.exists ? news.changed : to.exists ? news.added : news.removed).push_back(row.id);
            }
            outcome.news.push_back(std::move(news));
        }
        // Only now may transact commit and move the stack by one; the mode set below keeps it from
        // pushing a new step.
        outcome.cancelled = false;
        outcome.history = undo ? Outcome::History::Undo : Outcome::History::Redo;
        applied = true;
        return outcome;
    });
    return applied;
}

} // namespace store
