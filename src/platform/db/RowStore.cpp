/*
 * Packs rows into tagged bytes, appends them to blocks and finds them again by row number or
 * identity. The store has two states: with m_unread set, identities are computed from runs and the
 * rows filled since are found through a map; otherwise m_rows holds a pointer for each row. Short
 * of a full reset, a change to the number or order of rows first calls placeEveryRow, which turns
 * the first state into the second; assignIds sets up the first. Bytes go in through keep, behind a
 * small header, and come out through packed, whose view field and textField decode.
 */
#include "RowStore.h"
#include "LargePages.h"

#include <unordered_set>
#include "Statement.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace db {

namespace {

// The first byte of a packed field. A null is that byte alone, a number has eight bytes after it,
// and a text or blob has a varint length and then its bytes. The writers, fieldOffset and the
// decoders must agree on these widths.
enum Tag : char { TagNull = 0, TagInt = 1, TagReal = 2, TagText = 3, TagBlob = 4 };

void appendRaw(QByteArray &out, const void *p, size_t n)
{
    out.append(static_cast<const char *>(p), qsizetype(n));
}

// Numbers in seven-bit groups, low first: a word's length or a row's identity mostly takes
// one to three bytes.
char *putVarint(char *out, quint64 value)
{
    // The high bit says that another byte follows: 300 is written as AC 02. The test comes last so
    // that zero still takes one byte.
    do {
        *out++ = char((value & 0x7F) | (value > 0x7F ? 0x80 : 0));
        value >>= 7;
    } while (value != 0);
    return out;
}

quint64 getVarint(const char *&in)
{
    quint64 value = 0;
    // Ten groups are enough for 64 bits, so the loop ends there even if the high bit is still set.
    // The caller's pointer is left just past the number.
    for (int shift = 0; shift < 64; shift += 7) {
        const unsigned char byte = static_cast<unsigned char>(*in++);
        value |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    return value;
}

// Identities may be negative: zigzag keeps small ones short either way.
quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
// The lowest bit carries the sign: 1, 2 and 3 give back -1, 1 and -2.
qint64 unzigzag(quint64 z) { return qint64(z >> 1) ^ -qint64(z & 1); }

void appendBytes(QByteArray &out, Tag tag, const char *p, int n)
{
    // Room for the tag and the longest varint, ten bytes.
    char header[11];
    header[0] = char(tag);
    out.append(header, putVarint(header + 1, quint64(n)) - header);
    out.append(p, n);
}

// Reads a length written by appendBytes at pos, moving pos past it.
quint32 readLength(const char *d, qsizetype &pos)
{
    const char *at = d + pos;
    const quint32 length = quint32(getVarint(at));
    pos = at - d;
    return length;
}

// Walks to the start of a field's tag; returns -1 past the end.
qsizetype fieldOffset(QByteArrayView packed, int field)
{
    // Fields have no index, so the earlier ones are skipped by their widths: after a null and an
    // integer, field 2 starts at 1 + 9 = 10.
    qsizetype pos = 0;
    const char *d = packed.data();
    const qsizetype end = packed.size();
    for (int f = 0; f < field; ++f) {
        if (pos >= end)
            return -1;
        switch (d[pos]) {
        case TagNull: pos += 1; break;
        case TagInt:
        case TagReal: pos += 9; break;
        default: {
            ++pos;
            pos += qsizetype(readLength(d, pos));
        }
        }
    }
    // Asking for the field just after the last one ends the walk exactly at the end, which also
    // counts as missing.
    return pos < end ? pos : -1;
}

// A statement's current row, column by column: sized first, then written in one go where it
// is kept (a large table's read spent more on growing a buffer than on SQLite).
struct Cells {
    struct Cell {
        int type;
        // Borrowed from the statement, not copied: write has to run while the statement's current
        // row is still valid.
        const char *bytes;
        int length;
        qint64 integer;
        double real;
    };
    std::vector<Cell> cells;

    // Returns exactly the number of bytes that write will produce, since the caller reserves that
    // much and write checks no bounds. A change to one cell's layout has to be made in both.
    size_t read(Statement &st, int first)
    {
        cells.clear();
        size_t size = 0;
        const int columns = st.columnCount();
        for (int c = first; c < columns; ++c) {
            Cell cell{st.columnType(c), nullptr, 0, 0, 0.0};
            switch (cell.type) {
            case SQLITE_NULL: size += 1; break;
            case SQLITE_INTEGER: cell.integer = st.columnInt64(c); size += 9; break;
            case SQLITE_FLOAT: cell.real = st.columnDouble(c); size += 9; break;
            default: {
                cell.bytes = cell.type == SQLITE_TEXT ? st.columnText(c, cell.length) : st.columnBytes(c, cell.length);
                // Written only to measure the length's varint: a text of 200 bytes takes 1 + 2 +
                // 200 = 203.
                char scratch[10];
                size += 1 + size_t(putVarint(scratch, quint64(cell.length)) - scratch) + size_t(cell.length);
            }
            }
            cells.push_back(cell);
        }
        return size;
    }

    void write(char *out) const
    {
        for (const Cell &cell : cells) {
            switch (cell.type) {
            case SQLITE_NULL: *out++ = char(TagNull); break;
            case SQLITE_INTEGER:
                *out++ = char(TagInt);
                std::memcpy(out, &cell.integer, 8);
                out += 8;
                break;
            case SQLITE_FLOAT:
                *out++ = char(TagReal);
                std::memcpy(out, &cell.real, 8);
                out += 8;
                break;
            default:
                *out++ = char(cell.type == SQLITE_TEXT ? TagText : TagBlob);
                out = putVarint(out, quint64(cell.length));
                // memcpy may not be given a null pointer even for zero bytes, so an empty value
                // skips it.
                if (cell.length > 0)
                    std::memcpy(out, cell.bytes, size_t(cell.length));
                out += cell.length;
            }
        }
    }
};

Cells &threadCells()
{
    // Kept between rows so that the vector's memory is reused; one for each thread, so that
    // threads do not share it. The next read on the same thread overwrites the cells.
    thread_local Cells cells;
    return cells;
}

} // namespace

void RowStore::packRow(Statement &st, int first, QByteArray &packed)
{
    Cells &cells = threadCells();
    packed.resize(qsizetype(cells.read(st, first)));
    cells.write(packed.data());
}

void RowStore::appendRow(qint64 id, Statement &st, int first)
{
    placeEveryRow();
    Cells &cells = threadCells();
    const size_t size = cells.read(st, first);
    char *fields = nullptr;
    // keep writes the header and sets fields to the room behind it; the row is complete only after
    // the write below.
    m_rows.push_back(keep(id, size, true, fields));
    cells.write(fields);
}


// ---- RowStore

void RowStore::clear()
{
    *this = RowStore();
}

const char *RowStore::keep(qint64 id, QByteArrayView packed, bool read)
{
    char *fields = nullptr;
    const char *at = keep(id, size_t(packed.size()), read, fields);
    if (packed.size() > 0)
        std::memcpy(fields, packed.data(), size_t(packed.size()));
    return at;
}

const char *RowStore::keep(qint64 id, size_t size, bool read, char *&fields)
{
    // Two varints of at most ten bytes each.
    char header[20];
    char *end = putVarint(header, zigzag(id));
    // The size doubled, plus one once the row is read: an unread row has no fields yet.
    end = putVarint(end, (quint64(size) << 1) | (read ? 1 : 0));
    // For identity 5 with 100 bytes of fields the header holds 10 and 201, three bytes in all.
    const size_t headerSize = size_t(end - header);
    const size_t n = headerSize + size;
    if (n > m_left) {
        // Blocks as large as what is kept so far (within bounds): few blocks for a million
        // rows. From 2 MiB on they are aligned to large pages and asked to be backed by them:
        // a table of 30 MB read into small pages spent a third of its time on their faults.
        // Only the pages written are ever backed, so a block's unused end costs nothing.
        // A row larger than that gets its own.
        constexpr size_t large = size_t(2) << 20;
        // The first block has 64 KiB, as nothing is kept yet. With 5 MiB kept the next is rounded
        // up to 6 MiB, and growth stops at 64 MiB unless a single row needs more. What was left in
        // the previous block is given up.
        size_t blockSize = std::max(n, std::clamp<size_t>(m_kept, 64 * 1024, size_t(64) << 20));
        if (blockSize >= large)
            blockSize = (blockSize + large - 1) / large * large; // the rounding is usable room
        // Not zeroed: every byte is written before it is read.
        char *block = static_cast<char *>(allocateLarge(blockSize));
        m_blocks.emplace_back(block);
        m_free = block;
        m_left = blockSize;
    }
    char *at = m_free;
    std::memcpy(at, header, headerSize);
    fields = at + headerSize;
    m_free += n;
    m_left -= n;
    m_kept += n;
    return at;
}

const char *RowStore::readSince(int row) const
{
    // To be called only while m_unread is set.
    const auto it = m_unread->read.find(row);
    return it == m_unread->read.end() ? nullptr : it->second;
}

qint64 RowStore::id(int row) const
{
    if (m_unread) {
        const auto &runs = m_unread->runs;
        // The run that holds the row is the one before the first run starting after it. With runs
        // 1-3 and 10-12, row 4 falls in the second, whose first row is 3, and gives 10 + 1 = 11.
        // The row must be in range, as nothing here checks it.
        const auto run = std::upper_bound(runs.begin(), runs.end(), row,
                                          [](int r, const Unread::Run &x) { return r < x.firstRow; }) - 1;
        return run->first + (row - run->firstRow);
    }
    const char *p = m_rows[size_t(row)];
    return unzigzag(getVarint(p));
}

QByteArrayView RowStore::packed(int row) const
{
    const char *p = m_unread ? readSince(row) : m_rows[size_t(row)];
    if (!p)
        return {};
    getVarint(p); // the identity
    const quint64 size = getVarint(p);
    // The low bit tells an unread row from one that was read and has no bytes: the first gives a
    // null view, the second an empty one that is not null.
    if (!(size & 1))
        return {};
    return {p, qsizetype(size >> 1)};
}

void RowStore::placeEveryRow()
{
    if (!m_unread)
        return;
    // Taken out of the member first, so that the store already counts as placed; the runs and the
    // map live on until the loops are done.
    const std::unique_ptr<Unread> unread = std::move(m_unread);
    m_rows.reserve(size_t(unread->count));
    for (const Unread::Run &run : unread->runs) {
        // Ends on equality, before the increment: with a run up to the largest qint64, a further
        // step would overflow.
        for (qint64 id = run.first;; ++id) {
            // m_rows starts out empty here, so its size is the number of the row being placed. A
            // row read since keeps its bytes where they are; an unread one gets just a header.
            const auto it = unread->read.find(int(m_rows.size()));
            m_rows.push_back(it != unread->read.end() ? it->second : keep(id, {}, false));
            if (id == run.last)
                break;
        }
    }
}

void RowStore::append(qint64 id, QByteArrayView packed)
{
    placeEveryRow();
    m_rows.push_back(keep(id, packed, true));
}

void RowStore::appendUnread(qint64 id)
{
    placeEveryRow();
    m_rows.push_back(keep(id, {}, false));
}

void RowStore::assignIds(const IdRuns &runs)
{
    clear();
    auto unread = std::make_unique<Unread>();
    unread->runs.reserve(runs.size());
    qint64 count = 0;
    for (const auto &[first, last] : runs) {
        // Runs are usable only if each goes upwards, starts after the one before and leaves the
        // total within int. The length is taken in unsigned numbers because last - first may
        // overflow a qint64.
        if (last < first || (!unread->runs.empty() && unread->runs.back().last >= first)
            || quint64(last) - quint64(first) >= quint64(std::numeric_limits<int>::max() - count)) {
            // Not runs as a table gives them: the rows one by one.
            for (const auto &[a, b] : runs)
                for (qint64 id = a; id <= b; ++id) {
                    // m_unread is still null after clear, so each identity goes straight into
                    // m_rows. A run whose last lies below its first adds no rows.
                    appendUnread(id);
                    if (id == b)
                        break;
                }
            return;
        }
        // The count so far is the run's first row: after 1-3, the run 10-12 starts at row 3.
        unread->runs.push_back({first, last, int(count)});
        count += qint64(last - first) + 1;
    }
    unread->count = int(count);
    // Without rows m_unread stays null, so that id and indexOfId never search an empty list of
    // runs.
    if (count > 0)
        m_unread = std::move(unread);
}

void RowStore::replace(int row, QByteArrayView packed)
{
    // The identity is read from the old place and written again with the new fields, so the row
    // stays the same one to placesOf and indexOfId.
    const char *kept = keep(id(row), packed, true);
    if (!m_unread) {
        m_rows[size_t(row)] = kept;
        return;
    }
    m_unread->read[row] = kept;
    // A table read through: a place per row costs less than the map.
    if (m_unread->read.size() > std::max<size_t>(4096, size_t(m_unread->count) / 16))
        placeEveryRow();
}

void RowStore::remove(int row)
{
    // Runs cannot leave out a row, so each gets its place first. Only the pointer is erased; the
    // bytes stay in their block.
    placeEveryRow();
    m_rows.erase(m_rows.begin() + row);
}

void RowStore::insertAt(const std::vector<int> &places, const std::vector<std::pair<qint64, QByteArray>> &rows)
{
    placeEveryRow();
    // The places count rows as they were before the call, and there must be one for each new row.
    // Rows A B C with X, Y and Z for places 1, 1 and 3 become A X Y B C Z.
    std::vector<const char *> merged;
    merged.reserve(m_rows.size() + rows.size());
    size_t next = 0;
    // Goes one step past the last row, so that a place equal to the row count appends.
    for (size_t row = 0; row <= m_rows.size(); ++row) {
        while (next < rows.size() && size_t(places[next]) == row) {
            merged.push_back(keep(rows[next].first, rows[next].second, true));
            ++next;
        }
        if (row < m_rows.size())
            merged.push_back(m_rows[row]);
    }
    m_rows = std::move(merged);
}

void RowStore::removeAt(const std::vector<int> &rows)
{
    placeEveryRow();
    // Kept rows move down over the removed ones: taking 1 and 3 out of A B C D E leaves A C E. The
    // places must rise strictly, since one that repeats or falls back is never met and holds up
    // those after it.
    size_t to = 0, next = 0;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (next < rows.size() && size_t(rows[next]) == row) {
            ++next;
            continue;
        }
        m_rows[to++] = m_rows[row];
    }
    m_rows.resize(to);
}

