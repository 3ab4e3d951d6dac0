// SPDX-License-Identifier: GPL-3.0-or-later
// Finding rows: locate, and whether the rows hold a word.
#include "DataSet.h"
#include "Collation.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "RowStore.h"
#include "Statement.h"

#include <cstring>

namespace db {

// Tries the quickest lookup that can answer and falls back to reading row after row. moveTo runs
// only on a hit, so a search that finds nothing returns false without it.
bool DataSet::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const int f = checkedField(field);
    const QString key = value.toString();
    const QByteArray keyUtf8 = key.toUtf8();
    const bool partial = options.testFlag(LocateOption::PartialKey);
    const bool caseInsensitive = options.testFlag(LocateOption::CaseInsensitive);
    const QString folded = turkishFold(key);
    const QByteArray foldedUtf8 = folded.toUtf8();

    // A whole-value search does not look at the CaseInsensitive option: findWhole applies the same
    // matching with or without it.
    if (!partial) {
        const int row = findWhole(f, key);
        if (row < 0)
            return false;
        moveTo(row);
        return true;
    }

    if (caseInsensitive) {
        int row = -1;
        // findPrefix answers twice: its result says whether the sort order could settle the
        // question, and row says where. True with a negative row is a definite miss; false goes on
        // to the prefix index.
        if (m_sorted.covers(f) && m_sorted.findPrefix(folded, foldedUtf8, keyUtf8, rowReader(), row)) {
            if (row < 0)
                return false;
            moveTo(row);
            return true;
        }
        if (!foldedUtf8.isEmpty()) {
            // Built at the first such search and used again until the rows are read anew or change
            // places, which clears it.
            if (!m_prefixes.covers(f))
                m_prefixes.build(f, m_rows.size(), rowReader());
            row = m_prefixes.findFirst(folded, foldedUtf8, rowReader());
            if (row < 0)
                return false;
            moveTo(row);
            return true;
        }
        // An empty key matches any value; numbers among them are read below.
    }

    // Case-sensitive prefixes compare bytes: "ev" finds "evde" but not "Ev". The length test comes
    // first so that memcmp never reads past a shorter text.
    const int row = firstRowWhere(f, [&](const char *text, int length) {
        return caseInsensitive
            ? foldedStartsWith(text, length, folded, foldedUtf8)
            : length >= keyUtf8.size() && std::memcmp(text, keyUtf8.constData(), size_t(keyUtf8.size())) == 0;
    });
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

// Returns the lowest matching row, or -1. Nulls are skipped, so even an empty key does not match
// them. With lazy rows, each one not read yet costs a query in rowData.
int DataSet::firstRowWhere(int f, const std::function<bool(const char *text, int length)> &match)
{
    const int n = m_rows.size();
    for (int row = 0; row < n; ++row) {
        const QByteArrayView packed = rowData(row);
        const char *text = nullptr;
        int length = 0;
        // Declared outside the branch because text points into it until match has run.
        QByteArray converted;
        if (!RowStore::textField(packed, f, text, length)) {
            const QVariant v = RowStore::field(packed, f); // numbers match by their text
            if (v.isNull())
                continue;
            converted = v.toString().toUtf8();
            text = converted.constData();
            length = int(converted.size());
        }
        if (match(text, length))
            return row;
    }
    return -1;
}

int DataSet::findWhole(int f, const QString &key)
{
    const QByteArray keyUtf8 = key.toUtf8();
    if (m_sorted.covers(f))
        return m_sorted.findWhole(keyUtf8, rowReader());
    quint64 k;
    // Only the yes or no matters here, not k: a key that turkishKey refuses cannot go through the
    // index and is compared with every row instead.
    if (turkishKey(keyUtf8.constData(), int(keyUtf8.size()), k)) {
        if (!m_index.covers(f))
            m_index.build(f, m_rows.size(), rowReader());
        return m_index.find(keyUtf8, rowReader());
    }
    // A whole value matches under the collation that orders the words.
    return firstRowWhere(f, [&keyUtf8](const char *text, int length) {
        return turkishCompare(text, length, keyUtf8.constData(), int(keyUtf8.size())) == 0;
    });
}

// Does ahead of time the building that locate would otherwise do during the first prefix search.
void DataSet::prepareSearch(const QString &field)
{
    if (!isActive())
        return;
    const int f = fieldIndex(field);
    if (f >= 0 && !m_prefixes.covers(f) && !m_sorted.covers(f))
        m_prefixes.build(f, m_rows.size(), rowReader());
}

bool DataSet::holds(const QString &field, const QString &value)
{
    if (!isActive())
        return false;
    const int f = fieldIndex(field);
    return f >= 0 && findWhole(f, value) >= 0;
}

std::vector<bool> DataSet::holdsEach(const QString &field, const QStringList &values)
{
    const std::vector<int> rows = findEach(field, values);
    std::vector<bool> held(rows.size(), false);
    // Row 0 is a hit too: rows 4, -1, 0 give true, false, true.
    for (size_t i = 0; i < rows.size(); ++i)
        held[i] = rows[i] >= 0;
    return held;
}

std::vector<int> DataSet::findEach(const QString &field, const QStringList &values)
{
    // Starting from -1 makes every value a miss when the dataset is inactive or the field unknown.
    std::vector<int> rows(size_t(values.size()), -1);
    const int f = isActive() ? fieldIndex(field) : -1;
    if (f < 0)
        return rows;
    if (!m_sorted.covers(f)) {
        for (qsizetype i = 0; i < values.size(); ++i)
            rows[size_t(i)] = findWhole(f, values[i]);
        return rows;
    }
    std::vector<QByteArray> keys;
    keys.reserve(size_t(values.size()));
    for (const QString &v : values)
        keys.push_back(v.toUtf8());
    return m_sorted.findWholeEach(keys, rowReader(), [this](int row, bool place) {
        if (place)
            m_rows.prefetchPlace(row);
        else
            m_rows.prefetch(row);
    });
}

// The result is good only until rows are next inserted, removed or sorted; the id outlasts that.
int DataSet::rowOfId(qint64 id) const
{
    return m_rows.indexOfId(id);
}

} // namespace db
