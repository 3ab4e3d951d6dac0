/*
 * Finds rows by a whole word or by its beginning, under Turkish comparison, and answers with the
 * lowest matching row number, or -1. Three structures do this: a hash index over a field, a list
 * of eight-byte signatures that is scanned, and a binary search over rows already sorted by the
 * field. None keeps the texts; rows are read through a callback, and a hit by hash or signature is
 * checked against the row itself. Each is built first and then told of later changes to the rows,
 * which it ignores while it is not valid. Rows are known by position, so inserts and removals also
 * renumber what is stored.
 */
#include "WordSearch.h"

#include <iterator>
#include "Collation.h"
#include "RowStore.h"

#include <QVariant>
#include <algorithm>
#include <cstring>

namespace db {

namespace {

// A field's text as lookups see it: a number by its text; false for a null.
bool textOf(QByteArrayView packed, int field, const char *&text, int &length, QByteArray &converted)
{
    if (RowStore::textField(packed, field, text, length))
        return true;
    const QVariant v = RowStore::field(packed, field);
    if (v.isNull())
        return false;
    // The bytes are kept in the caller's buffer because text points into them: converted must live
    // as long as text is used.
    converted = v.toString().toUtf8();
    text = converted.constData();
    length = int(converted.size());
    return true;
}

} // namespace

// ---- WordIndex

void WordIndex::clear()
{
    *this = WordIndex();
}

void WordIndex::build(int field, int rowCount, const RowReader &read)
{
    clear();
    m_field = field;
    m_keyed.reserve(size_t(rowCount));
    for (int row = 0; row < rowCount; ++row)
        add(row, read);
    // Set last, so an index whose build was cut short by an exception is not taken for a complete
    // one.
    m_valid = true;
}

void WordIndex::add(int row, const RowReader &read)
{
    const char *text = nullptr;
    int length = 0;
    QByteArray converted;
    // A null row enters neither map, so no key finds it, not even an empty one.
    if (!textOf(read(row), m_field, text, length, converted))
        return;
    quint64 k;
    // Rows for which turkishKey gives no key go into the second map under a hash of their sort
    // key; find() looks in both.
    if (turkishKey(text, length, k))
        m_keyed.emplace(k, row);
    else
        m_others.emplace(turkishSortKeyHash(text, length), row);
}

// The index holds the row numbers as given, not their places in the list, so find() answers with
// real rows.
void WordIndex::buildRows(int field, const std::vector<int> &rows, const RowReader &read)
{
    clear();
    m_field = field;
    m_keyed.reserve(rows.size());
    for (int row : rows)
        add(row, read);
    m_valid = true;
}

// Nothing already indexed is renumbered, so the row must come after all the others.
void WordIndex::appended(int row, const RowReader &read)
{
    if (m_valid)
        add(row, read);
}

int WordIndex::find(const QByteArray &key, const RowReader &read) const
{
    // Equal hashes do not prove equal words, so each candidate is compared in full.
    auto matches = [&](int row) {
        const char *text = nullptr;
        int length = 0;
        QByteArray converted;
        return textOf(read(row), m_field, text, length, converted)
            && turkishCompare(text, length, key.constData(), int(key.size())) == 0;
    };
    int best = -1;
    auto scan = [&](const std::unordered_multimap<quint64, int> &map, quint64 k) {
        const auto range = map.equal_range(k);
        // A range comes in no set order of rows, so all of it is walked, but a row is read only if
        // it would lower the result. For 12, 40, 7, all equal to the key: 12 is taken, 40 is
        // skipped unread, 7 replaces 12.
        for (auto it = range.first; it != range.second; ++it)
            if ((best < 0 || it->second < best) && matches(it->second))
                best = it->second;
    };
    quint64 k = 0;
    turkishKey(key.constData(), int(key.size()), k);
    scan(m_keyed, k);
    // A text with other characters can still equal the key (a soft hyphen, a decomposed
    // letter): those rows are found by ICU's sort key.
    if (!m_others.empty())
        scan(m_others, turkishSortKeyHash(key.constData(), int(key.size())));
    return best;
}

// ---- PrefixColumn

void PrefixColumn::clear()
{
    *this = PrefixColumn();
}

// The first eight bytes of the folded UTF-8 text, filled up with zeros: "Kalem" gives the five
// bytes of "kalem" and three zeros. A null gives 0.
quint64 PrefixColumn::signature(QByteArrayView packed) const
{
    const char *text = nullptr;
    int length = 0;
    QByteArray folded, converted;
    if (!textOf(packed, m_field, text, length, converted))
        return 0;
    bool ascii = true;
    for (int i = 0; i < length && i < 8 && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80 && text[i] != 'I';
    if (ascii) {
        folded = QByteArray(text, std::min(length, 8)).toLower();
    } else {
        folded = turkishFold(QString::fromUtf8(text, length)).toUtf8();
        // This may cut a letter of several bytes in two. That does no harm, as signatures are only
        // compared byte by byte with a key cut at the same place.
        folded.truncate(8);
    }
    quint64 value = 0;
    // The number depends on the machine's byte order, but it is only tested for equality under a
    // mask made the same way, never for order.
    std::memcpy(&value, folded.constData(), size_t(folded.size()));
    return value;
}

void PrefixColumn::build(int field, int rowCount, const RowReader &read)
{
    clear();
    m_field = field;
    m_signatures.resize(size_t(rowCount));
    // Null rows get an entry too: the place in the list is the row number.
    for (int row = 0; row < rowCount; ++row)
        m_signatures[size_t(row)] = signature(read(row));
    m_valid = true;
}

int PrefixColumn::findFirst(const QString &folded, const QByteArray &foldedUtf8, const RowReader &read) const
{
    // Rows whose first folded bytes differ from the key's cannot begin with it.
    quint64 want = 0, mask = 0;
    // For the key "ka", k is 2 and the mask covers two bytes: "kalem" passes and "kedi" is dropped
    // without reading its row. An empty key gives a zero mask, so every row goes on to the full
    // check.
    const int k = int(std::min<qsizetype>(8, foldedUtf8.size()));
    std::memcpy(&want, foldedUtf8.constData(), size_t(k));
    std::memset(&mask, 0xFF, size_t(k));
    const quint64 *sig = m_signatures.data();
    const int n = int(m_signatures.size());
    for (int row = 0; row < n; ++row) {
        if ((sig[row] & mask) != want)
            continue;
        const char *text = nullptr;
        int length = 0;
        QByteArray converted;
        // The signature covers only eight bytes, so the row's text decides, above all for longer
        // keys.
        if (textOf(read(row), m_field, text, length, converted) && foldedStartsWith(text, length, folded, foldedUtf8))
            return row;
    }
    return -1;
}

// Called once the row is in the store, as it is read at its new number; the signatures after it
// move down by one.
void PrefixColumn::inserted(int row, const RowReader &read)
{
    if (m_valid)
        m_signatures.insert(m_signatures.begin() + row, signature(read(row)));
}

void PrefixColumn::changed(int row, const RowReader &read)
{
    if (m_valid)
        m_signatures[size_t(row)] = signature(read(row));
}

void PrefixColumn::removed(int row)
{
    if (m_valid)
        m_signatures.erase(m_signatures.begin() + row);
}

// ---- SortedSearch

namespace {

bool contains(const std::vector<int> &sorted, int row)
{
    return std::binary_search(sorted.begin(), sorted.end(), row);
}

// Takes a removed row out of an ascending list and moves the rows after it up by one.
void dropRow(std::vector<int> &rows, int row)
{
    // For the list 3, 7, 9 and row 7, the 7 is erased and the 9 becomes 8. If the row is not in
    // the list, the later ones still move.
    auto it = std::lower_bound(rows.begin(), rows.end(), row);
    if (it != rows.end() && *it == row)
        it = rows.erase(it);
    for (; it != rows.end(); ++it)
        --*it;
}

} // namespace

void SortedSearch::clear()
{
    *this = SortedSearch();
}

// The rows must already be in order by this field, and the layout must describe them: rows from
// textBegin up to textEnd hold text and are the ones searched by halving. Rows added later lie
// from m_sortedEnd on.
void SortedSearch::sorted(int field, bool descending, Layout layout, const RowReader &read)
{
    clear();
    m_field = field;
    m_descending = descending;
    m_layout = std::move(layout);
    m_sortedEnd = m_layout.rowCount;
    m_valid = true;
    // Every kGuideStep-th text row goes into the guide with its prefix key, a coarse first stage
    // for the binary search.
    for (int row = m_layout.textBegin; row < m_layout.textEnd; row += kGuideStep) {
        const char *text = nullptr;
        int length = 0;
        RowStore::textField(read(row), m_field, text, length);
        GuideEntry e{0, row, false};
        e.prefix = turkishPrefixKey(text, length, e.exact);
        m_guide.push_back(e);
    }
    // With too many odd rows this clears the object again, so m_valid may be false on return.
    rebuildLoose(read);
}

// A dirty row was edited after the sort: it still stands at its old place, which no longer fits
// its text, so the binary search must not compare it.
bool SortedSearch::isDirty(int row) const
{
    return contains(m_dirty, row);
}

// The first row from `from` on that is not dirty, or `to` if there is none. With 5 and 6 dirty,
// from 5 to 10 gives 7, and from 5 to 7 gives 7, the end itself.
int SortedSearch::nextInPlace(int from, int to) const
{
    auto it = std::lower_bound(m_dirty.begin(), m_dirty.end(), from);
    int row = from;
    while (row < to && it != m_dirty.end() && *it == row) {
        ++it;
        ++row;
    }
    return row < to ? row : to;
}

int SortedSearch::compareRow(int row, const QByteArray &key, const RowReader &read) const
{
    const char *text = nullptr;
    int length = 0;
    RowStore::textField(read(row), m_field, text, length);
    const int c = turkishCompare(text, length, key.constData(), int(key.size()));
    // The sign is turned for a descending order, so that below zero means the row stands before
    // the key in either direction.
    return m_descending ? -c : c;
}

void SortedSearch::guideRange(const QByteArray &key, const RowReader &read, int &lo, int &hi, bool upper) const
{
    // In-place rows before lo sort before the key, those from hi on do not.
    lo = m_layout.textBegin;
    hi = m_layout.textEnd;
    // The guide's prefix keys sit together in memory and mostly decide without reading a
    // row, so only the last few steps touch rows scattered through the blocks.
    bool keyExact = false;
    const quint64 keyPrefix = turkishPrefixKey(key.constData(), int(key.size()), keyExact);
    auto guideBefore = [&](const GuideEntry &e) {
        // Prefix keys decide only when both are exact and differ; otherwise the row is read. Guide
        // rows are never dirty, since dropGuide() takes out an edited one, so their order can be
        // relied on.
        if (keyExact && e.exact && e.prefix != keyPrefix)
            return m_descending ? e.prefix > keyPrefix : e.prefix < keyPrefix;
        const int c = compareRow(e.row, key, read);
        return upper ? c <= 0 : c < 0;
    };
    const auto g = std::partition_point(m_guide.begin(), m_guide.end(), guideBefore);
    // With guide rows 0, 50 and 100, of which the first two sort before the key, lo becomes 51 and
    // hi 100. Row 100 may still be the answer.
    if (g != m_guide.begin())
        lo = std::prev(g)->row + 1;
    if (g != m_guide.end())
        hi = g->row;
}

// The first in-place row not before the key, or textEnd if there is none; with upper, the first
// row after those equal to the key.
int SortedSearch::lowerBound(const QByteArray &key, const RowReader &read, bool upper) const
{
    int lo, hi;
    guideRange(key, read, lo, hi, upper);
    // Edited rows between lo and hi are stepped over.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // Say 5 and 6 are dirty, lo is 4 and hi is 8. The middle, 6, moves on to 7; if 7 is not
        // before the key, hi becomes 7. The next middle, 5, finds only dirty rows up to 7, so hi
        // drops to 5. If row 4 then sorts before the key, lo is 5, and the last line steps on to
        // 7.
        const int probe = nextInPlace(mid, hi);
        if (probe == hi) {
            hi = mid;
            continue;
        }
        const int c = compareRow(probe, key, read);
        if (upper ? c <= 0 : c < 0)
            lo = probe + 1;
        else
            hi = probe;
    }
    return nextInPlace(lo, m_layout.textEnd);
}

// Gives the place after any rows equal to the key, so a new word follows its equals. -1 means
// there are no sorted text rows to place it among.
int SortedSearch::insertionPoint(const QByteArray &key, const RowReader &read) const
{
    if (!m_valid || m_layout.textBegin >= m_layout.textEnd)
        return -1;
    return lowerBound(key, read, true);
}

// Expects bound to come from lowerBound() for the same key. Only that row needs a test among the
// sorted ones, as it is the first that can be equal; the loose rows are then searched apart, and
// the lower of the two hits wins.
int SortedSearch::wholeMatch(int bound, const QByteArray &key, const RowReader &read) const
{
    int best = -1;
    if (bound < m_layout.textEnd && compareRow(bound, key, read) == 0)
        best = bound;
    quint64 k;
    int loose = -1;
    if (turkishKey(key.constData(), int(key.size()), k)) {
        loose = m_loose.find(key, read);
    } else {
        // The small index finds only keys of letters and marks: the few loose rows are
        // compared one by one.
        for (int r : looseRows()) {
            const char *text = nullptr;
            int length = 0;
            QByteArray converted;
            if (textOf(read(r), m_field, text, length, converted)
                && turkishCompare(text, length, key.constData(), int(key.size())) == 0) {
                // looseRows() is ascending, so the first hit is the lowest.
                loose = r;
                break;
            }
        }
    }
    if (loose >= 0 && (best < 0 || loose < best))
        best = loose;
    return best;
}

int SortedSearch::findWhole(const QByteArray &key, const RowReader &read) const
{
    return wholeMatch(lowerBound(key, read), key, read);
}

// The results stand in the order of the keys, with -1 where nothing matches, and are the same as
// findWhole() gives for each key alone.
std::vector<int> SortedSearch::findWholeEach(const std::vector<QByteArray> &keys, const RowReader &read,
                                             const RowPrefetch &prefetch) const
{
    // The binary search of lowerBound, one step of each key in turn: every key asks for its
    // row's place, then for its row, then reads it, so that the waits for memory overlap.
    struct Search {
        size_t key;
        int lo, hi;
        int probe; // the row asked for, or -1
        bool last; // the probe is the bound itself
    };
    constexpr size_t kTogether = 16;
    std::vector<int> found(keys.size(), -1);
    std::vector<Search> searches;
    searches.reserve(kTogether);
    size_t next = 0;
    // Starts the next unused key in a slot, new or just finished.
    auto begin = [&](Search &s) {
        s.key = next++;
        guideRange(keys[s.key], read, s.lo, s.hi);
        s.probe = -1;
        s.last = false;
    };
    while (next < keys.size() && searches.size() < kTogether)
        begin(searches.emplace_back());
    while (!searches.empty()) {
        for (Search &s : searches) {
            if (s.lo < s.hi) {
                const int mid = s.lo + (s.hi - s.lo) / 2;
                s.probe = nextInPlace(mid, s.hi);
                if (s.probe == s.hi) {
                    s.hi = mid;
                    // No in-place row is left from the middle on, so this key has nothing to read
                    // in this round; -1 keeps the later passes off it.
                    s.probe = -1;
                    continue;
                }
            } else {
                // The range is closed and the probe is now the bound. It may be textEnd, which is
                // not a row to fetch; wholeMatch() then looks at the loose rows alone.
                s.probe = nextInPlace(s.lo, m_layout.textEnd);
                s.last = true;
                if (s.probe >= m_layout.textEnd)
                    continue;
            }
            prefetch(s.probe, true);
        }
        // A pass of its own, so that the places of all the rows have been asked for before any of
        // them is used.
        for (const Search &s : searches)
            if (s.probe >= 0 && s.probe < m_layout.textEnd)
                prefetch(s.probe, false);
        for (size_t i = 0; i < searches.size();) {
            Search &s = searches[i];
            if (s.last) {
                found[s.key] = wholeMatch(s.probe, keys[s.key], read); // the bound, found above
                if (next < keys.size()) {
                    begin(s);
                } else {
                    // The last search fills the gap and i stays put, so the moved one still gets
                    // its turn in this round.
                    s = searches.back();
                    searches.pop_back();
                    continue;
                }
            } else if (s.probe >= 0) {
                // An equal row becomes hi, not the answer: the search goes on to the first of
                // several equal rows.
                if (compareRow(s.probe, keys[s.key], read) < 0)
                    s.lo = s.probe + 1;
                else
                    s.hi = s.probe;
            }
            ++i;
        }
    }
    return found;
}

// False means this search cannot answer for such a key or order and found is untouched; true with
// found at -1 means that no row begins with the key.
bool SortedSearch::findPrefix(const QString &folded, const QByteArray &foldedUtf8, const QByteArray &keyUtf8,
                              const RowReader &read, int &found) const
{
    quint64 k;
    if (m_descending || keyUtf8.isEmpty() || !turkishKey(keyUtf8.constData(), int(keyUtf8.size()), k))
        return false;
    auto matches = [&](int row) {
        const char *text = nullptr;
        int length = 0;
        QByteArray converted;
        return textOf(read(row), m_field, text, length, converted) && foldedStartsWith(text, length, folded, foldedUtf8);
    };
    int best = -1;
    // Rows of letters, digits, blanks and marks that begin with the key follow one another
    // from the key's place in the order; other rows may sit between them.
    for (int row = lowerBound(keyUtf8, read); row < m_layout.textEnd; ++row) {
        if (isDirty(row))
            continue;
        if (matches(row)) {
            best = row;
            break;
        }
        // A plain row that does not match ends the run of matches. A row listed in nonPlain may
        // stand within the run, so the walk goes on past it.
        if (!contains(m_layout.nonPlain, row))
            break;
    }
    // Earlier rows can match only if they are of other characters or loose.
    auto firstIn = [&](const std::vector<int> &rows, bool skipDirty) {
        for (int row : rows) {
            // The lists are ascending, so nothing from here on can lower the result. After a
            // sorted hit at row 120, a hit at row 15 in one list makes the later lists stop at 15.
            if (best >= 0 && row >= best)
                break;
            if ((!skipDirty || !isDirty(row)) && matches(row)) {
                best = row;
                break;
            }
        }
    };
    // Dirty rows are skipped here because the pass over m_dirty tests them.
    firstIn(m_layout.nonPlain, true);
    firstIn(m_layout.odd, false);
    firstIn(m_dirty, false);
    for (int row = m_sortedEnd; row < m_layout.rowCount && (best < 0 || row < best); ++row)
        if (matches(row)) {
            best = row;
            break;
        }
    found = best;
    return true;
}

void SortedSearch::dropGuide(int row, bool removed)
{
    // A row edited is out of its place, a row removed is gone; the rows after a removed one
    // move up.
    auto it = std::lower_bound(m_guide.begin(), m_guide.end(), row,
                               [](const GuideEntry &e, int r) { return e.row < r; });
    // Losing an entry only widens the gap between its neighbours; guideRange() stays correct and
    // leaves more steps to the binary search.
    if (it != m_guide.end() && it->row == row)
        it = m_guide.erase(it);
    if (removed)
        for (; it != m_guide.end(); ++it)
            --it->row;
}

void SortedSearch::rebuildLoose(const RowReader &read)
{
    const size_t added = size_t(m_layout.rowCount - m_sortedEnd);
    // Past a point the loose rows would cost more than an index of every row.
    if (m_layout.odd.size() + m_dirty.size() + added > std::max<size_t>(4096, size_t(m_layout.rowCount) / 4)) {
        // The limit is 4096 or a quarter of the rows, whichever is more: 4096 for 10,000 rows,
        // 25,000 for 100,000. Beyond it the object is no longer valid, and later change calls do
        // nothing until sorted() is called again.
        clear();
        return;
    }
    m_loose.buildRows(m_field, looseRows(), read);
}

std::vector<int> SortedSearch::looseRows() const
{
    std::vector<int> rows = m_dirty;
    rows.insert(rows.end(), m_layout.odd.begin(), m_layout.odd.end());
    for (int r = m_sortedEnd; r < m_layout.rowCount; ++r)
        rows.push_back(r);
    // Callers that stop at the first match need ascending order to get the lowest row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// For a row added at the very end: no stored number is shifted. It is merely added to the loose
// index, which is cheaper than the rebuild the other changes need.
void SortedSearch::inserted(int row, const RowReader &read)
{
    if (!m_valid)
        return;
    ++m_layout.rowCount;
    if (m_layout.rowCount - m_sortedEnd > std::max(4096, m_layout.rowCount / 4))
        clear();
    else
        m_loose.appended(row, read);
}

void SortedSearch::changed(int row, const RowReader &read)
{
    if (!m_valid)
        return;
    // Rows outside the sorted text are searched as loose ones already and need no mark. A marked
    // row stays dirty even if its old text comes back.
    if (row < m_sortedEnd && inText(row) && !isDirty(row))
        m_dirty.insert(std::lower_bound(m_dirty.begin(), m_dirty.end(), row), row);
    dropGuide(row, false);
    // The loose index still files the row under its old text, or does not know it yet.
    rebuildLoose(read);
}

namespace {

// Where the row at an old index goes once rows are put at these new indices (ascending), as
// one pass over an ascending list of old indices.
class Shift {
public:
    explicit Shift(const std::vector<int> &inserted) : m_inserted(inserted) {}
    // m_next only moves forward, so old indices must come in ascending order, and each list needs
    // a fresh object. With rows put at 2 and 5, old 1 stays 1, old 2 becomes 3 and old 4 becomes
    // 6.
    int operator()(int old)
    {
        while (m_next < m_inserted.size() && m_inserted[m_next] <= old + int(m_next))
            ++m_next;
        return old + int(m_next);
    }

private:
    const std::vector<int> &m_inserted;
    size_t m_next = 0;
};

} // namespace

// The rows are the new indices, ascending, with nonPlain giving one flag for each. They must
// already stand at their sorted places in the store, since they count as sorted from here on and
// are not marked dirty.
void SortedSearch::insertedInPlace(const std::vector<int> &rows, const std::vector<bool> &nonPlain, const RowReader &read)
{
    if (!m_valid || rows.empty())
        return;
    auto shiftAll = [&rows](std::vector<int> &list) {
        Shift shift(rows);
        for (int &r : list)
            r = shift(r);
    };
    shiftAll(m_dirty);
    shiftAll(m_layout.odd);
    shiftAll(m_layout.nonPlain);
    {
        // The new rows get no guide entries; they fall into the gaps between the old ones.
        Shift shift(rows);
        for (GuideEntry &e : m_guide)
            e.row = shift(e.row);
    }
    const int k = int(rows.size());
    m_layout.textEnd += k; // they are placed among the text rows, before the rows added at the end
    m_layout.rowCount += k;
    m_sortedEnd += k;
    std::vector<int> added;
    for (size_t i = 0; i < rows.size(); ++i)
        if (nonPlain[i])
            added.push_back(rows[i]);
    if (!added.empty()) {
        std::vector<int> merged;
        merged.reserve(m_layout.nonPlain.size() + added.size());
        // Merged rather than appended, because contains() needs the list ascending.
        std::merge(m_layout.nonPlain.begin(), m_layout.nonPlain.end(), added.begin(), added.end(), std::back_inserter(merged));
        m_layout.nonPlain = std::move(merged);
    }
    rebuildLoose(read);
}

// The rows are indices from before the removal, ascending and without repeats, while read must
// already see the store without them.
void SortedSearch::removedMany(const std::vector<int> &rows, const RowReader &read)
{
    if (!m_valid || rows.empty())
        return;
    // Each list loses the removed rows, and the rest move up by the removed rows before them.
    auto compact = [&rows](std::vector<int> &list) {
        size_t next = 0, to = 0;
        for (int r : list) {
            while (next < rows.size() && rows[next] < r)
                ++next;
            if (next < rows.size() && rows[next] == r)
                continue;
            // With rows 2 and 7 removed, the list 3, 7, 9 becomes 2, 7: the 3 moves up by one, the
            // 7 goes, the 9 moves up by two.
            list[to++] = r - int(next);
        }
        list.resize(to);
    };
    compact(m_dirty);
    compact(m_layout.odd);
    compact(m_layout.nonPlain);
    {
        size_t next = 0, to = 0;
        for (GuideEntry e : m_guide) {
            while (next < rows.size() && rows[next] < e.row)
                ++next;
            if (next < rows.size() && rows[next] == e.row)
                continue;
            e.row -= int(next);
            m_guide[to++] = e;
        }
        m_guide.resize(to);
    }
    // Counts the removed rows below a bound. The ends are exclusive: with 2, 7 and 10 removed, an
    // end of 10 has two rows before it and becomes 8.
    auto before = [&rows](int index) { return int(std::lower_bound(rows.begin(), rows.end(), index) - rows.begin()); };
    const int sortedEnd = m_sortedEnd, textBegin = m_layout.textBegin, textEnd = m_layout.textEnd;
    m_layout.textBegin = textBegin - before(textBegin);
    m_layout.textEnd = textEnd - before(textEnd);
    m_sortedEnd = sortedEnd - before(sortedEnd);
    m_layout.rowCount -= int(rows.size());
    rebuildLoose(read);
}

void SortedSearch::removed(int row, const RowReader &read)
{
    if (!m_valid)
        return;
    --m_layout.rowCount;
    // A row before the text moves both of its bounds, a row within it only the end, and a sorted
    // row after it neither. A row added later changes just the row count.
    if (row < m_sortedEnd) {
        --m_sortedEnd;
        if (row < m_layout.textBegin) {
            --m_layout.textBegin;
            --m_layout.textEnd;
        } else if (row < m_layout.textEnd) {
            --m_layout.textEnd;
        }
    }
    dropRow(m_dirty, row);
    dropRow(m_layout.odd, row);
    dropRow(m_layout.nonPlain, row);
    dropGuide(row, true);
    // Comes last, as it reads the rows by their new numbers and needs every list already
    // renumbered.
    rebuildLoose(read);
}

} // namespace db
