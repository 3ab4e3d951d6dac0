#pragma once

#include <QtGlobal>
#include <utility>
#include <vector>

namespace db {

// Row identities as runs of consecutive ones (first, last), ascending: a table's rowids
// mostly are, so a million of them take a few runs instead of eight megabytes.
using IdRuns = std::vector<std::pair<qint64, qint64>>;

// Adds the next identity; false (and the runs untouched) if it does not come after the last.
inline bool extendRuns(IdRuns &runs, qint64 id)
{
    if (!runs.empty() && runs.back().second >= id)
        return false;
    if (!runs.empty() && quint64(id) - quint64(runs.back().second) == 1)
        runs.back().second = id;
    else
        runs.emplace_back(id, id);
    return true;
}

} // namespace db
