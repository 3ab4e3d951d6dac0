// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WordHistory.h"
#include "WordMemory.h"
#include "db/DataSet.h"

#include <QDate>
#include <QObject>

namespace store {

class Dictionary;

// The stored test results of the open dictionary and the history of asked words, beside the
// dictionary: the test stores through it, the Results window lists its table (whose edits go
// through the dictionary's writer, as every change does).
class ResultsStore : public QObject {
    Q_OBJECT
public:
    explicit ResultsStore(Dictionary &dictionary, QObject *parent = nullptr);
    ~ResultsStore() override;

    static const QString kTable;

    // The table Results in its natural order (the Results window's grid shows it).
    db::Table &results() { return m_results; }
    // One stored test: a row of Results, one step of the history with the answers' changes
    // (the schedule's) made before it. Throws db::DatabaseError.
    void storeResult(int totalQuestion, int right, const QDate &date, const QString &testName,
                     std::vector<TableEdits> answers = {});

    // What the schedule knows of each word.
    WordMemory &memory() { return m_memory; }

    // The asked words' history; kept apart from the undo history (it is the test's own record).
    WordHistory &history() { return m_history; }

signals:
    // A result was stored, changed or undone: whoever lists them reads them anew.
    void resultsChanged();

private:
    Dictionary &m_dictionary;
    db::Table m_results;
    WordHistory m_history;
    WordMemory m_memory;
};

} // namespace store
