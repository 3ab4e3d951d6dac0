// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

namespace offline {

// A dictionary's headwords sorted by their folded form, with where each article lies. Built once
// from the dictionary's own index and kept in a cache file (mapped, not read, at later starts), so
// that a lookup is a binary search and never reads the dictionary's index again. The cache names
// the files it was built from by size and time; any other stamp, or a damaged cache, rebuilds it.
class HeadwordIndex {
public:
    struct Entry {
        QByteArray key;      // the folded headword (UTF-8)
        QByteArray headword; // as the dictionary writes it
        quint64 offset = 0;
        quint32 size = 0;
    };
    struct Hit {
        QByteArray headword;
        quint64 offset = 0;
        quint32 size = 0;
    };
    using Builder = std::function<bool(std::vector<Entry> &, QString &)>;

    // Loads the cache at `cachePath` when it was built from `stamp`, or calls `build` and writes a
    // new one. A cache that cannot be written (a read-only folder) is kept in memory instead.
    bool open(const QString &cachePath, const QByteArray &stamp, const Builder &build, QString &error);
    // Up to `max` entries whose key is `key`, in the dictionary's order. A mapped cache that
    // another program cut short meanwhile is built again first: its lost pages would end the
    // program (SIGBUS) at the first touch.
    std::vector<Hit> find(const QByteArray &key, int max);
    quint32 count() const { return m_count; }
    bool builtNow() const { return m_builtNow; }

    // The stamp of files as they are now: their sizes and modification times.
    static QByteArray stampOf(const QStringList &paths);

private:
    bool load(const QByteArray &stamp);
    bool mappingIntact() const;
    static QByteArray image(const QByteArray &stamp, std::vector<Entry> &entries);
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