std::vector<int> RowStore::placesOf(const std::vector<qint64> &ids) const
{
    std::vector<int> places;
    // A single identity needs no set, and while the runs are in use it is found by binary search.
    if (ids.size() == 1) {
        const int row = indexOfId(ids.front());
        if (row >= 0)
            places.push_back(row);
        return places;
    }
    // The set drops duplicates, so its size is the number of rows to find and the pass can stop at
    // the last one. With no identities it is zero and the loop never starts, so low and high are
    // not read.
    std::unordered_set<qint64> wanted(ids.begin(), ids.end());
    // Most rows lie outside the identities' range (words added together have neighbouring
    // ones), and each row is asked for well ahead: a pass over a million sorted rows is
    // otherwise a million waits for memory.
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    constexpr int kAhead = 16;
    const int n = size();
    for (int row = 0; row < n && places.size() < wanted.size(); ++row) {
        // prefetch needs rows in place, and near the end there is no row so far ahead.
        if (!m_unread && row + kAhead < n)
            prefetch(row + kAhead);
        const qint64 rowId = id(row);
        if (rowId >= *low && rowId <= *high && wanted.count(rowId))
            places.push_back(row);
    }
    return places;
}

int RowStore::indexOfId(qint64 wanted) const
{
    if (m_unread) {
        const auto &runs = m_unread->runs;
        // Finds the first run that ends at or after the identity, which may still start beyond it:
        // with runs 1-3 and 10-12, 5 meets the second run and gives -1, while 11 gives 3 + 1 = 4.
        // This rests on the ascending order that assignIds checks.
        const auto run = std::lower_bound(runs.begin(), runs.end(), wanted,
                                          [](const Unread::Run &x, qint64 id) { return x.last < id; });
        return run != runs.end() && run->first <= wanted ? run->firstRow + int(wanted - run->first) : -1;
    }
    // Rows in place may be in any order after permute or insertAt, so they are searched one by
    // one.
    for (int row = 0; row < size(); ++row)
        if (id(row) == wanted)
            return row;
    return -1;
}

