// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline/DictData.h"

#include <QFileInfo>

#include <algorithm>

#include <zlib.h>

namespace offline {

namespace {

// Serves byte ranges of a dictionary's unpacked text while keeping little of that text in memory.
// open() settles how the file is read: as it stands, by separately packed chunks, or by access
// points into one long gzip stream, which readHeader() and indexGzip() prepare. read() checks a
// range and then takes the matching path, through chunk() and its small cache or through
// readGzip(). The paths share one file handle and its position, so each seeks before it reads, and
// a successful open() must come before read(). gunzip() stands apart and works on data already in
// memory.
constexpr int kRecentChunks = 8;
constexpr qint64 kMaxPacked = 1ll << 30;
constexpr int kWindow = 32768;        // deflate's farthest reference back
// A smaller span means less text unpacked and thrown away per lookup, but more points, each
// holding a 32 KiB window. Points can fall only on block ends, so the real distance is somewhat
// more than this.
constexpr qint64 kSpan = 1 << 20;     // text between two access points
constexpr qint64 kInputPiece = 1 << 16;

// A z_stream that always ends.
struct Inflater {
    z_stream z{};
    bool started = false;
    // zlib reads the allocator and input fields during initialisation, so z has to be zeroed
    // first. `started` records whether there is a state for the destructor to free.
    explicit Inflater(int windowBits) { started = inflateInit2(&z, windowBits) == Z_OK; }
    ~Inflater()
    {
        if (started)
            inflateEnd(&z);
    }
    // A copy would share zlib's internal state, and both destructors would then free it.
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;
};

// Built byte by byte, so neither the host's byte order nor alignment matters: 0x34 0x12 gives
// 0x1234. The caller must have checked that two bytes are there.
quint16 le16(const uchar *p) { return quint16(p[0] | (p[1] << 8)); }

} // namespace

bool gunzip(const QByteArray &packed, qint64 limit, QByteArray &out, QString &error)
{
    z_stream z{};
    // 32 + 15: a gzip or a zlib header, detected from the data.
    if (inflateInit2(&z, 32 + 15) != Z_OK) {
        error = QStringLiteral("zlib could not be started.");
        return false;
    }
    out.clear();
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    z.avail_in = uInt(packed.size());
    char buffer[1 << 16];
    int status = Z_OK;
    // Z_OK means progress, not completion, so the loop goes on until another status comes. Input
    // that stops early ends it with Z_BUF_ERROR, once nothing more can be consumed or produced.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        const qint64 made = qint64(sizeof buffer) - z.avail_out;
        // Tested before the append, so `out` stays within the limit and a small input that expands
        // enormously is stopped within one buffer.
        if (out.size() + made > limit) {
            inflateEnd(&z);
            error = QStringLiteral("unpacks to more than %1 MiB.").arg(limit >> 20);
            return false;
        }
        out.append(buffer, made);
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break; // the data ends before the stream does
    }
    inflateEnd(&z);
    // For gzip and zlib data, Z_STREAM_END also means that the checksum in the trailer matched.
    // After a failure `out` may still hold the part unpacked so far.
    if (status != Z_STREAM_END) {
        error = QStringLiteral("is damaged or cut short (zlib: %1).").arg(QString::fromLatin1(z.msg ? z.msg : "no end"));
        return false;
    }
    return true;
}

bool DictData::open(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        error = QStringLiteral("%1 is missing or not a regular file.").arg(path);
        return false;
    }
    if (info.size() > kMaxPacked) {
        error = QStringLiteral("%1 is larger than %2 MiB.").arg(path).arg(kMaxPacked >> 20);
        return false;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2").arg(path, m_file.errorString());
        return false;
    }
    // These values hold for a plain file; for a .dz name, readHeader() or indexGzip() replaces
    // both. The name alone decides, so gzip data without that ending is served as it stands.
    m_unpackedSize = m_file.size();
    m_kind = Kind::Plain;
    if (!path.endsWith(QLatin1String(".dz")))
        return true;
    if (!readHeader(error)) {
        // The reasons from readHeader() lack a subject ("is not a gzip file."), and the path in
        // front completes the sentence.
        error = QStringLiteral("%1 %2").arg(path, error);
        return false;
    }
    return true;
}

