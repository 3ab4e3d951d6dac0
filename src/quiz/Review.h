// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DueDraw.h"
#include "store/History.h"
#include "store/WordMemory.h"
#include "memory/Fit.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace store {
class Dictionary;
class ResultsStore;
} // namespace store

// The schedule's side of a test of the words due: what is due and new today, and each answer
// recorded in the word's memory, kept for the step the test's result makes.
class Review {
public:
    Review(store::Dictionary &dictionary, store::ResultsStore &results);

    // Reads the schedule's settings and the memory of the open dictionary, as of today; false
    // with the reason when the memory cannot be read (a table of that name made by something else).
    bool begin(const QDate &today, QString &why);
    bool active() const { return m_active; }
    DueDraw draw(int n, const std::function<int(int)> &random);
    // One answer; the word's memory moves on and the answer is logged. Throws db::DatabaseError.
    void record(const QString &word, const store::WordMemory::Answer &answer);
    // The answers' changes, for the step the stored result makes; none are kept afterwards.
    std::vector<store::TableEdits> takeAnswers();
    // The test is over: answers not stored with a result are a step of their own.
    void finish();

    // The settings (Options): desired retention in percent, new words a day; the model's
    // parameters fitted to the dictionary's answers where they were (the defaults otherwise).
    static memory::Parameters parameters(const QString &dictionary = {});
    // Fits the parameters to the open dictionary's review log, from those it uses now, and
    // keeps them for it when they predict its answers better. Throws db::DatabaseError.
    struct ScheduleFit {
        memory::Fit fit;
        qsizetype answers = 0;
        bool kept = false;
    };
    static ScheduleFit fitSchedule(store::Dictionary &dictionary, store::WordMemory &memory);
    // What a fit found and did, for the learner.
    static QString describe(const ScheduleFit &fit);
    static int newWordsPerDay();
    // New words the open dictionary has brought today.
    int newToday() const;

private:
    void countNewWord();
    store::Dictionary &m_dictionary;
    store::ResultsStore &m_results;
    bool m_active = false;
    QDate m_today;
    memory::Parameters m_parameters;
    std::vector<store::TableEdits> m_answers;
};
