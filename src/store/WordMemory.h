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
    // Every answer, one row each, never updated (ReviewLog: Time as UTC milliseconds, Word,
    // Grade 1 to 4, Kind, AnswerMs, Stability, Difficulty and Due after it, Day the schedule
    // counted it on), made with the memory table: what fitting the model and merging need.
    static const QString kLogTable;
    static const QString kLogSchema; // the statement that makes it

    enum class Kind { Choice, ReverseChoice, Typed };
    static QString kindName(Kind kind);
    // One answer as the test gives it.
    struct Answer {
        memory::Grade grade = memory::Grade::Good;
        Kind kind = Kind::Choice;
        qint64 answerMs = 0; // from the question shown to the answer
        qint64 time = 0;     // UTC milliseconds since 1970; 0: now
    };
    struct LogRow {
        qint64 time = 0;
        QString word;
        memory::Grade grade = memory::Grade::Good;
        QString kind;
        qint64 answerMs = 0;
        memory::State state;
        QDate due, day;
    };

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
    bool record(const QString &word, const Answer &answer, const QDate &today, const memory::Parameters &parameters,
                std::vector<TableEdits> &step);
    // A multiple-choice answer: right is Good, wrong is Again.
    bool record(const QString &word, bool right, const QDate &today, const memory::Parameters &parameters,
                std::vector<TableEdits> &step)
    {
        return record(word, Answer{right ? memory::Grade::Good : memory::Grade::Again, Kind::Choice, 0, 0}, today,
                      parameters, step);
    }

    // The review log in the order the answers were given; empty without one. Throws
    // db::DatabaseError for a table of that name with other columns, which is left as it is.
    std::vector<LogRow> log();
    // The memory the log alone gives: each word's answers replayed in order, on the days they
    // were counted on. Rows with a grade out of range or no day are passed over.
    static std::vector<Entry> replay(const std::vector<LogRow> &log, const memory::Parameters &parameters);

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

    // The key words are matched by, as the dictionary compares them.
    static quint64 key(const QString &word);
    static quint64 key(const char *utf8, int length);

signals:
    // The table changed (an answer, an undo, another dictionary): those who show it read it again.
    void changed();

private:
    // One answer's effect on a word's memory: the one rule an answer and the log's replay follow.
    static void advance(Entry &e, memory::Grade grade, const QDate &day, const memory::Parameters &parameters);
    // The table is there (with other columns: throws).
    bool hasTable();
    // The same for the review log.
    bool hasLog();
    bool m_logMade = false;
    Dictionary &m_dictionary;
    bool m_loaded = false;
    bool m_exists = false;
    std::vector<Entry> m_entries;
    QHash<quint64, int> m_byKey;
};

} // namespace store