void RowStore::permute(const std::vector<int> &order)
{
    placeEveryRow();
    // The order {2, 0, 1} turns A B C into C A B. The new row count is the length of the order, so
    // a row it does not name is dropped.
    std::vector<const char *> moved(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        moved[i] = m_rows[size_t(order[i])];
    m_rows = std::move(moved);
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
            // All these types share one eight-byte form, so field gives back a qint64 whichever
            // went in, and 1 or 0 for a bool.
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
            // There is no tag for dates: they are kept as ISO text and come back from field as a
            // string.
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

QVariant RowStore::field(QByteArrayView packed, int field)
{
    const qsizetype pos = fieldOffset(packed, field);
    if (pos < 0)
        return QVariant();
    const char *d = packed.data() + pos;
    switch (d[0]) {
    case TagInt: {
        qint64 i;
        // Copied out because a number follows its tag directly and may lie at an unaligned
        // address.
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
        qsizetype at = pos + 1;
        const quint32 length = readLength(packed.data(), at);
        const char *text = packed.data() + at;
        if (d[0] == TagText)
            return QVariant(QString::fromUtf8(text, qsizetype(length)));
        return QVariant(QByteArray(text, qsizetype(length)));
    }
    // A stored null looks the same to the caller as a field past the end: both give an invalid
    // QVariant.
    default: return QVariant();
    }
}

bool RowStore::textField(QByteArrayView packed, int field, const char *&text, int &length)
{
    const qsizetype pos = fieldOffset(packed, field);
    // A null, a number, a blob or a missing field leaves text and length as they were.
    if (pos < 0 || packed.data()[pos] != TagText)
        return false;
    qsizetype at = pos + 1;
    length = int(readLength(packed.data(), at));
    // Points into the packed bytes, with no terminating zero, so it is good only together with
    // length and for as long as those bytes are.
    text = packed.data() + at;
    return true;
}

} // namespace db
