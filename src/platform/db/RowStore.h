#pragma once

#include <QByteArray>
#include <QVariant>

#include <vector>

namespace db {

class Statement;

// Rows kept compact: one UTF-8 buffer per row, fields tagged by type. A dictionary of
// 100,000 words then takes about as much memory as its file.
class RowStore {
public:
    void clear();
    int size() const { return int(m_ids.size()); }
    qint64 id(int row) const { return m_ids[size_t(row)]; }
    void append(qint64 id, QByteArray packed);
    // Rows known only by their identities so far (a lazy table's).
    void assignIds(const std::vector<qint64> &ids);
    void replace(int row, QByteArray packed) { m_rows[size_t(row)] = std::move(packed); }
    void remove(int row);
    const QByteArray &packed(int row) const { return m_rows[size_t(row)]; }
    int indexOfId(qint64 id) const;

    static QByteArray pack(const std::vector<QVariant> &values);
    static QVariant field(const QByteArray &packed, int field);
    // The text of a field without building a QString; false if it is not text.
    static bool textField(const QByteArray &packed, int field, const char *&text, int &length);
    // Packs the columns from `first` on of the statement's current row.
    static void packRow(Statement &statement, int first, QByteArray &packed);

private:
    std::vector<qint64> m_ids;
    std::vector<QByteArray> m_rows;
};

} // namespace db
