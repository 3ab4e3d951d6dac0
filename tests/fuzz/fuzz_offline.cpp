// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the offline dictionaries' readers. The input is a dictionary's files,
// parts parted by "@@@@": the first byte says which kind (dictd plain, dictd with a .dict.dz,
// StarDict with .syn, StarDict with .idx.gz), then the index, the articles and the synonyms.
// Opening and looking words up never crash, hang or read outside a file; the index cache built
// the first time gives the same answers when mapped again, and after it was cut short.
#include "offline/Source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    if (size < 1)
        return 0;
    const int kind = data[0] % 4;
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('@');
    // "@@@@" parts the files; single @ stay inside them.
    QList<QByteArray> files{QByteArray()};
    int ats = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            ++ats;
        if (!parts[i].isEmpty() || i + 1 == parts.size()) {
            if (ats >= 4 && files.size() < 3)
                files << QByteArray();
            else
                files.last() += QByteArray(ats, '@');
            files.last() += parts[i];
            ats = 0;
        }
    }
    while (files.size() < 3)
        files << QByteArray();
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    const QString base = QDir(dir.path()).filePath(QStringLiteral("d"));
    QString main;
    if (kind < 2) {
        main = base + QStringLiteral(".index");
        write(main, files[0]);
        write(base + (kind == 0 ? QStringLiteral(".dict") : QStringLiteral(".dict.dz")), files[1]);
    } else {
        main = base + QStringLiteral(".ifo");
        write(main, "StarDict's dict ifo file\nversion=2.4.2\nbookname=fuzz\n" + QByteArray(kind == 2 ? "" : "sametypesequence=h\n"));
        write(base + (kind == 2 ? QStringLiteral(".idx") : QStringLiteral(".idx.gz")), files[0]);
        write(base + QStringLiteral(".dict"), files[1]);
        write(base + QStringLiteral(".syn"), files[2]);
    }
    const QString cache = QDir(dir.path()).filePath(QStringLiteral("cache"));
    const QStringList words{QStringLiteral("a"), QStringLiteral("one"), QStringLiteral("kitap"), QStringLiteral("I")};
    QString error;
    std::vector<size_t> counts;
    {
        const auto source = offline::Source::open(main, cache, error);
        if (!source) {
            if (error.isEmpty())
                std::abort();
            return 0;
        }
        for (const QString &w : words)
            counts.push_back(source->lookup(w, 8).size());
    }
    const auto again = offline::Source::open(main, cache, error);
    if (!again || again->indexBuiltNow())
        std::abort(); // the cache written the first time must be taken
    for (qsizetype i = 0; i < words.size(); ++i)
        if (again->lookup(words[i], 8).size() != counts[size_t(i)])
            std::abort();
    // Another program cuts the mapped cache short: the lookups build it again, never touching
    // the pages that are gone.
    const QDir caches(cache);
    const QStringList cached = caches.entryList(QDir::Files);
    if (!cached.isEmpty()) {
        QFile f(caches.filePath(cached.first()));
        if (f.open(QIODevice::ReadWrite) && f.size() > 0)
            f.resize(qint64(data[size - 1]) * f.size() / 256);
        f.close();
        for (qsizetype i = 0; i < words.size(); ++i)
            if (again->lookup(words[i], 8).size() != counts[size_t(i)])
                std::abort();
    }
    return 0;
}
