#include "RowStore.h"
#include "Statement.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace db {

namespace {

enum Tag : char { TagNull = 0, TagInt = 1, TagReal = 2, TagText = 3, TagBlob = 4 };

void appendRaw(QByteArray &out, const void *p, size_t n)
{
    out.append(static_cast<const char *>(p), qsizetype(n));
}

void appendBytes(QByteArray &out, Tag tag, const char *p, int n)
{
    out.append(char(tag));
    const quint32 length = quint32(n);
    appendRaw(out, &length, sizeof length);
    out.append(p, n);
}

// Walks to the start of a field's tag; returns -1 past the end.
qsizetype fieldOffset(const QByteArray &packed, int field)
{
    qsizetype pos = 0;
    const char *d = packed.constData();
    for (int f = 0; f < field; ++f) {
        if (pos >= packed.size())
            return -1;
        switch (d[pos]) {
        case TagNull: pos += 1; break;
        case TagInt:
        case TagReal: pos += 9; break;
        default: {
            quint32 length;
            std::memcpy(&length, d + pos + 1, sizeof length);
            pos += 5 + qsizetype(length);
        }
        }
    }
    return pos < packed.size() ? pos : -1;
}

} // namespace

void RowStore::packRow(Statement &st, int first, QByteArray &packed)
{
    packed.clear();
    const int columns = st.columnCount();
    for (int c = first; c < columns; ++c) {
        switch (st.columnType(c)) {
        case SQLITE_NULL: packed.append(char(TagNull)); break;
        case SQLITE_INTEGER: {
            const qint64 i = st.columnInt64(c);
            packed.append(char(TagInt));
            appendRaw(packed, &i, sizeof i);
            break;
        }
        case SQLITE_FLOAT: {
            const double r = st.columnDouble(c);
            packed.append(char(TagReal));
            appendRaw(packed, &r, sizeof r);
            break;
        }
        default: {
            const bool text = st.columnType(c) == SQLITE_TEXT;
            int n = 0;
            const char *p = text ? st.columnText(c, n) : st.columnBytes(c, n);
            appendBytes(packed, text ? TagText : TagBlob, p, n);
        }
        }
    }
}


// ---- RowStore

void RowStore::clear()
{
    m_ids.clear();
    m_rows.clear();
    m_ids.shrink_to_fit();
    m_rows.shrink_to_fit();
}

void RowStore::append(qint64 id, QByteArray packed)
{
    m_ids.push_back(id);
    m_rows.push_back(std::move(packed));
}

void RowStore::assignIds(const std::vector<qint64> &ids)
{
    m_ids = ids;
    m_rows.assign(ids.size(), QByteArray());
}

void RowStore::remove(int row)
{
    m_ids.erase(m_ids.begin() + row);
    m_rows.erase(m_rows.begin() + row);
}

int RowStore::indexOfId(qint64 id) const
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

QByteArray RowStore::pack(const std::vector<QVariant> &values)
{
    QByteArray out;
    for (const QVariant &v : values) {
        if (v.isNull() || !v.isValid()) {
            out.append(char(TagNull));
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool: {
            const qint64 i = v.toLongLong();
            out.append(char(TagInt));
            appendRaw(out, &i, sizeof i);
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double r = v.toDouble();
            out.append(char(TagReal));
            appendRaw(out, &r, sizeof r);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            appendBytes(out, TagBlob, b.constData(), int(b.size()));
            break;
        }
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
            appendBytes(out, TagText, t.constData(), int(t.size()));
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            appendBytes(out, TagText, t.constData(), int(t.size()));
        }
        }
    }
    return out;
}

QVariant RowStore::field(const QByteArray &packed, int field)
{
    const qsizetype pos = fieldOffset(packed, field);
    if (pos < 0)
        return QVariant();
    const char *d = packed.constData() + pos;
    switch (d[0]) {
    case TagInt: {
        qint64 i;
        std::memcpy(&i, d + 1, sizeof i);
        return QVariant(i);
    }
    case TagReal: {
        double r;
        std::memcpy(&r, d + 1, sizeof r);
        return QVariant(r);
    }
    case TagText:
    case TagBlob: {
        quint32 length;
        std::memcpy(&length, d + 1, sizeof length);
        if (d[0] == TagText)
            return QVariant(QString::fromUtf8(d + 5, qsizetype(length)));
        return QVariant(QByteArray(d + 5, qsizetype(length)));
    }
    default: return QVariant();
    }
}

bool RowStore::textField(const QByteArray &packed, int field, const char *&text, int &length)
{
    const qsizetype pos = fieldOffset(packed, field);
    if (pos < 0 || packed.constData()[pos] != TagText)
        return false;
    quint32 n;
    std::memcpy(&n, packed.constData() + pos + 1, sizeof n);
    text = packed.constData() + pos + 5;
    length = int(n);
    return true;
}

} // namespace db
