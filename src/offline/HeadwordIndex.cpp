// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline/HeadwordIndex.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace offline {

namespace {

// magic, stamp length, stamp (padded to 8), count, blob size, records, blob
const QByteArray kMagic("LXHWIX01");
// The record's fields lie at bytes 0, 4, 6, 8, 12 and 16. writeImage(), adopt(), keyAt() and
// find() use these positions as plain numbers, so a change of layout has to reach all four, and
// kMagic too, or old caches would be read by the new layout.
constexpr int kRecord = 24; // key offset u32, key length u16, headword length u16, headword offset u32, size u32, offset u64

// Rounds up to a multiple of 8: 50 becomes 56, and 56 stays 56. The writer and adopt() both use
// it, which is how they agree on where the count begins.
qint64 padded(qint64 n) { return (n + 7) & ~qint64(7); }

} // namespace

void HeadwordEntries::reserve(size_t entries, qsizetype bytes)
{
    m_records.reserve(entries);
    m_text.reserve(bytes);
}

// Bytes beyond 65,535 are cut off, since a record holds the length in 16 bits. When the text is
// full, nothing is changed, neither the text nor the two results.
bool HeadwordEntries::append(QByteArrayView bytes, quint32 &at, quint16 &length)
{
    const QByteArrayView kept = bytes.first(qMin<qsizetype>(bytes.size(), 0xffff));
    if (quint64(m_text.size()) + quint64(kept.size()) > 0xffffffffu)
        return false;
    at = quint32(m_text.size());
    length = quint16(kept.size());
    m_text.append(kept);
    return true;
}

bool HeadwordEntries::add(QByteArrayView key, QByteArrayView headword, quint64 offset, quint32 size)
{
    // Leaves at most 0xffffffff records, so that the count fits its 32 bits and the quint32 loop
    // in open() can reach its end.
    if (m_records.size() >= 0xffffffffu)
        return false;
    Record r;
    if (!append(key, r.keyAt, r.keyLength) || !append(headword, r.headAt, r.headLength))
        return false;
    r.offset = offset;
    r.size = size;
    m_records.push_back(r);
    return true;
}

// The record is copied and only its key replaced: after "colour" and "Colour" (12 bytes of text),
// the key "color" goes to offset 12 with length 5, and the headword, offset and size stay those of
// the first entry.
bool HeadwordEntries::addKey(size_t of, QByteArrayView key)
{
    if (of >= m_records.size() || m_records.size() >= 0xffffffffu)
        return false;
    Record r = m_records[of];
    if (!append(key, r.keyAt, r.keyLength))
        return false;
    m_records.push_back(r);
    return true;
}

// One line for each file, in the order given: path, size, time in milliseconds. The stamp is
// compared byte for byte, so the same files in another order count as a change.
QByteArray HeadwordIndex::stampOf(const QStringList &paths)
{
    QByteArray stamp;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        stamp += QFile::encodeName(info.absoluteFilePath()) + ' ' + QByteArray::number(info.size()) + ' '
                 + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\n';
    }
    return stamp;
}

