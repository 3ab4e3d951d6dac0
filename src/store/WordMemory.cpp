// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordMemory.h"
#include "Dictionary.h"

#include "db/Collation.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"

#include <algorithm>

namespace store {

const QString WordMemory::kTable = QStringLiteral("WordMemory");

namespace {

const QStringList kColumns = {QStringLiteral("Word"), QStringLiteral("Stability"), QStringLiteral("Difficulty"),
                              QStringLiteral("Due"), QStringLiteral("LastReview"), QStringLiteral("Reps"),
                              QStringLiteral("Lapses")};

QDate dateOf(const QVariant &v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

WordMemory::WordMemory(Dictionary &dictionary, QObject *parent) : QObject(parent), m_dictionary(dictionary)
{
    auto forget = [this] {
        m_loaded = false;
        emit changed();
    };
    connect(&dictionary, &Dictionary::opened, this, forget);
    connect(&dictionary, &Dictionary::tableChanged, this, [forget](const QString &table) {
        if (table.compare(kTable, Qt::CaseInsensitive) == 0)
            forget();
    });
    // Words come and go: which of them have memory is worked out again when asked.
    connect(&dictionary, &Dictionary::wordsChanged, this, [this] {
        m_rowsKnown = false;
        emit changed();
    });
}

quint64 WordMemory::key(const QString &word)
{
    // The quick key where it applies (letters, digits, blanks and marks), ICU's otherwise: both
    // equal for words the dictionary takes as one.
    const QByteArray utf8 = word.toUtf8();
    quint64 k;
    if (db::turkishKey(utf8.constData(), int(utf8.size()), k))
        return k & ~(quint64(1) << 63);
    return db::turkishSortKeyHash(utf8.constData(), int(utf8.size())) | (quint64(1) << 63);
}

void WordMemory::load()
{
    if (m_loaded)
        return;
    m_rowsKnown = false;
    m_entries.clear();
    m_byKey.clear();
    m_exists = false;
    db::Connection &c = m_dictionary.connection();
    if (!c.isOpen())
        return;
    if (!hasTable()) {
        m_loaded = true;
        return;
    }
    db::Statement select(c.handle(), QStringLiteral("SELECT rowid, Word, Stability, Difficulty, Due, LastReview, Reps, Lapses "
                                                    "FROM WordMemory"));
    while (select.step()) {
        Entry e;
        e.word = select.columnValue(1).toString();
        if (e.word.isEmpty())
            continue;
        e.rowId = select.columnInt64(0);
        e.state = memory::State{select.columnDouble(2), select.columnDouble(3)};
        e.due = dateOf(select.columnValue(4));
        e.lastReview = dateOf(select.columnValue(5));
        e.reps = int(select.columnInt64(6));
        e.lapses = int(select.columnInt64(7));
        const quint64 k = key(e.word);
        // Two rows for one word (written by hand elsewhere): the first counts.
        if (m_byKey.contains(k))
            continue;
        m_byKey.insert(k, int(m_entries.size()));
        m_entries.push_back(std::move(e));
    }
    m_exists = true;
    m_loaded = true;
}

bool WordMemory::exists()
{
    load();
    return m_exists;
}

const WordMemory::Entry *WordMemory::find(const QString &word)
{
    load();
    const auto it = m_byKey.constFind(key(word));
    return it == m_byKey.constEnd() ? nullptr : &m_entries[size_t(*it)];
}

const std::vector<WordMemory::Entry> &WordMemory::entries()
{
    load();
    return m_entries;
}

bool WordMemory::record(const QString &word, bool right, const QDate &today, const memory::Parameters &parameters,
                        std::vector<TableEdits> &step)
{
    load();
    if (!m_exists) {
        m_dictionary.createTable(QStringLiteral("CREATE TABLE IF NOT EXISTS WordMemory (Word TEXT, Stability REAL, "
                                                "Difficulty REAL, Due TEXT, LastReview TEXT, Reps INTEGER, Lapses INTEGER); "
                                                "CREATE INDEX IF NOT EXISTS WordMemoryDue ON WordMemory (Due, Word)"));
        m_exists = true;
    }
    const Entry *known = find(word);
    Entry e = known ? *known : Entry{word, 0, {}, {}, {}, 0, 0};
    const bool isNew = !known || e.state.isNew();
    const double elapsed = e.lastReview.isValid() ? std::max<qint64>(0, e.lastReview.daysTo(today)) : 0;
    e.state = memory::review(e.state, right ? memory::Grade::Good : memory::Grade::Again, elapsed, parameters);
    e.lastReview = today;
    e.due = today.addDays(memory::interval(e.state.stability, parameters));
    ++e.reps;
    e.lapses += right || isNew ? 0 : 1;
    e.rowId = m_dictionary.writeRow(kTable, e.rowId, kColumns,
                                    {e.word, e.state.stability, e.state.difficulty, e.due.toString(Qt::ISODate),
                                     today.toString(Qt::ISODate), e.reps, e.lapses},
                                    step);
    if (known) {
        m_entries[size_t(m_byKey.value(key(word)))] = e;
    } else {
        m_byKey.insert(key(word), int(m_entries.size()));
        m_entries.push_back(e);
        // One lookup for the new word, not one for every entry.
        if (m_rowsKnown)
            m_rows.push_back(m_dictionary.words().findEach(QStringLiteral("Word"), {word}).front());
    }
    emit changed();
    return isNew;
}

const std::vector<int> &WordMemory::rowsInList()
{
    load();
    if (!m_rowsKnown) {
        QStringList words;
        words.reserve(qsizetype(m_entries.size()));
        for (const Entry &e : m_entries)
            words << e.word;
        m_rows = m_dictionary.words().findEach(QStringLiteral("Word"), words);
        m_rowsKnown = true;
    }
    return m_rows;
}

int WordMemory::dueCount(const QDate &today)
{
    if (m_loaded) {
        if (!m_exists)
            return -1;
        const std::vector<int> &rows = rowsInList();
        int due = 0;
        for (size_t i = 0; i < m_entries.size(); ++i)
            due += rows[i] >= 0 && m_entries[i].due.isValid() && m_entries[i].due <= today ? 1 : 0;
        return due;
    }
    // The first count, as the window opens: the due rows alone, from the index on Due and
    // Word without the rows themselves, checked against the word list; every entry is read
    // later, when a test needs them.
    db::Connection &c = m_dictionary.connection();
    if (!c.isOpen() || !hasTable())
        return -1;
    QStringList due;
    db::Statement select(c.handle(), QStringLiteral("SELECT Word FROM WordMemory WHERE Due <= ?"));
    select.bind(1, today.toString(Qt::ISODate));
    while (select.step())
        due << select.columnValue(0).toString();
    const std::vector<bool> held = m_dictionary.words().holdsEach(QStringLiteral("Word"), due);
    return int(std::count(held.begin(), held.end(), true));
}

bool WordMemory::hasTable()
{
    db::Connection &c = m_dictionary.connection();
    db::Statement exists(c.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    exists.bind(1, kTable);
    if (!exists.step())
        return false;
    for (const QString &column : kColumns)
        if (!c.hasColumn(kTable, column))
            throw db::DatabaseError(QStringLiteral("its table WordMemory has no column %1").arg(column));
    return true;
}

double WordMemory::retrievability(const Entry &e, const QDate &today, const memory::Parameters &parameters)
{
    if (e.state.isNew() || !e.lastReview.isValid())
        return 0;
    return memory::retrievability(double(std::max<qint64>(0, e.lastReview.daysTo(today))), e.state.stability, parameters);
}

std::vector<int> WordMemory::forecast(const QDate &today, int days)
{
    std::vector<int> due(size_t(std::max(days, 0)), 0);
    const std::vector<int> &rows = rowsInList();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        if (!e.due.isValid() || rows[i] < 0)
            continue;
        const qint64 in = std::max<qint64>(0, today.daysTo(e.due));
        if (in < days)
            ++due[size_t(in)];
    }
    return due;
}

} // namespace store
