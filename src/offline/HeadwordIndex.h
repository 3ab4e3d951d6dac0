// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

namespace offline {

// What a builder gives the index: every key and headword in one buffer and a record of fixed
// size each, so that millions of headwords and synonyms cost their bytes and not two allocations
// apiece.
class HeadwordEntries {
public:
    void reserve(size_t entries, qsizetype bytes);
    // false once the text passes 4 GiB or the entries 2^32: the cache's offsets are 32-bit
    bool add(QByteArrayView key, QByteArrayView headword, quint64 offset, quint32 size);
    // Another key leading to entry `of`'s headword and article (a synonym); the headword is kept once.
    bool addKey(size_t of, QByteArrayView key);
    size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

private:
    friend class HeadwordIndex;
    struct Record {
        quint32 keyAt = 0, headAt = 0, size = 0;
        quint16 keyLength = 0, headLength = 0;
        quint64 offset = 0;
    };
    bool append(QByteArrayView bytes, quint32 &at, quint16 &length);
    QByteArrayView keyOf(const Record &r) const { return QByteArrayView(m_text.constData() + r.keyAt, r.keyLength); }

    QByteArray m_text;
    std::vector<Record> m_records;
};

// A dictionary's headwords sorted by their folded form, with where each article lies. Built once
// from the dictionary's own index and kept in a cache file (mapped, not read, at later starts), so
// that a lookup is a binary search and never reads the dictionary's index again. The cache names
// the files it was built from by size and time; any other stamp, or a damaged cache, rebuilds it.
class HeadwordIndex {
public:
    struct Hit {
        QByteArray headword;
        quint64 offset = 0;
        quint32 size = 0;
    };
    using Builder = std::function<bool(HeadwordEntries &, QString &)>;

    // Loads the cache at `cachePath` when it was built from `stamp`, or calls `build` and writes a
    // new one. A cache that cannot be written (a read-only folder) is kept in memory instead.
    bool open(const QString &cachePath, const QByteArray &stamp, const Builder &build, QString &error);
    // Up to `max` entries whose key is `key`, in the dictionary's order. A mapped cache that
    // another program cut short meanwhile is built again first: its lost pages would end the
    // program (SIGBUS) at the first touch.
    std::vector<Hit> find(const QByteArray &key, int max);
    quint32 count() const { return m_count; }
    bool builtNow() const { return m_builtNow; }
    qint64 memoryUse() const { return m_memory.capacity(); }

    // The stamp of files as they are now: their sizes and modification times.
    static QByteArray stampOf(const QStringList &paths);

private:
    bool load(const QByteArray &stamp);
    bool mappingIntact() const;
    // The cache's bytes, given in pieces to `sink` (a file, or memory when no file can be written).
    static bool writeImage(const QByteArray &stamp, const HeadwordEntries &entries, const std::vector<quint32> &order,
                           const std::function<bool(const char *, qsizetype)> &sink);
    bool adopt(const uchar *data, qint64 size, const QByteArray &stamp);
    QByteArray keyAt(quint32 i) const;

    QFile m_file;
    QByteArray m_memory; // the image when it is not mapped
    qint64 m_mappedSize = 0; // 0: nothing mapped
    QByteArray m_stamp;
    Builder m_build;
    const uchar *m_records = nullptr, *m_blob = nullptr;
    quint64 m_blobSize = 0;
    quint32 m_count = 0;
    bool m_builtNow = false;
};

} // namespace offline