bool HeadwordIndex::open(const QString &cachePath, const QByteArray &stamp, const Builder &build, QString &error)
{
    m_builtNow = false;
    // Kept for find(), which may have to build again. It passes m_stamp itself as `stamp`, which
    // this assignment leaves as it was.
    m_stamp = stamp;
    m_build = build;
    m_file.setFileName(cachePath);
    if (load(stamp))
        return true;
    HeadwordEntries entries;
    if (!build(entries, error))
        return false;
    // The order sorted, not the records: four bytes an entry, where sorting the records would
    // want as much again as they take. Equal keys keep the dictionary's order.
    std::vector<quint32> order(entries.size());
    for (quint32 i = 0; i < order.size(); ++i)
        order[i] = i;
    // The comparison is by bytes, as in the binary search of find(); another order here would make
    // that search miss keys. Keys "go", "be", "go" give the order 1, 0, 2.
    std::sort(order.begin(), order.end(), [&entries](quint32 a, quint32 b) {
        const int c = entries.keyOf(entries.m_records[a]).compare(entries.keyOf(entries.m_records[b]));
        return c < 0 || (c == 0 && a < b);
    });
    m_builtNow = true;
    QDir().mkpath(QFileInfo(cachePath).absolutePath());
    // Written under another name and renamed over the old one, without a sync to the disk: a
    // cache lost or cut short in a crash is rebuilt (its sizes no longer add up), and a sync
    // cost a hundred times the writing here.
    const QString part = cachePath + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    // The process id in the name keeps two running programs out of each other's file. Whichever
    // renames last leaves its image under the cache's name.
    QFile out(part);
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate)
                         && writeImage(stamp, entries, order, [&out](const char *data, qsizetype size) {
                                return out.write(data, size) == size;
                            });
    // Closed before the rename, so that what QFile still buffers has been written when the file is
    // mapped or read back.
    out.close();
    if (written) {
        // The entries go before the cache is mapped: its check reads every record.
        entries = HeadwordEntries();
        order = std::vector<quint32>();
        // rename() replaces an existing file in one step, where QFile::rename() refuses to when
        // the target exists.
        const bool renamed = ::rename(QFile::encodeName(part).constData(), QFile::encodeName(cachePath).constData()) == 0;
        if (renamed && load(stamp))
            return true; // mapped: the pages are the system's to drop
        // The entries are gone by now, so the image is read back from whichever name holds it: the
        // cache when only the mapping failed, the part file when the rename did.
        QFile again(renamed ? cachePath : part);
        m_memory = again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray();
        QFile::remove(part);
        if (!adopt(reinterpret_cast<const uchar *>(m_memory.constData()), m_memory.size(), stamp)) {
            error = QStringLiteral("its index cannot be kept in %1.").arg(QDir::toNativeSeparators(cachePath));
            return false;
        }
        return true;
    }
    QFile::remove(part);
    m_memory.clear();
    // The image's exact size, so that the appends below need not move it: a stamp of 50 bytes, 2
    // entries and 20 bytes of text take 12 + 56 + 16 + 48 + 20 = 152.
    m_memory.reserve(12 + padded(stamp.size()) + 16 + qsizetype(order.size()) * kRecord + entries.m_text.size());
    writeImage(stamp, entries, order, [this](const char *data, qsizetype size) {
        m_memory.append(data, size);
        return true;
    });
    // Only after the last append: adopt() keeps pointers into m_memory, which a growing buffer
    // would leave behind.
    adopt(reinterpret_cast<const uchar *>(m_memory.constData()), m_memory.size(), stamp);
    return true;
}

