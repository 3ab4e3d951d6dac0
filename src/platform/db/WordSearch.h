#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

namespace db {

// Reads the packed row at an index (a lazy table fetches it when first read).
using RowReader = std::function<const QByteArray &(int row)>;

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
    quint64 signature(const QByteArray &packed) const;

    bool m_valid = false;
    int m_field = -1;
    std::vector<quint64> m_signatures;
};

} // namespace db
