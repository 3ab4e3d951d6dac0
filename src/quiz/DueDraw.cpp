// SPDX-License-Identifier: GPL-3.0-or-later
#include "DueDraw.h"

#include "db/DataSet.h"
#include "store/WordMemory.h"

#include <algorithm>
#include <unordered_set>

DueDraw drawDue(store::WordMemory &memory, db::DataSet &words, int n, int newAllowed, const QDate &today,
                const memory::Parameters &parameters, const std::function<int(int)> &random)
{
    DueDraw draw;
    const int wordField = words.fieldIndex(QStringLiteral("Word"));
    const int shortField = words.fieldIndex(QStringLiteral("DefForTest"));
    if (!words.isActive() || wordField < 0 || shortField < 0 || n <= 0)
        return draw;
    std::unordered_set<int> taken;
    auto askable = [&](int row) { return row >= 0 && !taken.count(row) && !words.valueAt(row, shortField).isNull(); };
    struct Known {
        int row;
        double recall;
        bool due;
    };
    std::vector<Known> known;
    const std::vector<store::WordMemory::Entry> &entries = memory.entries();
    const std::vector<int> &rows = memory.rowsInList();
    for (size_t i = 0; i < entries.size(); ++i)
        if (rows[i] >= 0 && !entries[i].state.isNew())
            known.push_back({rows[i], store::WordMemory::retrievability(entries[i], today, parameters),
                             entries[i].due.isValid() && entries[i].due <= today});
    // Least likely recalled first; equal ones in the list's order.
    std::sort(known.begin(), known.end(), [](const Known &a, const Known &b) {
        return a.recall != b.recall ? a.recall < b.recall : a.row < b.row;
    });
    auto take = [&](int row) {
        taken.insert(row);
        draw.rows.push_back(row);
    };
    for (const Known &k : known)
        if (int(draw.rows.size()) < n && k.due && askable(k.row)) {
            take(k.row);
            ++draw.due;
        }
    // New words at random: most of a large dictionary is new, so a few draws find them.
    const int count = words.recordCount();
    auto takeNew = [&](int limit) {
        for (int tries = 0; draw.newWords < limit && int(draw.rows.size()) < n && tries < 50 * n && count > 0; ++tries) {
            const int row = random(count);
            if (askable(row) && !memory.find(words.valueAt(row, wordField).toString())) {
                take(row);
                ++draw.newWords;
            }
        }
    };
    takeNew(newAllowed);
    for (const Known &k : known)
        if (int(draw.rows.size()) < n && askable(k.row))
            take(k.row);
    // Still short: more new words, recalled least of all, rather than no test at all; then
    // any word left, in the list's order, when random draws kept missing the few new ones.
    takeNew(n);
    for (int row = 0; row < count && int(draw.rows.size()) < n; ++row)
        if (askable(row)) {
            draw.newWords += memory.find(words.valueAt(row, wordField).toString()) ? 0 : 1;
            take(row);
        }
    return draw;
}