// The old mapping goes first. On success m_file stays open, as mappingIntact() needs its
// descriptor; on failure m_mappedSize stays 0.
bool HeadwordIndex::load(const QByteArray &stamp)
{
    m_mappedSize = 0;
    if (m_file.isOpen())
        m_file.close(); // unmaps
    const QFileInfo info(m_file.fileName());
    if (!info.isFile() || !m_file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = m_file.size();
    const uchar *data = m_file.map(0, size);
    if (!data || !adopt(data, size, stamp)) {
        m_file.close();
        return false;
    }
    m_mappedSize = size;
    return true;
}

// Asks the open descriptor and not the path: a new cache renamed over this one by another process
// leaves the mapped file whole. With nothing mapped there is nothing to lose, hence true.
bool HeadwordIndex::mappingIntact() const
{
    struct stat now {};
    return m_mappedSize == 0 || (::fstat(m_file.handle(), &now) == 0 && now.st_size >= m_mappedSize);
}

// The fields are cleared first and set only after the last check, so a refused image leaves an
// empty index. The bytes are not copied: the caller's mapping or m_memory must outlive their use.
bool HeadwordIndex::adopt(const uchar *data, qint64 size, const QByteArray &stamp)
{
    m_records = m_blob = nullptr;
    m_count = 0;
    m_blobSize = 0;
    if (size < 12 || QByteArray::fromRawData(reinterpret_cast<const char *>(data), 8) != kMagic)
        return false;
    const quint32 stampLength = qFromLittleEndian<quint32>(data + 8);
    const qint64 afterStamp = 12 + padded(stampLength);
    // The length is checked before the stamp is compared, or a damaged length would have the
    // comparison read past the end.
    if (afterStamp + 16 > size
        || QByteArray::fromRawData(reinterpret_cast<const char *>(data + 12), stampLength) != stamp)
        return false;
    const quint32 count = qFromLittleEndian<quint32>(data + afterStamp);
    const quint64 blobSize = qFromLittleEndian<quint64>(data + afterStamp + 8);
    const qint64 records = afterStamp + 16;
    // The first test keeps the subtraction in the second from wrapping below zero. The blob must
    // then fill the rest exactly: of 152 bytes with the records at 84, 68 are left, 48 for two
    // records and 20 for the blob.
    if (quint64(size - records) < quint64(count) * kRecord || quint64(size - records) - quint64(count) * kRecord != blobSize)
        return false;
    // Every record must point into the blob: one that does not (a damaged cache) would hide
    // its articles for good, where a rebuild brings them back.
    const uchar *recordData = data + records;
    for (quint32 i = 0; i < count; ++i) {
        const uchar *r = recordData + qint64(i) * kRecord;
        if (quint64(qFromLittleEndian<quint32>(r)) + qFromLittleEndian<quint16>(r + 4) > blobSize
            || quint64(qFromLittleEndian<quint32>(r + 8)) + qFromLittleEndian<quint16>(r + 6) > blobSize)
            return false;
    }
    m_records = recordData;
    m_blob = m_records + qint64(count) * kRecord;
    m_blobSize = blobSize;
    m_count = count;
    return true;
}

bool HeadwordIndex::writeImage(const QByteArray &stamp, const HeadwordEntries &entries, const std::vector<quint32> &order,
                               const std::function<bool(const char *, qsizetype)> &sink)
{
    QByteArray head = kMagic;
    uchar word[8];
    qToLittleEndian<quint32>(quint32(stamp.size()), word);
    head.append(reinterpret_cast<const char *>(word), 4);
    head += stamp;
    head.append(QByteArray(padded(stamp.size()) - stamp.size(), '\0'));
    qToLittleEndian<quint32>(quint32(order.size()), word);
    // Four zero bytes after the count, because adopt() looks for the blob's size 8 bytes past it.
    qToLittleEndian<quint32>(0, word + 4);
    head.append(reinterpret_cast<const char *>(word), 8);
    qToLittleEndian<quint64>(quint64(entries.m_text.size()), word);
    head.append(reinterpret_cast<const char *>(word), 8);
    if (!sink(head.constData(), head.size()))
        return false;
    // The records in pieces of 4,096, so that the image is never whole in memory beside the entries.
    constexpr size_t kPiece = 4096;
    // Left uninitialized because the loop fills every byte it sends: 10,000 records go out as
    // 4,096, 4,096 and 1,808.
    QByteArray piece(qsizetype(kPiece) * kRecord, Qt::Uninitialized);
    for (size_t from = 0; from < order.size(); from += kPiece) {
        const size_t to = qMin(order.size(), from + kPiece);
        auto *r = reinterpret_cast<uchar *>(piece.data());
        for (size_t i = from; i < to; ++i, r += kRecord) {
            const HeadwordEntries::Record &e = entries.m_records[order[i]];
            qToLittleEndian<quint32>(e.keyAt, r);
            qToLittleEndian<quint16>(e.keyLength, r + 4);
            qToLittleEndian<quint16>(e.headLength, r + 6);
            qToLittleEndian<quint32>(e.headAt, r + 8);
            qToLittleEndian<quint32>(e.size, r + 12);
            qToLittleEndian<quint64>(e.offset, r + 16);
        }
        if (!sink(piece.constData(), qsizetype(to - from) * kRecord))
            return false;
    }
    return sink(entries.m_text.constData(), entries.m_text.size());
}

// Points into the image without a copy, so the result is good only while the image is; find() just
// compares it. `i` must be below m_count.
QByteArray HeadwordIndex::keyAt(quint32 i) const
{
    const uchar *r = m_records + qint64(i) * kRecord;
    const quint32 at = qFromLittleEndian<quint32>(r);
    const quint16 length = qFromLittleEndian<quint16>(r + 4);
    if (quint64(at) + length > m_blobSize)
        return {};
    return QByteArray::fromRawData(reinterpret_cast<const char *>(m_blob + at), length);
}

std::vector<HeadwordIndex::Hit> HeadwordIndex::find(const QByteArray &key, int max)
{
    std::vector<Hit> hits;
    if (!mappingIntact()) {
        QString error;
        // Built again from the dictionary (or, that failing, nothing found) before any page is touched.
        const QString path = m_file.fileName();
        const Builder build = m_build;
        m_file.close();
        m_mappedSize = 0;
        m_records = m_blob = nullptr;
        m_count = 0;
        if (!build || !open(path, m_stamp, build, error))
            return hits;
    }
    // Finds the first key not less than `key`. With be, go, go, run and the key "go", high falls
    // from 4 to 2 to 1, then low rises to 1, and the loop below takes entries 1 and 2.
    quint32 low = 0, high = m_count;
    while (low < high) {
        const quint32 mid = low + (high - low) / 2;
        if (keyAt(mid) < key)
            low = mid + 1;
        else
            high = mid;
    }
    for (quint32 i = low; i < m_count && int(hits.size()) < max && keyAt(i) == key; ++i) {
        const uchar *r = m_records + qint64(i) * kRecord;
        const quint16 headLength = qFromLittleEndian<quint16>(r + 6);
        const quint32 headAt = qFromLittleEndian<quint32>(r + 8);
        if (quint64(headAt) + headLength > m_blobSize)
            break;
        // The headword is copied, so that a hit stays good after the cache is closed or built
        // again.
        hits.push_back({QByteArray(reinterpret_cast<const char *>(m_blob + headAt), headLength),
                        qFromLittleEndian<quint64>(r + 16), qFromLittleEndian<quint32>(r + 12)});
    }
    return hits;
}

} // namespace offline