// The gzip header (RFC 1952) with dictzip's "RA" field: version, chunk length, chunk count, and
// the packed size of each chunk.
bool DictData::readHeader(QString &error)
{
    // Room for the fixed header, the largest possible extra field, and 2 KiB more for the name and
    // comment. A name or comment that runs past these bytes is reported as a header cut short.
    const QByteArray head = m_file.read(qMin<qint64>(m_file.size(), 10 + 2 + 65535 + 2 * 1024));
    const auto *p = reinterpret_cast<const uchar *>(head.constData());
    const qint64 n = head.size();
    if (n < 10 || p[0] != 0x1f || p[1] != 0x8b || p[2] != 8) {
        error = QStringLiteral("is not a gzip file.");
        return false;
    }
    const uchar flags = p[3];
    qint64 at = 10;
    std::vector<quint16> sizes;
    if (flags & 4) { // FEXTRA
        if (at + 2 > n) {
            error = QStringLiteral("is cut short in its header.");
            return false;
        }
        const qint64 extraEnd = at + 2 + le16(p + at);
        at += 2;
        if (extraEnd > n) {
            error = QStringLiteral("is cut short in its header.");
            return false;
        }
        // The extra field is a row of subfields: two identifying bytes, a two-byte length, then
        // the data. Unknown ones are stepped over. One that overruns the field ends the search,
        // and if no sizes were found the file is handled as a plain gzip.
        while (at + 4 <= extraEnd) {
            const quint16 length = le16(p + at + 2);
            const qint64 data = at + 4;
            if (data + length > extraEnd)
                break;
            if (p[at] == 'R' && p[at + 1] == 'A' && length >= 6 && le16(p + data) == 1) {
                m_chunkLength = le16(p + data + 2);
                const int count = le16(p + data + 4);
                // Three chunks need 6 + 2 * 3 = 12 bytes, so a subfield of 10 is refused before
                // the sizes are read. A chunk length of zero must not pass, because read() divides
                // by it.
                if (6 + 2 * qint64(count) > length || m_chunkLength == 0) {
                    error = QStringLiteral("has a damaged chunk list.");
                    return false;
                }
                for (int i = 0; i < count; ++i)
                    sizes.push_back(le16(p + data + 6 + 2 * i));
            }
            at = data + length;
        }
        at = extraEnd;
    }
    for (const uchar flag : {uchar(8), uchar(16)}) { // FNAME, FCOMMENT: zero-terminated
        if (!(flags & flag))
            continue;
        while (at < n && p[at] != 0)
            ++at;
        if (at >= n) {
            error = QStringLiteral("is cut short in its header.");
            return false;
        }
        ++at;
    }
    if (flags & 2)
        at += 2; // FHCRC
    // Indexing starts at byte 0 rather than at `at`, because zlib parses the gzip header itself
    // there.
    if (sizes.empty())
        return indexGzip(0, error); // a plain gzip
    m_chunkStart.reserve(sizes.size() + 1);
    // Running sums turn sizes into file offsets: data at 40 with sizes 100 and 50 gives 40, 140,
    // 190. The extra last entry lets chunk() get any chunk's length by subtracting neighbours.
    qint64 start = at;
    for (const quint16 size : sizes) {
        m_chunkStart.push_back(start);
        start += size;
    }
    m_chunkStart.push_back(start);
    if (start > m_file.size()) {
        error = QStringLiteral("is cut short: its chunks need %1 bytes, the file has %2.").arg(start).arg(m_file.size());
        return false;
    }
    m_kind = Kind::Chunked;
    // Being an upper bound, this lets a range just past the real end through the first check in
    // read(), which therefore also compares with the size each chunk really unpacked to.
    m_unpackedSize = qint64(sizes.size()) * m_chunkLength; // at most; the last chunk may be shorter
    return true;
}

// Capacity is counted, not size, since a shortened last chunk keeps its full buffer. The chunk
// offsets and list overhead are left out.
qint64 DictData::memoryUse() const
{
    qint64 bytes = 0;
    for (const auto &[index, data] : m_recent)
        bytes += data.capacity();
    for (const Point &p : m_points)
        bytes += qint64(sizeof(Point)) + p.window.capacity();
    return bytes;
}

