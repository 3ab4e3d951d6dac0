#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

namespace db { class Connection; }

// What the dictionary remembers of one word across tests.
struct WordStat {
    int asked = 0;
    int wrong = 0;
    QDateTime lastAsked; // invalid: never asked
};

// The per-word history of tests, in a table of its own in the dictionary file
// (WordStats: Word, Asked, Wrong, LastAsked), created when first written. Words are matched
// as the dictionary compares them, so "Apple" and "apple" share one history. Files without
// the table read as an empty history; Words and Results are never touched.
class WordHistory {
public:
    explicit WordHistory(db::Connection &connection) : m_connection(connection) {}

    static const QString kTable;

    // Reads the table of the open file; an absent table is an empty history.
    void load();
    WordStat stat(const QString &word) const;
    // Stores one answer at once (the table is made the first time).
    void record(const QString &word, bool wrong, const QDateTime &when);
    int size() const { return int(m_stats.size()); }

    // How much a word wants asking now: never asked first, then the longest unasked and the
    // most often missed (a day unasked weighs as much as a third of a wrong answer).
    static double priority(const WordStat &stat, const QDateTime &now);

private:
    struct Entry {
        qint64 rowId = 0;
        WordStat stat;
    };
    static quint64 key(const QString &word);
    db::Connection &m_connection;
    QHash<quint64, Entry> m_stats;
};
