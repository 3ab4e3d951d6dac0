// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <list>
#include <memory>
#include <vector>

namespace offline {

// The articles' file of a dictionary: plain (.dict), dictzip (.dict.dz: gzip whose header lists
// independently packed chunks, so an article is read by unpacking only its chunks), or a plain
// gzip without that list (unpacked once, up to kMaxUnpacked). Every offset is checked against the
// file; nothing here trusts the file.
class DictData {
public:
    static constexpr qint64 kMaxUnpacked = 256ll << 20;
    static constexpr qint64 kMaxArticle = 1 << 20;

    // False with the reason when the file cannot be read as articles.
    bool open(const QString &path, QString &error);
    // The bytes at [offset, offset + size) of the unpacked text; false with the reason.
    bool read(quint64 offset, quint64 size, QByteArray &out, QString &error);
    qint64 unpackedSize() const { return m_unpackedSize; }
    // The bytes held in memory for reading: unpacked chunks and a plain gzip's access points.
    qint64 memoryUse() const;

private:
    bool readHeader(QString &error);
    bool chunk(int index, const QByteArray *&out, QString &error);
    bool indexGzip(qint64 start, QString &error);
    bool readGzip(quint64 offset, quint64 size, QByteArray &out, QString &error);

    QFile m_file;
    enum class Kind { Plain, Chunked, Gzip } m_kind = Kind::Plain;
    qint64 m_unpackedSize = 0;
    // Chunked: the packed offset of each chunk in the file (one more than chunks, the end last).
    std::vector<qint64> m_chunkStart;
    int m_chunkLength = 0;
    // A few unpacked chunks, the last used first: neighbouring lookups share them.
    std::list<std::pair<int, QByteArray>> m_recent;
    // Gzip without chunks: places in the stream to start unpacking from, one every mebibyte of
    // text, each with the 32 KiB before it that the next bytes may refer to. A lookup unpacks at
    // most a mebibyte; a text of 256 MiB costs 8 MiB of memory, not 256.
    struct Point {
        qint64 in = 0;  // the first whole byte of packed input after the point
        qint64 out = 0; // the text's offset at the point
        int bits = 0;   // bits of the byte before `in` that belong to the point
        QByteArray window;
    };
    std::vector<Point> m_points;
};

// Unpacks gzip or zlib data in memory, refusing more than `limit` bytes of output.
bool gunzip(const QByteArray &packed, qint64 limit, QByteArray &out, QString &error);

} // namespace offline
