#include "WordSearch.h"
#include "Collation.h"
#include "RowStore.h"

#include <QVariant>
#include <algorithm>
#include <cstring>

namespace db {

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
    m_valid = true;
}

void WordIndex::add(int row, const RowReader &read)
{
    const char *text = nullptr;
    int length = 0;
    QByteArray converted;
    const QByteArray &packed = read(row);
    if (!RowStore::textField(packed, m_field, text, length)) {
        const QVariant v = RowStore::field(packed, m_field);
        if (v.isNull())
            return;
        converted = v.toString().toUtf8(); // a number is found by its text
        text = converted.constData();
        length = int(converted.size());
    }
    quint64 k;
    if (turkishKey(text, length, k))
        m_keyed.emplace(k, row);
    else
        m_others.emplace(turkishSortKeyHash(text, length), row);
}

void WordIndex::appended(int row, const RowReader &read)
{
    if (m_valid)
        add(row, read);
}

int WordIndex::find(const QByteArray &key, const RowReader &read) const
{
    auto matches = [&](int row) {
        const char *text = nullptr;
        int length = 0;
        QByteArray converted;
        const QByteArray &packed = read(row);
        if (!RowStore::textField(packed, m_field, text, length)) {
            converted = RowStore::field(packed, m_field).toString().toUtf8();
            text = converted.constData();
            length = int(converted.size());
        }
        return turkishCompare(text, length, key.constData(), int(key.size())) == 0;
    };
    int best = -1;
    auto scan = [&](const std::unordered_multimap<quint64, int> &map, quint64 k) {
        const auto range = map.equal_range(k);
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

quint64 PrefixColumn::signature(const QByteArray &packed) const
{
    const char *text = nullptr;
    int length = 0;
    QByteArray folded;
    if (!RowStore::textField(packed, m_field, text, length))
        return 0;
    bool ascii = true;
    for (int i = 0; i < length && i < 8 && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80 && text[i] != 'I';
    if (ascii) {
        folded = QByteArray(text, std::min(length, 8)).toLower();
    } else {
        folded = turkishFold(QString::fromUtf8(text, length)).toUtf8();
        folded.truncate(8);
    }
    quint64 value = 0;
    std::memcpy(&value, folded.constData(), size_t(folded.size()));
    return value;
}

void PrefixColumn::build(int field, int rowCount, const RowReader &read)
{
    clear();
    m_field = field;
    m_signatures.resize(size_t(rowCount));
    for (int row = 0; row < rowCount; ++row)
        m_signatures[size_t(row)] = signature(read(row));
    m_valid = true;
}

int PrefixColumn::findFirst(const QString &folded, const QByteArray &foldedUtf8, const RowReader &read) const
{
    // Rows whose first folded bytes differ from the key's cannot begin with it.
    quint64 want = 0, mask = 0;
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
        if (RowStore::textField(read(row), m_field, text, length) && foldedStartsWith(text, length, folded, foldedUtf8))
            return row;
    }
    return -1;
}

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

} // namespace db
