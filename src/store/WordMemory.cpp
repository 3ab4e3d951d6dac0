// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordMemory.h"
#include "platform/Translate.h"
#include "Dictionary.h"

#include "db/Collation.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace store {

const QString WordMemory::kTable = QStringLiteral("WordMemory");
const QString WordMemory::kLogTable = QStringLiteral("ReviewLog");
const QString WordMemory::kLogSchema = QStringLiteral("CREATE TABLE IF NOT EXISTS ReviewLog (Time INTEGER, Word TEXT, Grade INTEGER, "
                                                      "Kind TEXT, AnswerMs INTEGER, Stability REAL, Difficulty REAL, Due TEXT, Day TEXT)");

namespace {

const QStringList kColumns = {QStringLiteral("Word"), QStringLiteral("Stability"), QStringLiteral("Difficulty"),
                              QStringLiteral("Due"), QStringLiteral("LastReview"), QStringLiteral("Reps"),
                              QStringLiteral("Lapses")};
const QStringList kLogColumns = {QStringLiteral("Time"),      QStringLiteral("Word"),       QStringLiteral("Grade"),
                                 QStringLiteral("Kind"),      QStringLiteral("AnswerMs"),   QStringLiteral("Stability"),
                                 QStringLiteral("Difficulty"), QStringLiteral("Due"),       QStringLiteral("Day")};

// An ISO date at the start of a column's text ("2026-12-16", a time after it is ignored);
// invalid for anything else.
QDate dateOf(const db::Statement &select, int column)
{
    int length = 0;
    const char *t = select.columnText(column, length);
    if (!t || length < 10 || t[4] != '-' || t[7] != '-')
        return {};
    auto number = [t](int from, int digits) {
        int n = 0;
        for (int i = from; i < from + digits; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            n = n * 10 + (t[i] - '0');
        }
        return n;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// The counts a row may hold: another program's huge value would overflow at the next answer.
constexpr qint64 kMaxCount = 1000000000;

int countOf(const db::Statement &select, int column)
{
    return int(std::clamp<qint64>(select.columnInt64(column), 0, kMaxCount));
}

// A memory as read, made sound: a stability or difficulty beyond the model's range is taken
// to its bound; one that is no number leaves the word to be learnt anew rather than have an
// answer store NaN and drop it from the schedule.
memory::State stateOf(const db::Statement &select, int stabilityColumn, int difficultyColumn)
{
    const double stability = select.columnDouble(stabilityColumn), difficulty = select.columnDouble(difficultyColumn);
    if (std::isnan(stability) || std::isnan(difficulty) || stability <= 0)
        return {};
    return memory::State{std::clamp(stability, memory::kMinStability, memory::kMaxStability), std::clamp(difficulty, 1.0, 10.0)};
}

} // namespace

WordMemory::WordMemory(Dictionary &dictionary, QObject *parent) : QObject(parent), m_dictionary(dictionary)
{
    auto forget = [this] {
        m_loaded = false;
        m_logMade = false;
        emit changed();
    };
    connect(&dictionary, &Dictionary::opened, this, forget);
    connect(&dictionary, &Dictionary::tableChanged, this, [forget](const QString &table) {
        if (table.compare(kTable, Qt::CaseInsensitive) == 0)
            forget();
    });
    // Words come and go: which of them have memory is looked up when asked.
    connect(&dictionary, &Dictionary::wordsChanged, this, &WordMemory::changed);
}

quint64 WordMemory::key(const QString &word)
{
    const QByteArray utf8 = word.toUtf8();
    return key(utf8.constData(), int(utf8.size()));
}

quint64 WordMemory::key(const char *utf8, int length)
{
    // The quick key where it applies (letters, digits, blanks and marks), ICU's otherwise: both
    // equal for words the dictionary takes as one.
    quint64 k;
    if (db::turkishKey(utf8, length, k))
        return k & ~(quint64(1) << 63);
    return db::turkishSortKeyHash(utf8, length) | (quint64(1) << 63);
}

void WordMemory::load()
{
    if (m_loaded)
        return;
    m_entries.clear();
    m_byKey.clear();
    m_exists = false;
    db::Connection &c = m_dictionary.connection();
    if (!c.isOpen())
        return;
    hasLog(); // a foreign log stops the schedule as a foreign memory does
    if (!hasTable()) {
        m_loaded = true;
        return;
    }
    db::Statement select(c.handle(), QStringLiteral("SELECT rowid, Word, Stability, Difficulty, Due, LastReview, Reps, Lapses "
                                                    "FROM WordMemory"));
    while (select.step()) {
        int length = 0;
        const char *word = select.columnText(1, length);
        if (!word || length == 0)
            continue;
        const quint64 k = key(word, length);
        // Two rows for one word (written by hand elsewhere): the first counts.
        if (m_byKey.contains(k))
            continue;
        Entry e;
        e.word = QString::fromUtf8(word, length);
        e.rowId = select.columnInt64(0);
        e.state = stateOf(select, 2, 3);
        e.due = dateOf(select, 4);
        e.lastReview = dateOf(select, 5);
        e.reps = countOf(select, 6);
        e.lapses = countOf(select, 7);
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

void WordMemory::advance(Entry &e, memory::Grade grade, const QDate &day, const memory::Parameters &parameters)
{
    const bool isNew = e.state.isNew();
    const double elapsed = e.lastReview.isValid() ? std::max<qint64>(0, e.lastReview.daysTo(day)) : 0;
    e.state = memory::review(e.state, grade, elapsed, parameters);
    e.lastReview = day;
    e.due = day.addDays(memory::interval(e.state.stability, parameters));
    e.reps = int(std::min<qint64>(qint64(e.reps) + 1, kMaxCount));
    e.lapses = int(std::min<qint64>(qint64(e.lapses) + (grade != memory::Grade::Again || isNew ? 0 : 1), kMaxCount));
}

QString WordMemory::kindName(Kind kind)
{
    switch (kind) {
    case Kind::ReverseChoice:
        return QStringLiteral("reverse choice");
    case Kind::Typed:
        return QStringLiteral("typed");
    case Kind::Choice:
        break;
    }
    return QStringLiteral("choice");
}

bool WordMemory::record(const QString &word, const Answer &answer, const QDate &today, const memory::Parameters &parameters,
                        std::vector<TableEdits> &step)
{
    load();
    if (!m_exists) {
        m_dictionary.createTable(QStringLiteral("CREATE TABLE IF NOT EXISTS WordMemory (Word TEXT, Stability REAL, "
                                                "Difficulty REAL, Due TEXT, LastReview TEXT, Reps INTEGER, Lapses INTEGER); "
                                                "CREATE INDEX IF NOT EXISTS WordMemoryDue ON WordMemory (Due, Word)"));
        m_exists = true;
    }
    // A memory kept before the log was: its log begins with this answer.
    if (!m_logMade && !hasLog())
        m_dictionary.createTable(kLogSchema);
    m_logMade = true;
    const Entry *known = find(word);
    Entry e = known ? *known : Entry{word, 0, {}, {}, {}, 0, 0};
    const bool isNew = e.state.isNew();
    advance(e, answer.grade, today, parameters);
    const qint64 time = answer.time ? answer.time : QDateTime::currentMSecsSinceEpoch();
    const std::vector<qint64> ids = m_dictionary.writeRows(
        {{kTable, e.rowId, kColumns,
          {e.word, e.state.stability, e.state.difficulty, e.due.toString(Qt::ISODate), today.toString(Qt::ISODate), e.reps,
           e.lapses}},
         {kLogTable, 0, kLogColumns,
          {time, e.word, int(answer.grade), kindName(answer.kind), std::max<qint64>(0, answer.answerMs), e.state.stability,
           e.state.difficulty, e.due.toString(Qt::ISODate), today.toString(Qt::ISODate)}}},
        step);
    e.rowId = ids.front();
    if (known) {
        m_entries[size_t(m_byKey.value(key(word)))] = e;
    } else {
        m_byKey.insert(key(word), int(m_entries.size()));
        m_entries.push_back(e);
    }
    emit changed();
    return isNew;
}

std::vector<WordMemory::LogRow> WordMemory::log()
{
    std::vector<LogRow> rows;
    db::Connection &c = m_dictionary.connection();
    if (!c.isOpen() || !hasLog())
        return rows;
    db::Statement select(c.handle(), QStringLiteral("SELECT Time, Word, Grade, Kind, AnswerMs, Stability, Difficulty, Due, Day "
                                                    "FROM ReviewLog ORDER BY Time, rowid"));
    while (select.step()) {
        LogRow r;
        r.time = select.columnInt64(0);
        int length = 0;
        const char *word = select.columnText(1, length);
        r.word = word ? QString::fromUtf8(word, length) : QString();
        r.grade = memory::Grade(std::clamp<qint64>(select.columnInt64(2), 0, 5));
        const char *kind = select.columnText(3, length);
        r.kind = kind ? QString::fromUtf8(kind, length) : QString();
        r.answerMs = select.columnInt64(4);
        r.state = stateOf(select, 5, 6);
        r.due = dateOf(select, 7);
        r.day = dateOf(select, 8);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<WordMemory::Entry> WordMemory::replay(const std::vector<LogRow> &log, const memory::Parameters &parameters)
{
    std::vector<Entry> entries;
    QHash<quint64, size_t> byKey;
    for (const LogRow &r : log) {
        const int grade = int(r.grade);
        if (grade < 1 || grade > 4 || !r.day.isValid() || r.word.isEmpty())
            continue;
        const quint64 k = key(r.word);
        auto it = byKey.constFind(k);
        if (it == byKey.constEnd()) {
            it = byKey.insert(k, entries.size());
            entries.push_back(Entry{r.word, 0, {}, {}, {}, 0, 0});
        }
        advance(entries[*it], r.grade, r.day, parameters);
    }
    return entries;
}

std::vector<int> WordMemory::rowsOf(const std::vector<size_t> &entries)
{
    load();
    QStringList words;
    words.reserve(qsizetype(entries.size()));
    for (size_t i : entries)
        words << m_entries[i].word;
    return m_dictionary.words().findEach(QStringLiteral("Word"), words);
}

int WordMemory::dueCount(const QDate &today)
{
    if (m_loaded) {
        if (!m_exists)
            return -1;
        std::vector<size_t> due;
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].due.isValid() && m_entries[i].due <= today)
                due.push_back(i);
        const std::vector<int> rows = rowsOf(due);
        return int(std::count_if(rows.begin(), rows.end(), [](int row) { return row >= 0; }));
    }
    // The first count, as the window opens: the due rows alone, from the index on Due and
    // Word without the rows themselves, checked against the word list; every entry is read
    // later, when a test needs them.
    db::Connection &c = m_dictionary.connection();
    if (!c.isOpen() || !hasTable())
        return -1;
    // Read as the entries are: a due date is valid, and a word counts once. Dates sort
    // as their text, so the index gives every candidate before the next day.
    QStringList due;
    QSet<quint64> seen;
    db::Statement select(c.handle(), QStringLiteral("SELECT Word, Due FROM WordMemory WHERE Due < ?"));
    select.bind(1, today.addDays(1).toString(Qt::ISODate));
    while (select.step()) {
        int length = 0;
        const char *word = select.columnText(0, length);
        const QDate when = dateOf(select, 1);
        if (!word || length == 0 || !when.isValid() || when > today)
            continue;
        const qsizetype before = seen.size();
        seen.insert(key(word, length));
        if (seen.size() > before)
            due << QString::fromUtf8(word, length);
    }
    const std::vector<bool> held = m_dictionary.words().holdsEach(QStringLiteral("Word"), due);
    return int(std::count(held.begin(), held.end(), true));
}

namespace {

// A table of the program's own is there: false when it is not, a DatabaseError saying `missing`
// (with the column for %1) when another program made one of that name with other columns.
bool ownTable(db::Connection &c, const QString &table, const QStringList &columns, const QString &missing)
{
    db::Statement exists(c.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    exists.bind(1, table);
    if (!exists.step())
        return false;
    for (const QString &column : columns)
        if (!c.hasColumn(table, column))
            throw db::DatabaseError(missing.arg(column));
    return true;
}

} // namespace

bool WordMemory::hasTable()
{
    return ownTable(m_dictionary.connection(), kTable, kColumns, Lexmira::tr("its table WordMemory has no column %1"));
}

bool WordMemory::hasLog()
{
    return ownTable(m_dictionary.connection(), kLogTable, kLogColumns, Lexmira::tr("its table ReviewLog has no column %1"));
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
    load();
    // Only the words due within the days are looked for in the list.
    std::vector<size_t> soon;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].due.isValid() && today.daysTo(m_entries[i].due) < days)
            soon.push_back(i);
    const std::vector<int> rows = rowsOf(soon);
    for (size_t k = 0; k < soon.size(); ++k)
        if (rows[k] >= 0)
            ++due[size_t(std::max<qint64>(0, today.daysTo(m_entries[soon[k]].due)))];
    return due;
}

} // namespace store
