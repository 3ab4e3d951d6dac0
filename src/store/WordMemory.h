// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "History.h"
#include "memory/Fsrs.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include <vector>

namespace store {

class Dictionary;

// What the schedule knows of each word, in a table of the dictionary's own (WordMemory: Word,
// Stability, Difficulty, Due, LastReview, Reps, Lapses; dates as ISO text), made with the first
// answer recorded while the schedule is on. Words are matched as the dictionary compares them;
// a word deleted from Words leaves its row unused, and a word added again takes it up again.
// A dictionary used the classic way never gets the table.
class WordMemory : public QObject {
    Q_OBJECT
public:
    explicit WordMemory(Dictionary &dictionary, QObject *parent = nullptr);

    static const QString kTable;

    struct Entry {
        QString word;
        qint64 rowId = 0;
        memory::State state;
        QDate due, lastReview;
        int reps = 0, lapses = 0;
    };

    // Reads the table of the open dictionary (when not read since it changed). Throws
    // db::DatabaseError for a table of that name with other columns, which is left as it is.
    void load();
    // The dictionary has memory: the table is there and readable.
    bool exists();
    const Entry *find(const QString &word);
    const std::vector<Entry> &entries();

    // Records one answer as a review, as of `today`: the word's memory moves on (or begins).
    // The row is written at once; its change joins `step`, which the test makes one step of
    // the history with its result. True when the word was new.
    bool record(const QString &word, bool right, const QDate &today, const memory::Parameters &parameters,
                std::vector<TableEdits> &step);

    // Where the words of the given entries (indexes into entries()) are in the word list; -1
    // for a word the dictionary no longer holds, whose memory is left unused.
    std::vector<int> rowsOf(const std::vector<size_t> &entries);
    // The words due today or before that the dictionary holds, -1 when it has no memory;
    // without reading every entry when they are not read yet (the count shown as the window
    // opens). Throws db::DatabaseError for a table of that name with other columns.
    int dueCount(const QDate &today);
    // The chance of recalling the entry's word today.
    static double retrievability(const Entry &e, const QDate &today, const memory::Parameters &parameters);
    // How many words the dictionary holds fall due on each of the days from today on
    // (overdue ones today).
    std::vector<int> forecast(const QDate &today, int days);

signals:
    // The table changed (an answer, an undo, another dictionary): those who show it read it again.
    void changed();

private:
    static quint64 key(const QString &word);
    static quint64 key(const char *utf8, int length);
    // The table is there (with other columns: throws).
    bool hasTable();
    Dictionary &m_dictionary;
    bool m_loaded = false;
    bool m_exists = false;
    std::vector<Entry> m_entries;
    QHash<quint64, int> m_byKey;
};

} // namespace store
