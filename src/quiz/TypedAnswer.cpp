// SPDX-License-Identifier: GPL-3.0-or-later
#include "TypedAnswer.h"

#include "db/Collation.h"

namespace {

// The letters where two texts of one fold differ by one edit, or nothing when they differ by more.
std::vector<qsizetype> oneEdit(const QString &typed, const QString &right)
{
    const qsizetype n = right.size();
    qsizetype i = 0;
    while (i < qMin(n, typed.size()) && typed[i] == right[i])
        ++i;
    if (typed.size() == n) {
        if (QStringView(typed).mid(i + 1) == QStringView(right).mid(i + 1))
            return {i}; // a wrong letter
        if (i + 1 < n && typed[i] == right[i + 1] && typed[i + 1] == right[i]
            && QStringView(typed).mid(i + 2) == QStringView(right).mid(i + 2))
            return {i, i + 1}; // two letters swapped
    } else if (typed.size() == n - 1) {
        if (QStringView(typed).mid(i) == QStringView(right).mid(i + 1))
            return {i}; // a letter missing
    } else if (typed.size() == n + 1) {
        if (QStringView(typed).mid(i + 1) == QStringView(right).mid(i))
            return {qMin(i, n - 1)}; // a letter too many, before this one
    }
    return {};
}

} // namespace

memory::Grade TypedJudgement::grade() const
{
    return match == Match::Exact ? memory::Grade::Good : match == Match::Almost ? memory::Grade::Hard : memory::Grade::Again;
}

TypedJudgement judgeTyped(const QString &typed, const QString &right)
{
    const QString a = typed.trimmed().normalized(QString::NormalizationForm_C);
    const QString b = right.trimmed().normalized(QString::NormalizationForm_C);
    TypedJudgement j;
    if (a.isEmpty() || b.isEmpty())
        return j;
    // Both folds: an English "Internet" typed "internet", a Turkish "IŞIK" typed "ışık".
    const QString folds[2][2] = {{db::turkishFold(a), db::turkishFold(b)}, {a.toCaseFolded(), b.toCaseFolded()}};
    for (const auto &fold : folds)
        if (fold[0] == fold[1]) {
            j.match = TypedJudgement::Match::Exact;
            return j;
        }
    if (b.size() < kAlmostFromLength)
        return j;
    for (const auto &fold : folds) {
        // A fold that changes the length (a dotted capital I as two letters) marks nothing.
        if (fold[1].size() != b.size())
            continue;
        std::vector<qsizetype> marked = oneEdit(fold[0], fold[1]);
        if (!marked.empty()) {
            j.match = TypedJudgement::Match::Almost;
            j.marked = std::move(marked);
            return j;
        }
    }
    return j;
}
