// SPDX-License-Identifier: GPL-3.0-or-later
#include "DueDraw.h"
#include "TestState.h"

#include "db/DataSet.h"
#include "store/WordMemory.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

DueDraw drawDue(store::WordMemory &memory, db::DataSet &words, int n, int newAllowed, const QDate &today,
                const std::function<int(int)> &random)
{
    DueDraw draw;
    const int wordField = words.fieldIndex(QStringLiteral("Word"));
    const int shortField = words.fieldIndex(QStringLiteral("DefForTest"));
    if (!words.isActive() || wordField < 0 || shortField < 0 || n <= 0)
        return draw;
    std::unordered_set<int> taken;
    auto askable = [&](int row) { return row >= 0 && !taken.count(row) && hasShortDefinition(words.valueAt(row, shortField)); };
    struct Known {
        size_t entry;
        double forgetting; // days since the review over stability: the higher, the less recalled
    };
    // Due words and the rest apart, each put in order only as far as the draw reaches: most
    // of a large memory is never looked at.
    std::vector<Known> due, rest;
    const std::vector<store::WordMemory::Entry> &entries = memory.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const store::WordMemory::Entry &e = entries[i];
        if (e.state.isNew())
            continue;
        const double forgetting = e.lastReview.isValid() ? double(std::max<qint64>(0, e.lastReview.daysTo(today))) / e.state.stability
                                                         : std::numeric_limits<double>::infinity();
        (e.due.isValid() && e.due <= today ? due : rest).push_back({i, forgetting});
    }
    auto take = [&](int row) {
        taken.insert(row);
        draw.rows.push_back(row);
    };
    auto takeKnown = [&](std::vector<Known> &known, int *counter) {
        auto before = [](const Known &a, const Known &b) {
            return a.forgetting != b.forgetting ? a.forgetting > b.forgetting : a.entry < b.entry;
        };
        // The first batch is put in order alone (most draws need no more); past it, the rest is
        // sorted once, not again for every batch: a memory of a million words no longer held
        // would otherwise be sorted a million over 76 times. Batches grow as they go.
        const size_t firstBatch = size_t(2 * n + 16);
        size_t next = 0, batchSize = firstBatch;
        while (int(draw.rows.size()) < n && next < known.size()) {
            const size_t end = std::min(known.size(), next + batchSize);
            if (next == 0)
                std::partial_sort(known.begin(), known.begin() + qsizetype(end), known.end(), before);
            else if (next == firstBatch) // the second batch: all that is left, once
                std::sort(known.begin() + qsizetype(next), known.end(), before);
            batchSize *= 2;
            std::vector<size_t> batch;
            for (; next < end; ++next)
                batch.push_back(known[next].entry);
            const std::vector<int> rows = memory.rowsOf(batch);
            for (size_t k = 0; k < rows.size() && int(draw.rows.size()) < n; ++k)
                if (askable(rows[k])) {
                    take(rows[k]);
                    if (counter)
                        ++*counter;
                }
        }
    };
    takeKnown(due, &draw.due);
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
    takeKnown(rest, nullptr);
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