// One pass over the whole stream, keeping an access point at the start of a deflate block every
// mebibyte or so (as zlib's zran example does): nothing of the text is kept.
bool DictData::indexGzip(qint64 start, QString &error)
{
    m_points.clear();
    Inflater inflater(32 + 15); // the gzip header read and checked by zlib
    if (!inflater.started || !m_file.seek(start)) {
        error = QStringLiteral("cannot be unpacked.");
        return false;
    }
    z_stream &z = inflater.z;
    QByteArray input(kInputPiece, Qt::Uninitialized);
    QByteArray window(kWindow, Qt::Uninitialized);
    qint64 totalIn = start, totalOut = 0, last = 0;
    int status = Z_OK;
    do {
        const qint64 got = m_file.read(input.data(), input.size());
        if (got <= 0) {
            error = QStringLiteral("is damaged or cut short (zlib: %1).").arg(QString::fromLatin1(z.msg ? z.msg : "no end"));
            return false;
        }
        z.next_in = reinterpret_cast<Bytef *>(input.data());
        z.avail_in = uInt(got);
        do {
            // avail_out starts at zero, so the first pass sets the buffer up. Later it is rewound
            // only when full, so the last 32 KiB of text stay in it across input pieces.
            if (z.avail_out == 0) {
                z.next_out = reinterpret_cast<Bytef *>(window.data());
                z.avail_out = kWindow;
            }
            // Adding what is available before the call and subtracting what is left after it
            // counts the bytes used: 1000 before and 300 after adds 700.
            totalIn += z.avail_in;
            totalOut += z.avail_out;
            // Z_BLOCK makes inflate return at block boundaries, which a normal flush mode would
            // run past without notice.
            status = inflate(&z, Z_BLOCK);
            totalIn -= z.avail_in;
            totalOut -= z.avail_out;
            if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR) {
                error = QStringLiteral("is damaged or cut short (zlib: %1).").arg(QString::fromLatin1(z.msg ? z.msg : "bad data"));
                return false;
            }
            if (totalOut > kMaxUnpacked) {
                error = QStringLiteral("unpacks to more than %1 MiB.").arg(kMaxUnpacked >> 20);
                return false;
            }
            if (status == Z_STREAM_END)
                break;
            // At the end of a block that is not the last: a place to start from.
            if ((z.data_type & 128) && !(z.data_type & 64) && (totalOut == 0 || totalOut - last > kSpan)) {
                // In data_type, 128 marks a block boundary and 64 the last block; the low three
                // bits count the unused bits of the last input byte. Taking a point while totalOut
                // is 0 gives the earliest offsets one to start from.
                Point point;
                point.in = totalIn;
                point.out = totalOut;
                point.bits = z.data_type & 7;
                // The window is a ring: its oldest bytes lie after the write position.
                const int left = int(z.avail_out);
                // With left = 10000 the write position is 22768: the 10000 bytes from there on are
                // the oldest and go first, then the 22768 before it. Out of order, back references
                // would copy the wrong text.
                point.window = window.mid(kWindow - left) + window.left(kWindow - left);
                m_points.push_back(std::move(point));
                last = totalOut;
            }
        } while (z.avail_in != 0);
    } while (status != Z_STREAM_END);
    if (m_points.empty()) { // an empty text
        m_points.push_back({totalIn, 0, 0, QByteArray(kWindow, '\0')});
    }
    m_kind = Kind::Gzip;
    m_unpackedSize = totalOut;
    return true;
}

// With points at 0, 1100000 and 2200000, offset 1500000 starts from the second: 400000 bytes are
// unpacked into `discard`, then `size` bytes into `out`. read() has already checked the range and
// limited the size.
bool DictData::readGzip(quint64 offset, quint64 size, QByteArray &out, QString &error)
{
    // The last point at or before the article.
    auto it = std::upper_bound(m_points.begin(), m_points.end(), qint64(offset),
                               [](qint64 at, const Point &p) { return at < p.out; });
    if (it == m_points.begin()) {
        error = QStringLiteral("cannot be read at %1.").arg(offset);
        return false;
    }
    const Point &point = *std::prev(it);
    Inflater inflater(-15); // raw deflate from the point on
    z_stream &z = inflater.z;
    if (!inflater.started || !m_file.seek(point.in - (point.bits ? 1 : 0))) {
        error = QStringLiteral("cannot be read at %1.").arg(offset);
        return false;
    }
    if (point.bits) {
        char byte = 0;
        if (!m_file.getChar(&byte)) {
            error = QStringLiteral("is cut short.");
            return false;
        }
        // Deflate uses a byte's low bits first, so the unread ones are at the top: with bits = 3,
        // binary 10110110 is shifted right by 5 and 101 is fed in.
        inflatePrime(&z, point.bits, uchar(byte) >> (8 - point.bits));
    }
    // The blocks after the point may copy from text before it, which this fresh inflater has not
    // seen; without the window such references would fail.
    inflateSetDictionary(&z, reinterpret_cast<const Bytef *>(point.window.constData()), uInt(point.window.size()));
    out = QByteArray(qsizetype(size), Qt::Uninitialized);
    QByteArray input(kInputPiece, Qt::Uninitialized), discard(kWindow, Qt::Uninitialized);
    qint64 skip = qint64(offset) - point.out; // at most a span
    while (true) {
        // Each round fills one target, `discard` while there is text to skip and then `out`.
        // Unused input stays in z between rounds, so the file is read on without another seek.
        const bool skipping = skip > 0;
        if (skipping) {
            z.next_out = reinterpret_cast<Bytef *>(discard.data());
            z.avail_out = uInt(qMin<qint64>(skip, kWindow));
        } else {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(size);
        }
        const uInt wanted = z.avail_out;
        int status = Z_OK;
        while (z.avail_out != 0 && status != Z_STREAM_END) {
            if (z.avail_in == 0) {
                const qint64 got = m_file.read(input.data(), input.size());
                if (got <= 0)
                    break;
                z.next_in = reinterpret_cast<Bytef *>(input.data());
                z.avail_in = uInt(got);
            }
            status = inflate(&z, Z_NO_FLUSH);
            if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR)
                break;
        }
        // The end of the file, the end of the stream and damaged data all show up here as an
        // unfilled target. `out` is cleared because part of it was never written.
        if (z.avail_out != 0) {
            error = QStringLiteral("names an article at %1 beyond its text.").arg(offset);
            out.clear();
            return false;
        }
        if (!skipping)
            return true;
        skip -= wanted;
    }
}

