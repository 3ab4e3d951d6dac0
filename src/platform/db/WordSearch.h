#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

namespace db {

// Reads the packed row at an index (a lazy table fetches it when first read).
using RowReader = std::function<QByteArrayView(int row)>;
// Asks for a row ahead of reading it: where it is kept first (place), then the row itself.
using RowPrefetch = std::function<void(int row, bool place)>;

// Whole-word lookup in one field under the Turkish comparison, so that finding a word (for
// every word a harvest stores) is a lookup, not a pass over every row. Words, compounds and
// phrases are hashed by their weights (turkishKey); any other text by ICU's sort key.
class WordIndex {
public:
    bool covers(int field) const { return m_valid && m_field == field; }
    void build(int field, int rowCount, const RowReader &read);
    void clear();
    // The first row whose value equals the key, or -1. The key must be one turkishKey takes.
    int find(const QByteArray &key, const RowReader &read) const;
    // A row added after every indexed row: earlier matches still come first.
    void appended(int row, const RowReader &read);
    // An index of some rows only, given in ascending order.
    void buildRows(int field, const std::vector<int> &rows, const RowReader &read);

private:
    void add(int row, const RowReader &read);

    bool m_valid = false;
    int m_field = -1;
    std::unordered_multimap<quint64, int> m_keyed;
    std::unordered_multimap<quint64, int> m_others;
};

// The first eight bytes of each row's folded text in one field, side by side: a prefix
// search reads them in order instead of chasing every row through memory.
class PrefixColumn {
public:
    bool covers(int field) const { return m_valid && m_field == field; }
    void build(int field, int rowCount, const RowReader &read);
    void clear();
    // The first row whose folded text begins with the folded key (not empty), or -1.
    int findFirst(const QString &folded, const QByteArray &foldedUtf8, const RowReader &read) const;
    // Keep up with the rows when built; nothing to do otherwise.
    void inserted(int row, const RowReader &read);
    void changed(int row, const RowReader &read);
    void removed(int row);

private:
    quint64 signature(QByteArrayView packed) const;

    bool m_valid = false;
    int m_field = -1;
    std::vector<quint64> m_signatures;
};

// Lookup in rows kept in the Turkish order of one field, as the word list is: a binary search
// over the rows still in their sorted places, so that neither a whole word nor a prefix needs
// a pass over every row or an index the size of the list. The rest ("loose" rows: added or
// edited since the sort, and numbers or blobs, which sort apart from texts but are found by
// their text) are few and looked at one by one or through a small index.
class SortedSearch {
public:
    // What a sort found: the rows [textBegin, textEnd) hold text; odd rows are the numbers and
    // blobs; nonPlain the text rows that hold more than letters, digits, blanks and - ' . ,
    // (where the order does not keep a prefix's rows together). Both ascending.
    struct Layout {
        int rowCount = 0;
        int textBegin = 0, textEnd = 0;
        std::vector<int> odd, nonPlain;
    };
    bool covers(int field) const { return m_valid && m_field == field; }
    bool isValid() const { return m_valid; }
    int field() const { return m_field; }
    bool descending() const { return m_descending; }
    void clear();
    void sorted(int field, bool descending, Layout layout, const RowReader &read);
    // Where a row of this text goes in the order: before the first row in place that sorts
    // after it (after its equals, as a stable sort puts a later row); -1 when the rows hold no
    // text to place it among.
    int insertionPoint(const QByteArray &key, const RowReader &read) const;
    // Text rows put in their places (their new indices, ascending; whether each holds more than
    // letters, digits, blanks and marks): the rows after them move down.
    void insertedInPlace(const std::vector<int> &rows, const std::vector<bool> &nonPlain, const RowReader &read);
    // Rows taken out at once (their indices, ascending): the rows after them move up.
    void removedMany(const std::vector<int> &rows, const RowReader &read);
    // The first row whose value equals the key under the comparison, or -1.
    int findWhole(const QByteArray &key, const RowReader &read) const;
    // The same for many keys at once, as findWhole would answer each: their searches take
    // turns, so that one waits for its row to arrive from memory while the others work.
    std::vector<int> findWholeEach(const std::vector<QByteArray> &keys, const RowReader &read,
                                   const RowPrefetch &prefetch) const;
    // The first row whose folded text begins with the folded key; false when this search
    // cannot tell (a key of other characters, or rows sorted descending).
    bool findPrefix(const QString &folded, const QByteArray &foldedUtf8, const QByteArray &keyUtf8,
                    const RowReader &read, int &row) const;
    void inserted(int row, const RowReader &read); // at the end
    void changed(int row, const RowReader &read);
    void removed(int row, const RowReader &read);

private:
    bool inText(int row) const { return row >= m_layout.textBegin && row < m_layout.textEnd; }
    bool isDirty(int row) const;
    // The first row in [from, to) still in its sorted place, or `to`.
    int nextInPlace(int from, int to) const;
    // The first in-place text row that does not sort before the key (after it, when upper).
    int lowerBound(const QByteArray &key, const RowReader &read, bool upper = false) const;
    // The in-place rows [lo, hi) the guide leaves for a key.
    void guideRange(const QByteArray &key, const RowReader &read, int &lo, int &hi, bool upper = false) const;
    // Compares a row's value with the key under the order of the rows (<0: row first).
    int compareRow(int row, const QByteArray &key, const RowReader &read) const;
    // The lower bound's row if it equals the key, else -1, merged with the loose rows' match.
    int wholeMatch(int bound, const QByteArray &key, const RowReader &read) const;
    void rebuildLoose(const RowReader &read);
    std::vector<int> looseRows() const; // the odd, edited and added rows, ascending
    void dropGuide(int row, bool removed);

    // Every so many text rows in place, with its prefix key: a lookup narrows the search on
    // these before it reads any row.
    struct GuideEntry {
        quint64 prefix;
        int row;
        bool exact;
    };
    static constexpr int kGuideStep = 32;
    std::vector<GuideEntry> m_guide;

    bool m_valid = false;
    int m_field = -1;
    bool m_descending = false;
    Layout m_layout;
    int m_sortedEnd = 0;        // rows from here on were added after the sort
    std::vector<int> m_dirty;   // text rows edited since the sort, ascending
    WordIndex m_loose;          // over the odd, dirty and added rows
};

} // namespace db
