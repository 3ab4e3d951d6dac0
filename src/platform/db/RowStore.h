#pragma once

#include "IdRuns.h"
#include "LargePages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

#include <memory>
#include <unordered_map>
#include <vector>

namespace db {

class Statement;

// Rows kept compact: each row's identity and size, then its fields packed one after another
// (a tag, then a number or a length and the UTF-8 text), all in a few large blocks that never
// move, so that a row costs its text, a pointer and a few bytes.
class RowStore {
public:
    RowStore() = default;
    RowStore(RowStore &&) noexcept = default;
    RowStore &operator=(RowStore &&) noexcept = default;

    void clear();
    int size() const { return m_unread ? m_unread->count : int(m_rows.size()); }
    qint64 id(int row) const;
    void append(qint64 id, QByteArrayView packed);
    // The statement's current row from column `first` on, packed where it is kept.
    void appendRow(qint64 id, Statement &statement, int first);
    // Rows known only by their identities so far (a lazy table's).
    void appendUnread(qint64 id);
    // Replaces every row with unread ones of these identities.
    void assignIds(const IdRuns &runs);
    // A row's new fields. The old ones stay in their block until the rows are cleared:
    // edits are few beside the rows read.
    void replace(int row, QByteArrayView packed);
    void remove(int row);
    // Many rows at once, in one pass over the rest: new rows before the rows at these places
    // (ascending; rows for one place in the order given), and rows at these places (ascending).
    void insertAt(const std::vector<int> &places, const std::vector<std::pair<qint64, QByteArray>> &rows);
    void removeAt(const std::vector<int> &rows);
    // The places of the rows with these identities, ascending; one pass over the rows.
    std::vector<int> placesOf(const std::vector<qint64> &ids) const;
    // The row's packed fields; a null view for a row not read yet. Valid until the row is
    // replaced or removed or the store cleared.
    QByteArrayView packed(int row) const;
    // Asks the processor to fetch where the row is kept, then (once that has arrived) the
    // row's first bytes, for a lookup that reads it soon. Only for rows in place, as rows
    // put in order are. No test inside: GCC 12 drops a prefetch behind one.
    void prefetchPlace(int row) const { __builtin_prefetch(m_rows.data() + row); }
    void prefetch(int row) const
    {
        Q_ASSERT(!m_unread);
        __builtin_prefetch(m_rows[size_t(row)]);
    }
    int indexOfId(qint64 id) const;
    // Puts the rows in a new order: row i becomes the row that was at order[i].
    void permute(const std::vector<int> &order);

    static QByteArray pack(const std::vector<QVariant> &values);
    static QVariant field(QByteArrayView packed, int field);
    // The text of a field without building a QString; false if it is not text.
    static bool textField(QByteArrayView packed, int field, const char *&text, int &length);
    // Packs the columns from `first` on of the statement's current row.
    static void packRow(Statement &statement, int first, QByteArray &packed);

private:
    const char *keep(qint64 id, QByteArrayView packed, bool read);
    // Room for a row of that size: where the row starts; fields, where its fields go.
    const char *keep(qint64 id, size_t size, bool read, char *&fields);
    const char *readSince(int row) const; // a row's place while rows are unread; null if unread
    // Gives every row its own place in m_rows, as the rows are kept once moved.
    void placeEveryRow();

    struct Unread {
        struct Run {
            qint64 first;
            qint64 last;
            int firstRow;
        };
        std::vector<Run> runs;
        int count = 0;
        std::unordered_map<int, const char *> read; // the rows read since
    };
    std::unique_ptr<Unread> m_unread; // while set, m_rows is empty

    std::vector<const char *> m_rows; // into the blocks: the identity, the size, the fields
    std::vector<std::unique_ptr<char, FreeLarge>> m_blocks;
    char *m_free = nullptr;
    size_t m_left = 0;
    size_t m_kept = 0; // bytes in the blocks, for sizing the next one
};

} // namespace db
