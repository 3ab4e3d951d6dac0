// SPDX-License-Identifier: GPL-3.0-or-later
// The offline dictionaries' figures on Debian's WordNet (dict-wn): building its headword index
// the first time, the first lookup of a fresh process with the index cached, and a lookup after.
//   lexmira-bench-offline                 run everything, print the table
//   lexmira-bench-offline --first CACHE   (internal) one fresh process's first lookup, in ms
//   lexmira-bench-offline --index IFO CACHE   (internal) one fresh process indexing a dictionary
#include "offline/Library.h"
#include "offline/Source.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include <sys/resource.h>

namespace {

const QString kWordNet = QStringLiteral("/usr/share/dictd/wn.index");
const QStringList kFolders{QStringLiteral("/usr/share/dictd"), QStringLiteral("/usr/share/stardict/dic")};

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What the program does at its first lookup: find the dictionaries, open each (its cached index
// mapped), look the word up in every one.
int firstLookup(const QString &cache)
{
    QElapsedTimer t;
    t.start();
    offline::Library library(cache);
    library.scan(kFolders);
    const auto articles = library.lookup(QStringLiteral("house"));
    std::printf("%.3f %zu\n", msSince(t), articles.size());
    return articles.empty() ? 1 : 0;
}

// A StarDict dictionary of 100,000 words whose .syn leads ten million other spellings to them
// (120 MB): the index is built from the .syn's bytes, not from an object per synonym.
QString makeSynonymDictionary(const QString &folder)
{
    const QString base = QDir(folder).filePath(QStringLiteral("many-synonyms"));
    constexpr quint32 kWords = 100000, kSynonyms = 10000000;
    QByteArray idx, dict;
    std::vector<QByteArray> words;
    for (quint32 i = 0; i < kWords; ++i)
        words.push_back("word" + QByteArray::number(i, 36));
    std::sort(words.begin(), words.end());
    for (const QByteArray &w : words) {
        const QByteArray article = "an article about " + w;
        uchar numbers[8];
        qToBigEndian<quint32>(quint32(dict.size()), numbers);
        qToBigEndian<quint32>(quint32(article.size()), numbers + 4);
        idx += w + '\0' + QByteArray(reinterpret_cast<const char *>(numbers), 8);
        dict += article;
    }
    QFile syn(base + QStringLiteral(".syn"));
    if (!syn.open(QIODevice::WriteOnly))
        return {};
    QByteArray piece;
    for (quint32 i = 0; i < kSynonyms; ++i) {
        uchar target[4];
        qToBigEndian<quint32>(i % kWords, target);
        piece += "s" + QByteArray::number(i, 36).rightJustified(6, '0') + '\0' + QByteArray(reinterpret_cast<const char *>(target), 4);
        if (piece.size() > (1 << 20)) {
            syn.write(piece);
            piece.clear();
        }
    }
    syn.write(piece);
    syn.close();
    QFile info(base + QStringLiteral(".ifo")), index(base + QStringLiteral(".idx")), data(base + QStringLiteral(".dict"));
    if (!info.open(QIODevice::WriteOnly) || !index.open(QIODevice::WriteOnly) || !data.open(QIODevice::WriteOnly))
        return {};
    info.write("StarDict's dict ifo file\nversion=3.0.0\nbookname=Many synonyms\nwordcount=" + QByteArray::number(kWords)
               + "\nsynwordcount=" + QByteArray::number(kSynonyms) + "\nidxfilesize=" + QByteArray::number(idx.size())
               + "\nsametypesequence=m\n");
    index.write(idx);
    data.write(dict);
    return info.fileName();
}

int indexOne(const QString &path, const QString &cache)
{
    QString error;
    const auto source = offline::Source::open(path, cache, error);
    if (!source || source->lookup(QStringLiteral("s000001"), 4).empty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const qsizetype first = args.indexOf(QStringLiteral("--first")); first >= 0)
        return firstLookup(args.value(first + 1));
    if (const qsizetype index = args.indexOf(QStringLiteral("--index")); index >= 0)
        return indexOne(args.value(index + 1), args.value(index + 2));
    if (!QFile::exists(kWordNet)) {
        std::fprintf(stderr, "%s is not installed (scripts/setup installs dict-wn)\n", qPrintable(kWordNet));
        return 1;
    }

    // Building WordNet's index: a fresh cache folder each time.
    std::vector<double> builds;
    QTemporaryDir cache;
    for (int i = 0; i < 3; ++i) {
        QDir(cache.path()).removeRecursively();
        QDir().mkpath(cache.path());
        QElapsedTimer t;
        t.start();
        QString error;
        const auto source = offline::Source::open(kWordNet, cache.path(), error);
        if (!source || !source->indexBuiltNow()) {
            std::fprintf(stderr, "WordNet could not be indexed: %s\n", qPrintable(error));
            return 1;
        }
        builds.push_back(msSince(t));
    }
    // The other dictionaries' caches too, so that the fresh processes below find every one made.
    {
        offline::Library warm(cache.path());
        warm.scan(kFolders);
        warm.lookup(QStringLiteral("house"));
    }
    std::vector<double> firsts;
    for (int i = 0; i < 5; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first"), cache.path()});
        p.waitForFinished(60000);
        firsts.push_back(QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toDouble());
    }
    // Lookups after the first: 1,000 headwords spread over the whole index, in a random order.
    QString error;
    const auto wordnet = offline::Source::open(kWordNet, cache.path(), error);
    QFile index(kWordNet);
    index.open(QIODevice::ReadOnly);
    QStringList words;
    for (int line = 0; !index.atEnd(); ++line) {
        const QByteArray l = index.readLine();
        if (line % 140 == 70)
            words << QString::fromUtf8(l.left(l.indexOf('\t')));
    }
    std::shuffle(words.begin(), words.end(), std::mt19937(42));
    std::vector<double> lookups;
    size_t found = 0;
    for (const QString &w : words) {
        QElapsedTimer t;
        t.start();
        found += wordnet->lookup(w, 8).empty() ? 0 : 1;
        lookups.push_back(msSince(t));
    }

    // The synonyms' index in a fresh process: its time, and its peak memory less an idle process's.
    QTemporaryDir synonyms;
    const QString synonymInfo = makeSynonymDictionary(synonyms.path());
    const qint64 synBytes = QFileInfo(synonymInfo.left(synonymInfo.size() - 4) + QStringLiteral(".syn")).size();
    auto peakOfChild = [](const QStringList &arguments, double &ms, bool &ok) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), arguments);
        p.waitForFinished(300000);
        ms = msSince(t);
        // RUSAGE_CHILDREN keeps the largest child so far: the idle one runs first.
        rusage usage {};
        getrusage(RUSAGE_CHILDREN, &usage);
        ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        return double(usage.ru_maxrss) / 1024;
    };
    double idleMs = 0, synMs = 0;
    bool idleOk = false, synOk = false;
    const double idleMiB = peakOfChild({QStringLiteral("--index"), QStringLiteral("/nonexistent.ifo"), synonyms.path()}, idleMs, idleOk);
    double synMiB = peakOfChild({QStringLiteral("--index"), synonymInfo, synonyms.path()}, synMs, synOk) - idleMiB;
    if (!synOk)
        synMs = synMiB = 1e9; // fails below
    std::printf(".syn of %.0f MB: indexed in %.0f ms, %.0f MiB at the peak\n", double(synBytes) / 1e6, synMs, synMiB);

    struct Row { const char *figure; double ours, target; };
    const Row rows[] = {{"wn index", median(builds), 2000}, {"first lookup", median(firsts), 50}, {"lookup", median(lookups), 2},
                        {"syn index", synMs, 10000}, {"syn memory", synMiB, 3.0 * double(synBytes) / (1 << 20)}};
    std::printf("\n== offline dictionaries (WordNet, %u headwords; %zu of %lld lookups found)\n", wordnet->entries(), found,
                static_cast<long long>(words.size()));
    std::printf("%-14s %12s %10s  %s\n", "figure", "ours", "target", "result");
    bool pass = true;
    for (const Row &r : rows) {
        const bool ok = r.ours <= r.target;
        pass = pass && ok;
        const char *unit = std::strstr(r.figure, "memory") ? "MiB" : "ms";
        std::printf("%-14s %9.2f %s %7.0f %s  %s\n", r.figure, r.ours, unit, r.target, unit, ok ? "pass" : "FAIL");
    }
    return pass ? 0 : 1;
}