// The pointer handed back refers to an entry of m_recent and lasts until that entry is dropped, so
// read() copies from it before asking for the next chunk. The index must be below the number of
// chunks, which the range check in read() ensures.
bool DictData::chunk(int index, const QByteArray *&out, QString &error)
{
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it)
        if (it->first == index) {
            // Splicing moves the entry to the front without copying its data, which leaves the
            // least recently used chunk at the back to be dropped first.
            m_recent.splice(m_recent.begin(), m_recent, it);
            out = &m_recent.front().second;
            return true;
        }
    const qint64 from = m_chunkStart[size_t(index)], length = m_chunkStart[size_t(index) + 1] - from;
    if (!m_file.seek(from)) {
        error = QStringLiteral("cannot be read at %1.").arg(from);
        return false;
    }
    QByteArray packed = m_file.read(length);
    if (packed.size() != length) {
        error = QStringLiteral("is cut short in chunk %1.").arg(index);
        return false;
    }
    QByteArray unpacked(m_chunkLength, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) { // raw deflate: each chunk ends on a full flush
        error = QStringLiteral("zlib could not be started.");
        return false;
    }
    z.next_in = reinterpret_cast<Bytef *>(packed.data());
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef *>(unpacked.data());
    z.avail_out = uInt(unpacked.size());
    const int status = inflate(&z, Z_SYNC_FLUSH);
    const qint64 made = unpacked.size() - qint64(z.avail_out);
    inflateEnd(&z);
    // Z_OK is the usual result, as a chunk normally stops without ending the whole stream;
    // Z_STREAM_END comes where the final block is reached.
    if (status != Z_OK && status != Z_STREAM_END && !(status == Z_BUF_ERROR && made > 0)) {
        error = QStringLiteral("has a damaged chunk %1.").arg(index);
        return false;
    }
    unpacked.truncate(made);
    m_recent.emplace_front(index, std::move(unpacked));
    if (int(m_recent.size()) > kRecentChunks)
        m_recent.pop_back();
    out = &m_recent.front().second;
    return true;
}

bool DictData::read(quint64 offset, quint64 size, QByteArray &out, QString &error)
{
    out.clear();
    if (size > quint64(kMaxArticle)) {
        error = QStringLiteral("names an article of %1 bytes, more than %2 allowed.").arg(size).arg(kMaxArticle);
        return false;
    }
    // Written as a subtraction because offset + size could wrap around. With 110 bytes of text,
    // offset 100 and size 20 fail, as 20 is more than the 10 left.
    if (offset > quint64(m_unpackedSize) || size > quint64(m_unpackedSize) - offset) {
        error = QStringLiteral("names an article at %1 (+%2) beyond its %3 bytes.").arg(offset).arg(size).arg(m_unpackedSize);
        return false;
    }
    switch (m_kind) {
    case Kind::Gzip:
        return size == 0 || readGzip(offset, size, out, error);
    case Kind::Plain:
        if (!m_file.seek(qint64(offset)) || (out = m_file.read(qint64(size))).size() != qint64(size)) {
            error = QStringLiteral("cannot be read at %1.").arg(offset);
            return false;
        }
        return true;
    case Kind::Chunked:
        break;
    }
    quint64 at = offset;
    const quint64 end = offset + size;
    while (at < end) {
        // With chunks of 1000, offset 1900 and size 300 take 100 bytes from position 900 of chunk
        // 1, then 200 from the start of chunk 2.
        const int index = int(at / quint64(m_chunkLength));
        const QByteArray *data = nullptr;
        if (!chunk(index, data, error))
            return false;
        const quint64 within = at - quint64(index) * quint64(m_chunkLength);
        // Besides catching a range past the real end, this keeps the subtraction below from
        // wrapping and makes sure each pass advances `at`.
        if (within >= quint64(data->size())) {
            error = QStringLiteral("names an article at %1 beyond its text.").arg(offset);
            return false;
        }
        const quint64 take = qMin<quint64>(end - at, quint64(data->size()) - within);
        out.append(data->constData() + within, qsizetype(take));
        at += take;
    }
    return true;
}

} // namespace offline
