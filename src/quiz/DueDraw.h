// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/Fsrs.h"

#include <QDate>

#include <functional>
#include <vector>

namespace db { class DataSet; }
namespace store { class WordMemory; }

// The questions of a test of the words due: rows of the word list, in the order they are asked.
struct DueDraw {
    std::vector<int> rows;
    int due = 0;      // of them, words due today or before
    int newWords = 0; // words never reviewed
};

// Chooses n words: the due ones, least likely recalled first; then words never reviewed, up to
// newAllowed, at random; then, while n is not reached, the least likely recalled of the rest,
// and then more new words (never reviewed, they are recalled least of all).
// Words without a short definition are left out: there is nothing to ask of them. random(k)
// gives a number from 0 to k - 1. "Least likely recalled" needs no model's parameters: recall
// falls as the days since the review over the stability grow, whatever the parameters.
DueDraw drawDue(store::WordMemory &memory, db::DataSet &words, int n, int newAllowed, const QDate &today,
                const std::function<int(int)> &random);
