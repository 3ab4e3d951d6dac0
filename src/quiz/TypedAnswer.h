// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memory/Fsrs.h"

#include <QString>

#include <vector>

// A word typed from memory against the word asked. Letter case is folded as the dictionary
// compares words (Turkish: I is the capital of ı, İ that of i) and as English writes them (I of
// i), blanks at the ends are ignored; one wrong, missing, extra or swapped letter in a word of
// five letters or more is "almost".
struct TypedJudgement {
    enum class Match { Exact, Almost, Wrong };
    Match match = Match::Wrong;
    // Where the right spelling (blanks at its ends left out) differs from the typed one:
    // the letters to mark, in order.
    std::vector<qsizetype> marked;
    // The grade the answer earns: exact Good, almost Hard, anything else Again.
    memory::Grade grade() const;
};

inline constexpr qsizetype kAlmostFromLength = 5;

TypedJudgement judgeTyped(const QString &typed, const QString &right);
