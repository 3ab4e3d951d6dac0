// SPDX-License-Identifier: GPL-3.0-or-later
// Offline dictionaries: dictd and StarDict files made here (plain, dictzip, gzip), damaged
// copies of them, the headword index cache, and the dictionaries Debian installs.
#include "offline/DictData.h"
#include "offline/Fill.h"
#include "offline/Library.h"
#include "offline/Source.h"
#include "morphology/BaseForms.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <random>

using offline::Article;
using offline::DictData;
using offline::Library;
using offline::Source;

namespace {

// An entry as raw UTF-8 bytes. The text is the article exactly as it goes into the file; for dictd
// that includes the headword line.
struct Word {
    QByteArray headword, text;
};

// Replaces whatever the file held, so tests use it to overwrite a good file with a damaged one. A
// failed check marks the test as failed but returns from this helper alone.
void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(data), data.size());
}

// A dictzip file: gzip with an "RA" extra field listing chunks packed on full flushes.
QByteArray dictzip(const QByteArray &text, int chunkLength)
{
    z_stream z{};
    // Negative window bits give raw deflate data without a header or trailer, because both are put
    // together by hand below.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray body;
    QList<quint16> sizes;
    // The second half of the condition lets an empty text through once, so the stream still gets
    // its final block. A text of 150 bytes with chunks of 64 gives parts of 64, 64 and 22, the
    // last one known by 128 + 64 >= 150.
    for (qsizetype at = 0; at < text.size() || (at == 0 && text.isEmpty()); at += chunkLength) {
        const QByteArray part = text.mid(at, chunkLength);
        const bool last = at + chunkLength >= text.size();
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(part.constData()));
        z.avail_in = uInt(part.size());
        QByteArray out;
        char buffer[4096];
        // A full output buffer means that deflate may hold more, so it is called again until it
        // leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            // A full flush ends the chunk on a byte boundary and forgets the text before it, so a
            // reader can start unpacking at any chunk. The last chunk finishes the stream instead.
            deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        // The packed size of each chunk is stored in 16 bits, so a reader adds up the sizes before
        // a chunk to find where it starts.
        sizes << quint16(out.size());
        body += out;
        if (last)
            break;
    }
    deflateEnd(&z);
    QByteArray extra("RA");
    uchar w[4];
    // The length of the subfield after its own four-byte head: three 16-bit numbers and one more
    // for each chunk, so 6 + 2 * 3 = 12 for three chunks.
    qToLittleEndian<quint16>(quint16(6 + 2 * sizes.size()), w);
    extra.append(reinterpret_cast<char *>(w), 2);
    // Version, unpacked chunk length and number of chunks come first, in this order, all
    // little-endian as in the rest of a gzip header.
    for (const quint16 v : {quint16(1), quint16(chunkLength), quint16(sizes.size())}) {
        qToLittleEndian<quint16>(v, w);
        extra.append(reinterpret_cast<char *>(w), 2);
    }
    for (const quint16 v : sizes) {
        qToLittleEndian<quint16>(v, w);
        extra.append(reinterpret_cast<char *>(w), 2);
    }
    // The length is given because the header holds NUL bytes. The flag byte 4 announces the extra
    // field, whose total length has to follow these ten bytes directly.
    QByteArray out("\x1f\x8b\x08\x04\0\0\0\0\x02\x03", 10);
    qToLittleEndian<quint16>(quint16(extra.size()), w);
    out.append(reinterpret_cast<char *>(w), 2);
    out += extra + body;
    // The gzip trailer: the CRC-32 of the unpacked text and then its length, four bytes each.
    qToLittleEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(text.constData()), uInt(text.size()))), w);
    out.append(reinterpret_cast<char *>(w), 4);
    qToLittleEndian<quint32>(quint32(text.size()), w);
    out.append(reinterpret_cast<char *>(w), 4);
    return out;
}

QByteArray gzip(const QByteArray &data)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib write the gzip header and trailer itself. There is
    // no extra field, so a reader finds no list of chunks.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound for this stream makes the buffer large enough for a single call to finish;
    // total_out then cuts it to what was written.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// Dictzip and Gzip both end up as a .dict.dz file; they differ in whether the header lists chunks
// to start from.
enum class Packing { Plain, Dictzip, Gzip };

// A dictd dictionary `name` in `folder`: name.index and name.dict (or .dict.dz).
void writeDictd(const QString &folder, const QString &name, const QList<Word> &words, Packing packing,
                const QByteArray &shortName = {})
{
    QList<Word> all = words;
    // The name goes in as an ordinary entry under dictd's reserved headword, first in the index
    // and at offset 0 of the text. Without it a dictionary is left with its file name.
    if (!shortName.isEmpty())
        all.prepend({"00-database-short", "00-database-short\n     " + shortName + "\n"});
    QByteArray text, index;
    for (const Word &w : all) {
        // The offset is the length of the text so far, so the index line must be made before the
        // article is appended. With no header entry, "kitap" takes 13 bytes of kTurkish and the
        // next article starts at 13. Both numbers are written in dictd's base 64.
        index += w.headword + '\t' + testing::dictdNumber(quint64(text.size())) + '\t' + testing::dictdNumber(quint64(w.text.size())) + '\n';
        text += w.text;
    }
    const QString base = QDir(folder).filePath(name);
    write(base + ".index", index);
    if (packing == Packing::Plain)
        write(base + ".dict", text);
    else
        write(base + ".dict.dz", packing == Packing::Dictzip ? dictzip(text, 64) : gzip(text));
}

// StarDict keeps the numbers in its index and synonym files in big-endian order.
QByteArray be32(quint32 v)
{
    uchar w[4];
    qToBigEndian(v, w);
    return QByteArray(reinterpret_cast<char *>(w), 4);
}

// A StarDict dictionary: name.ifo, name.idx (or .idx.gz), name.dict, name.syn when synonyms are given.
void writeStarDict(const QString &folder, const QString &name, const QList<Word> &words, const QByteArray &sameTypes,
                   bool gzippedIndex, const QList<QPair<QByteArray, quint32>> &synonyms = {},
                   const QByteArray &extraInfo = {})
{
    QByteArray dict, idx;
    for (const Word &w : words) {
        // An index record is the headword, a NUL, then offset and size of four bytes each: "go"
        // makes 2 + 1 + 8 = 11 bytes. The offset is taken before the article is appended.
        idx += w.headword + '\0' + be32(quint32(dict.size())) + be32(quint32(w.text.size()));
        dict += w.text;
    }
    const QString base = QDir(folder).filePath(name);
    // The counts are taken from what was just built, and idxfilesize is the unpacked size even
    // when the index is then gzipped. The book's name is the file's name with " book" behind it,
    // which the tests expect back.
    QByteArray info = "StarDict's dict ifo file\nversion=2.4.2\nbookname=" + name.toUtf8() + " book\nwordcount="
                      + QByteArray::number(words.size()) + "\nidxfilesize=" + QByteArray::number(idx.size()) + "\n";
    // With this line the articles hold bare fields of the given types. Without it each field in an
    // article starts with its own type letter.
    if (!sameTypes.isEmpty())
        info += "sametypesequence=" + sameTypes + "\n";
    // Extra lines go in as given, so a caller has to end them with a newline.
    info += extraInfo;
    write(base + ".ifo", info);
    if (gzippedIndex)
        write(base + ".idx.gz", gzip(idx));
    else
        write(base + ".idx", idx);
    write(base + ".dict", dict);
    if (!synonyms.isEmpty()) {
        QByteArray syn;
        // A synonym is a name, a NUL and the position of its word in the list, counted from 0. A
        // position past the end is written as it stands, which one test uses.
        for (const auto &[word, target] : synonyms)
            syn += word + '\0' + be32(target);
        write(base + ".syn", syn);
    }
}

// The headwords in the order found, so a comparison checks the order and repeats too.
QStringList headwords(const std::vector<Article> &articles)
{
    QStringList out;
    for (const Article &a : articles)
        out << a.headword;
    return out;
}

// Chosen to catch wrong folding: "kır" and "kir" differ in the dot alone, and İ and ı open a word
// each. "git" stands twice to give two articles for one headword. The place of "İstanbul" matters,
// because a test takes its text by index 4.
const QList<Word> kTurkish = {
    {"kitap", "kitap\n  book\n"},
    {"kır", "kır\n  countryside\n"},
    {"kir", "kir\n  dirt\n"},
    {"ılık", "ılık\n  lukewarm\n"},
    {"İstanbul", "İstanbul\n  the city on the Bosporus, " + QByteArray(200, 'x') + "\n"},
    {"git", "git\n  go!\n"},
    {"git", "git\n  (second sense) leave\n"},
};

} // namespace

// Nearly every slot builds its dictionaries in a temporary folder of its own, opens them through
// Source, DictData or Library with a cache folder beside them, and so depends on no other slot.
// The trusted fills and the Offline tab share the Shelf below, built afresh for each run. The last
// slot alone reads installed files.
class TestOffline : public QObject {
    Q_OBJECT

private slots:
    void dictdReadsEveryPacking_data();
    void dictdReadsEveryPacking();
    void englishFoldsCaseWithoutTurkishLetters();
    void starDictWithSynonymsAndGzippedIndex_data();
    void starDictWithSynonymsAndGzippedIndex();
    void manySynonymsAreReadInPieces_data();
    void manySynonymsAreReadInPieces();
    void byteFoldMatchesTheStringFold_data();
    void byteFoldMatchesTheStringFold();
    void markupBecomesPlainText_data();
    void markupBecomesPlainText();
    void damagedFilesAreRefusedWithAReason_data();
    void damagedFilesAreRefusedWithAReason();
    void damagedArticlesAreSkippedAtLookup();
    void libraryKeepsOrderSkipsTheDamagedAndSaysItOnce();
    void baseFormsTriedWhenTheWordIsNotFound();
    void folderPastTheLimitIsSaid();
    void openDictionariesAreBounded();
    void plainGzipIsReadFromPlacesWithin();
    void libraryMemoryIsBounded();
    void indexCacheIsRebuiltWhenTheFileChanges();
    void damagedCacheIsRebuilt();
    void cacheCutShortWhileMapped_data();
    void cacheCutShortWhileMapped();
    void cacheRecordPastItsTextIsRebuilt();
    void trustedFills_data();
    void trustedFills();
    void offlinePaneShowsTheBaseFormsArticles();
    void chosenLanguagesFoldTheIndexAgain();
    void fieldsFromArticles_data();
    void fieldsFromArticles();
    void installedDebianDictionaries_data();
    void installedDebianDictionaries();
};

// The packing travels through the test table as an int and is cast back in the test.
void TestOffline::dictdReadsEveryPacking_data()
{
    QTest::addColumn<int>("packing");
    QTest::newRow("plain .dict") << int(Packing::Plain);
    QTest::newRow("dictzip, articles across chunks") << int(Packing::Dictzip);
    QTest::newRow("gzip without a chunk list") << int(Packing::Gzip);
}

void TestOffline::dictdReadsEveryPacking()
{
    QFETCH(int, packing);
    QTemporaryDir dir;
    // The two sources of information are kept apart: the languages are to come from the file's
    // name, the dictionary's name from the header entry.
    writeDictd(dir.path(), QStringLiteral("freedict-tur-eng"), kTurkish, Packing(packing), "Turkish-English");
    QString error;
    auto source = Source::open(dir.filePath(QStringLiteral("freedict-tur-eng.index")), dir.filePath(QStringLiteral("cache")), error);
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(source->name(), QStringLiteral("Turkish-English"));
    QCOMPARE(source->languages(), QStringLiteral("tur → eng"));
    QVERIFY(source->turkish());

    // What is typed, the headwords expected in order, and the start-to-end text of the first
    // article, or null where it is not compared.
    struct Case {
        const char *typed;
        QStringList found;
        const char *text;
    };
    const QList<Case> cases = {
        {"KİTAP", {QStringLiteral("kitap")}, "kitap\n  book"},
        {"  kitap ", {QStringLiteral("kitap")}, "kitap\n  book"},
        {"KIR", {QStringLiteral("kır")}, "kır\n  countryside"}, // I is the capital of ı
        {"Kir", {QStringLiteral("kir")}, "kir\n  dirt"},
        {"ILIK", {QStringLiteral("ılık")}, "ılık\n  lukewarm"},
        {"istanbul", {QStringLiteral("İstanbul")}, nullptr},
        {"git", {QStringLiteral("git"), QStringLiteral("git")}, "git\n  go!"},
        {"kitaplar", {}, nullptr},
        {"00-database-short", {}, nullptr}, // the header is no article
        {"", {}, nullptr},
    };
    // The headwords are compared first, so by the time front() is called a row with a text is
    // known to have found something.
    for (const Case &c : cases) {
        const std::vector<Article> found = source->lookup(QString::fromUtf8(c.typed), 8);
        QCOMPARE(headwords(found), c.found);
        if (c.text)
            QCOMPARE(found.front().text, QString::fromUtf8(c.text));
        for (const Article &a : found)
            QCOMPARE(a.dictionary, QStringLiteral("Turkish-English"));
    }
    // The long article spans several 64-byte chunks and comes back whole.
    const std::vector<Article> city = source->lookup(QStringLiteral("İSTANBUL"), 8);
    QCOMPARE(city.size(), size_t(1));
    // The article comes back without the newline it is stored with, so the stored text is trimmed
    // before comparing.
    QCOMPARE(city.front().text, QString::fromUtf8(kTurkish[4].text).trimmed());
    // The limit holds within one headword too: "git" has two articles and one is returned.
    QCOMPARE(source->lookup(QStringLiteral("git"), 1).size(), size_t(1));
}

void TestOffline::englishFoldsCaseWithoutTurkishLetters()
{
    QTemporaryDir dir;
    writeDictd(dir.path(), QStringLiteral("words"), {{"India", "India\n a country\n"}, {"iris", "iris\n a flower\n"}}, Packing::Dictzip);
    QString error;
    auto source = Source::open(dir.filePath(QStringLiteral("words.index")), dir.filePath(QStringLiteral("cache")), error);
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(source->name(), QStringLiteral("words")); // no header: the file's name
    QVERIFY(source->languages().isEmpty());
    QCOMPARE(headwords(source->lookup(QStringLiteral("india"), 8)), QStringList{QStringLiteral("India")});
    QCOMPARE(headwords(source->lookup(QStringLiteral("IRIS"), 8)), QStringList{QStringLiteral("iris")});
    // A dotted capital İ still folds to a plain i here, so a word typed on a Turkish keyboard is
    // found.
    QCOMPARE(headwords(source->lookup(QStringLiteral("İRİS"), 8)), QStringList{QStringLiteral("iris")});
}

void TestOffline::starDictWithSynonymsAndGzippedIndex_data()
{
    QTest::addColumn<bool>("gzippedIndex");
    QTest::newRow(".idx") << false;
    QTest::newRow(".idx.gz") << true;
}

void TestOffline::starDictWithSynonymsAndGzippedIndex()
{
    QFETCH(bool, gzippedIndex);
    QTemporaryDir dir;
    // Two synonyms lead to "go" and one to "child". The fourth points to word 99 of three, so it
    // has to be left out without the dictionary being refused.
    writeStarDict(dir.path(), QStringLiteral("sd-eng-tur"),
                  {{"go", "<b>go</b><br>gitmek &amp; yürümek"}, {"house", "ev<br/>konut"}, {"child", "çocuk"}},
                  "h", gzippedIndex, {{"went", 0}, {"gone", 0}, {"children", 2}, {"ghost", 99}});
    QString error;
    auto source = Source::open(dir.filePath(QStringLiteral("sd-eng-tur.ifo")), dir.filePath(QStringLiteral("cache")), error);
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(source->format(), Source::Format::StarDict);
    QCOMPARE(source->name(), QStringLiteral("sd-eng-tur book"));
    QCOMPARE(source->languages(), QStringLiteral("eng → tur"));
    QCOMPARE(source->entries(), 3u + 3u); // a synonym beyond the words is left out

    // A synonym answers with the article and headword of the word it points to, and it is folded
    // like any other: "Went" finds "go" through "went".
    std::vector<Article> found = source->lookup(QStringLiteral("Went"), 8);
    QCOMPARE(headwords(found), QStringList{QStringLiteral("go")});
    // Type h is HTML: the tags go, the line break becomes a newline and the entity is decoded.
    QCOMPARE(found.front().text, QStringLiteral("go\ngitmek & yürümek"));
    QCOMPARE(source->lookup(QStringLiteral("house"), 8).front().text, QStringLiteral("ev\nkonut"));
    QCOMPARE(headwords(source->lookup(QStringLiteral("children"), 8)), QStringList{QStringLiteral("child")});
    QVERIFY(source->lookup(QStringLiteral("ghost"), 8).empty());
}

// For the cut and the endless file the 0 says only that damage is expected; the test works out the
// real position once the file is written. The false count expects none, as it must not stop the
// reading.
void TestOffline::manySynonymsAreReadInPieces_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<qint64>("damagedAt"); // -1: none
    QTest::newRow("whole") << QString() << qint64(-1);
    QTest::newRow("cut in its last entry") << QStringLiteral("cut") << qint64(0);
    QTest::newRow("a name without its end") << QStringLiteral("endless") << qint64(0);
    QTest::newRow("a count in the .ifo past what the file holds") << QStringLiteral("count") << qint64(-1);
}

// A .syn is read a piece at a time: entries that straddle two pieces, names of every length,
// letters outside ASCII, and where a damaged one is said.
void TestOffline::manySynonymsAreReadInPieces()
{
    QFETCH(QString, damage);
    QFETCH(qint64, damagedAt);
    QTemporaryDir dir;
    QList<QPair<QByteArray, quint32>> synonyms;
    qint64 bytes = 0;
    // Entries are added until they pass 3 MiB. The padding of 0 to 22 letters keeps the lengths
    // uneven, so piece ends fall at different places within an entry, and every seventh name
    // begins with two letters of two bytes each.
    for (quint32 i = 0; bytes < (qint64(3) << 20); ++i) {
        const QByteArray name = (i % 7 == 0 ? "Çİ" : "Syn") + QByteArray::number(i) + QByteArray(int(i % 23), 'x');
        synonyms.append({name, i % 3});
        bytes += name.size() + 5;
    }
    // The false count of four thousand million stands in the .ifo while the file keeps its real
    // entries. The dictionary must open with the number actually read, not make room for the
    // number claimed.
    QByteArray info = "synwordcount=" + QByteArray::number(damage == QLatin1String("count") ? 4000000000ll : synonyms.size()) + "\n";
    writeStarDict(dir.path(), QStringLiteral("d"), {{"go", "gitmek"}, {"house", "ev"}, {"child", "çocuk"}}, "m", false,
                  synonyms, info);
    QFile syn(dir.filePath(QStringLiteral("d.syn")));
    if (damage == QLatin1String("cut")) {
        QVERIFY(syn.open(QIODevice::ReadWrite));
        // The damage is said where the broken entry starts, not where the file ends: the size less
        // the last name, its NUL and its four bytes. It is worked out before the resize changes
        // the size.
        damagedAt = syn.size() - synonyms.last().first.size() - 5;
        // Two bytes off leave the last entry half of its four-byte number.
        QVERIFY(syn.resize(syn.size() - 2));
    } else if (damage == QLatin1String("endless")) {
        QVERIFY(syn.open(QIODevice::Append));
        // The appended letters have no NUL behind them, so the bad entry starts at the old end of
        // the file.
        damagedAt = syn.size();
        syn.write(QByteArray(300, 'z'));
    }
    // Closing writes out what the file object still buffers before the source reads the file.
    syn.close();
    QString error;
    auto source = Source::open(dir.filePath(QStringLiteral("d.ifo")), dir.filePath(QStringLiteral("cache")), error);
    if (damagedAt >= 0) {
        QVERIFY(!source);
        QVERIFY2(error.endsWith(QStringLiteral("d.syn is damaged at byte %1.").arg(damagedAt)), qPrintable(error));
        return;
    }
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(source->entries(), quint32(3 + synonyms.size()));
    // Every entry near a piece's end, and a few others.
    qint64 at = 0;
    int checked = 0;
    for (int i = 0; i < synonyms.size(); ++i) {
        // An entry takes its name, a NUL and four bytes, so the loop can follow the file position
        // without reading the file.
        const qint64 next = at + synonyms[i].first.size() + 5;
        // Pieces are taken as 1 MiB. An entry from byte 1048570 to 1048590 lies in piece 0 at its
        // start and piece 1 at its end, so it is looked up. Every 5000th is looked up as well.
        if (next / (1 << 20) != at / (1 << 20) || i % 5000 == 0) {
            const QString word = QString::fromUtf8(synonyms[i].first);
            const QString expected = QStringList{QStringLiteral("go"), QStringLiteral("house"), QStringLiteral("child")}[int(synonyms[i].second)];
            // Two articles are allowed though one is expected, so an entry read twice across a
            // piece end would show.
            QCOMPARE(headwords(source->lookup(word, 2)), QStringList{expected});
            ++checked;
        }
        at = next;
    }
    // Passing 3 MiB crosses three piece ends, and entry 0 is looked up in any case, so fewer than
    // four checks means the loop missed an edge.
    QVERIFY(checked > 3);
}

// The words mix the cases in which two ways of folding could part: doubled, leading and trailing
// blanks, tabs, punctuation, a control character, Turkish letters, ß, and a word of signs alone.
void TestOffline::byteFoldMatchesTheStringFold_data()
{
    QTest::addColumn<QByteArray>("word");
    for (const char *w : {"house", "House", "IRIS", "New York", "New  York", " lead", "trail ", "tab\there", "a-b_c.d'e",
                          "İstanbul", "ılık", "Çocuk", "ISTANBUL", "Straße", "x\x01y", "7 Up", "~!@#"})
        QTest::newRow(w) << QByteArray(w);
}

void TestOffline::byteFoldMatchesTheStringFold()
{
    QFETCH(QByteArray, word);
    // Both foldings are tried under both rules. A key folded from bytes and a query folded from a
    // string meet only if the results are the same.
    for (const bool turkish : {false, true})
        QCOMPARE(Source::foldUtf8(word, turkish), Source::fold(QString::fromUtf8(word), turkish));
}

void TestOffline::cacheCutShortWhileMapped_data()
{
    QTest::addColumn<qint64>("size");
    QTest::newRow("emptied") << qint64(0);
    QTest::newRow("one page left") << qint64(4096);
}

// Another program cuts the cache short while it is mapped: the next lookup builds it again
// instead of touching pages that are gone (SIGBUS, the end of the program).
void TestOffline::cacheCutShortWhileMapped()
{
    QFETCH(qint64, size);
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("cache"));
    QList<Word> words;
    // Four digits with leading zeros keep the words in numeric order when sorted, and 3000 of them
    // make the cache longer than the four pages checked below.
    for (int i = 0; i < 3000; ++i)
        words.append({QStringLiteral("word%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8(), QByteArray("article ") + QByteArray::number(i)});
    writeStarDict(dir.path(), QStringLiteral("d"), words, "m", false);
    QString error;
    QVERIFY(Source::open(dir.filePath(QStringLiteral("d.ifo")), cache, error)); // writes the cache
    // The first source built its index itself, so a second one is opened to have the cache mapped.
    auto source = Source::open(dir.filePath(QStringLiteral("d.ifo")), cache, error);
    QVERIFY2(source, qPrintable(error));
    QVERIFY(!source->indexBuiltNow()); // mapped
    const QString file = QDir(cache).filePath(QDir(cache).entryList(QDir::Files).first());
    QVERIFY(QFileInfo(file).size() > 4 * 4096);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The file shrinks under a source that still maps it, which is why the source must notice by
    // itself at the next lookup.
    QVERIFY(f.resize(size));
    f.close();
    // The last, the first and a middle word reach different parts of the index, so neither a lost
    // page nor a remaining one may decide the answer.
    for (const char *word : {"word2999", "word0000", "word1500"}) {
        const std::vector<Article> found = source->lookup(QString::fromLatin1(word), 8);
        QCOMPARE(found.size(), size_t(1));
        // The digits behind "word" are the article's number, and toInt drops the leading zeros:
        // "word0000" expects "article 0".
        QCOMPARE(found.front().text, QStringLiteral("article %1").arg(QString::fromLatin1(word).mid(4).toInt()));
    }
}

// A record pointing past the cache's text hid its article for good: the cache is built again.
void TestOffline::cacheRecordPastItsTextIsRebuilt()
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("cache"));
    writeStarDict(dir.path(), QStringLiteral("d"), {{"one", "bir"}, {"two", "iki"}}, "m", false);
    const QString main = dir.filePath(QStringLiteral("d.ifo"));
    QString error;
    // Opened once for the cache it writes; the source itself is dropped at once, so the file can
    // be changed.
    QVERIFY(Source::open(main, cache, error));
    const QString file = QDir(cache).filePath(QDir(cache).entryList(QDir::Files).first());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray image = f.readAll();
    const quint32 stampLength = qFromLittleEndian<quint32>(image.constData() + 8);
    // The records start after 12 bytes, the stamp rounded up to a multiple of 8, and 16 bytes
    // more. A stamp of 50 bytes takes 56, so they start at 12 + 56 + 16 = 84. A change to the
    // cache's layout has to be followed here.
    const qsizetype records = 12 + ((stampLength + 7) & ~7u) + 16;
    // A record takes 24 bytes, so 24 past the first is the second. Its key offset becomes the
    // largest 32-bit number while the file keeps its size, so a check of the size alone would not
    // notice.
    for (int b = 0; b < 4; ++b)
        image[records + 24 + b] = char(0xff); // the second record's key: past the end
    // Reading left the position at the end; without going back the image would be appended.
    QVERIFY(f.seek(0));
    QCOMPARE(f.write(image), image.size());
    f.close();
    auto source = Source::open(main, cache, error);
    QVERIFY2(source, qPrintable(error));
    // The bad record has to be found on opening, not when its word is looked up, so the index must
    // be a new one and both words must answer.
    QVERIFY(source->indexBuiltNow());
    QCOMPARE(source->lookup(QStringLiteral("two"), 8).front().text, QStringLiteral("iki"));
    QCOMPARE(source->lookup(QStringLiteral("one"), 8).front().text, QStringLiteral("bir"));
}

void TestOffline::markupBecomesPlainText_data()
{
    QTest::addColumn<QByteArray>("types");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    // Block elements become lines, and entities are decoded from names, decimal and hexadecimal
    // numbers alike.
    QTest::newRow("html") << QByteArray("h") << QByteArray("<div>one</div><div>two &lt;2&gt; &#233;&#x131;</div>")
                          << QStringLiteral("one\ntwo <2> éı");
    QTest::newRow("xdxf") << QByteArray("x") << QByteArray("<k>run</k>\n<def>koşmak<ex>I run.</ex></def>")
                          << QStringLiteral("run\nkoşmak\nI run.");
    QTest::newRow("unclosed tag") << QByteArray("h") << QByteArray("word <b") << QStringLiteral("word");
    QTest::newRow("unknown entity kept") << QByteArray("m") << QByteArray("a &bogus; b") << QStringLiteral("a &bogus; b");
    // Of the 262144 ampersands the last alone begins "&amp;" and becomes one ampersand; the others
    // stay, so the count is unchanged. A search for a semicolon running on from each of them would
    // make this row very slow.
    QTest::newRow("many ampersands") << QByteArray("h") << QByteArray(1 << 18, '&') + "amp;" << QString(1 << 18, u'&');
    // With the types given in the .ifo the fields carry no letters. The first ends at its NUL and
    // the last runs to the article's end.
    QTest::newRow("phonetic then meaning") << QByteArray("tm") << QByteArray("ˈhaʊs") + '\0' + "a house" << QStringLiteral("ˈhaʊs\na house");
    // Without given types each field starts with its letter. A small letter's field ends at a NUL,
    // a capital's begins with a four-byte size, by which the picture is stepped over to reach the
    // second text.
    QTest::newRow("typed fields, picture skipped")
        << QByteArray() << QByteArray("m") + "first" + '\0' + "P" + be32(3) + "PNG" + "m" + "second" + '\0'
        << QStringLiteral("first\nsecond");
    // The size claims 16777215 bytes that are not there. Reading stops at that field, and the text
    // before it is kept.
    QTest::newRow("picture with a size past the end") << QByteArray() << QByteArray("mtext") + '\0' + "W" + be32(0xffffff)
                                                      << QStringLiteral("text");
}

void TestOffline::markupBecomesPlainText()
{
    QFETCH(QByteArray, types);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QTemporaryDir dir;
    writeStarDict(dir.path(), QStringLiteral("m"), {{"word", data}}, types, false);
    QString error;
    auto source = Source::open(dir.filePath(QStringLiteral("m.ifo")), dir.filePath(QStringLiteral("cache")), error);
    QVERIFY2(source, qPrintable(error));
    const std::vector<Article> found = source->lookup(QStringLiteral("word"), 8);
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found.front().text, text);
}

// The first column names the damage to build, the second a part of the message that must come out
// of it.
void TestOffline::damagedFilesAreRefusedWithAReason_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("dictd without its .dict") << "no dict" << "there is no d.dict or .dict.dz beside it";
    QTest::newRow("dictd index of garbage") << "garbage index" << "holds no entries";
    QTest::newRow("dictzip cut short") << "cut dictzip" << "is cut short";
    QTest::newRow("not gzip at all") << "not gzip" << "is not a gzip file";
    QTest::newRow("StarDict 64-bit offsets") << "64-bit" << "its offsets are 64-bit";
    QTest::newRow("StarDict .idx cut in an entry") << "cut idx" << "is damaged at byte";
    QTest::newRow("StarDict .ifo of another kind") << "bad ifo" << "is not a StarDict .ifo file";
    QTest::newRow("StarDict .ifo too large") << "huge ifo" << "is larger than 64 KiB";
    QTest::newRow("StarDict .idx.gz damaged") << "bad idx.gz" << "is damaged or cut short";
    QTest::newRow("its .dict.dz a link to /dev/zero") << "dict device" << "there is no d.dict or .dict.dz beside it";
}

void TestOffline::damagedFilesAreRefusedWithAReason()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QList<Word> words = {{"one", "one: bir\n"}, {"two", "two: iki\n" + QByteArray(300, 'y')}};
    // The dictd cases open the .index file; the StarDict branch below changes this to the .ifo
    // file.
    QString main = dir.filePath(QStringLiteral("d.index"));
    if (damage == QLatin1String("no dict")) {
        writeDictd(dir.path(), QStringLiteral("d"), words, Packing::Plain);
        QFile::remove(dir.filePath(QStringLiteral("d.dict")));
    } else if (damage == QLatin1String("garbage index")) {
        writeDictd(dir.path(), QStringLiteral("d"), words, Packing::Plain);
        // One line with numbers that are no base 64, one without tabs, an empty one and one of
        // tabs alone. Bad lines are passed over, and the file is refused because nothing is left.
        write(main, QByteArray("one\t!!\t??\nno tabs here\n\n\t\t\n"));
    } else if (damage == QLatin1String("cut dictzip") || damage == QLatin1String("not gzip")) {
        writeDictd(dir.path(), QStringLiteral("d"), words, Packing::Dictzip);
        QFile f(dir.filePath(QStringLiteral("d.dict.dz")));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Either the file ends after 40 bytes, or its first two bytes, the gzip signature, are
        // replaced: the file opens at position 0 and the write overwrites rather than inserts.
        if (damage == QLatin1String("cut dictzip"))
            QVERIFY(f.resize(40));
        else
            f.write("PK");
    } else if (damage == QLatin1String("dict device")) {
        writeDictd(dir.path(), QStringLiteral("d"), words, Packing::Plain);
        QFile::remove(dir.filePath(QStringLiteral("d.dict")));
        // The device gives zeros without end, so it has to be turned away as no regular file
        // before anything tries to read it through.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("d.dict.dz"))));
    } else {
        main = dir.filePath(QStringLiteral("d.ifo"));
        // The index is gzipped only for the case that damages the gzip, and the 64-bit case adds
        // its line to an otherwise sound .ifo.
        writeStarDict(dir.path(), QStringLiteral("d"), words, "m", damage == QLatin1String("bad idx.gz"), {},
                      damage == QLatin1String("64-bit") ? "idxoffsetbits=64\n" : "");
        if (damage == QLatin1String("cut idx")) {
            QFile f(dir.filePath(QStringLiteral("d.idx")));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Three bytes off cut into the four-byte size of the last record.
            QVERIFY(f.resize(f.size() - 3));
        } else if (damage == QLatin1String("bad ifo")) {
            write(main, "Some other program's file\nbookname=x\n");
        } else if (damage == QLatin1String("huge ifo")) {
            // The 70000 letters alone pass the limit of 65536 bytes, while the first lines are
            // those of a proper .ifo file.
            write(main, "StarDict's dict ifo file\nversion=2.4.2\nbookname=" + QByteArray(70000, 'x') + "\n");
        } else if (damage == QLatin1String("bad idx.gz")) {
            QFile f(dir.filePath(QStringLiteral("d.idx.gz")));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
        }
    }
    QString error;
    auto source = Source::open(main, dir.filePath(QStringLiteral("cache")), error);
    QVERIFY(!source);
    // The message opens with the path that was given to open, even when the fault lies in a file
    // beside it.
    QVERIFY2(error.startsWith(QStringLiteral("The dictionary ") + QDir::toNativeSeparators(main) + QStringLiteral(" cannot be used: ")),
             qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Damage to single articles does not stop the dictionary from opening. It comes out as an error at
// the lookup of the word concerned, while the sound article still answers.
void TestOffline::damagedArticlesAreSkippedAtLookup()
{
    QTemporaryDir dir;
    writeDictd(dir.path(), QStringLiteral("d"), {{"good", "good: iyi\n"}, {"long", QByteArray(500, 'z')}}, Packing::Dictzip);
    // An index line pointing past the text, one with a size past the limit, and a good one.
    QFile index(dir.filePath(QStringLiteral("d.index")));
    QVERIFY(index.open(QIODevice::Append));
    // In dictd's base 64 A is 0 and B is 1. So "far" asks for one byte at 1 GiB, and "huge" for 1
    // GiB from the start.
    index.write("far\t" + testing::dictdNumber(1u << 30) + "\tB\nhuge\tA\t" + testing::dictdNumber(1u << 30) + "\n");
    index.close();
    // Garbage in the second chunk of the packed text.
    QFile dz(dir.filePath(QStringLiteral("d.dict.dz")));
    QVERIFY(dz.open(QIODevice::ReadWrite));
    const QByteArray packed = dz.readAll();
    // The 24 bytes written run from 40 to 16 bytes before the end, so the gzip trailer in the last
    // 8 stays as it was and the packed data alone is spoilt.
    QVERIFY(dz.seek(packed.size() - 40));
    dz.write(QByteArray(24, '\xff'));
    dz.close();

    QString error;
    auto source = Source::open(index.fileName(), dir.filePath(QStringLiteral("cache")), error);
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(source->lookup(QStringLiteral("good"), 8).front().text, QStringLiteral("good: iyi"));
    // The word "long" has to come last, because the check behind the loop reads the error it left.
    for (const char *word : {"far", "huge", "long"}) {
        // Cleared before each lookup, so a message left by the word before cannot pass for this
        // one's.
        error.clear();
        QVERIFY(source->lookup(QString::fromLatin1(word), 8, &error).empty());
        QVERIFY2(!error.isEmpty(), word);
    }
    QVERIFY2(error.contains(QStringLiteral("damaged")), qPrintable(error));
}

// A folder of more dictionaries than are looked in says so once, naming the limit.
void TestOffline::folderPastTheLimitIsSaid()
{
    QTemporaryDir dir;
    // One file more than the limit of 4096. They are empty, as scanning lists dictionaries without
    // reporting on their content.
    for (int i = 0; i < 4097; ++i)
        write(dir.filePath(QStringLiteral("d%1.index").arg(i, 4, 10, QLatin1Char('0'))), QByteArray());
    Library library(dir.filePath(QStringLiteral("cache")));
    library.scan({dir.path()});
    QCOMPARE(library.dictionaries().size(), size_t(4096));
    const QStringList said = library.takeProblems();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(QStringLiteral("holds 4097 dictionaries; only the first 4096")), qPrintable(said.first()));
    // The same folder scanned again must not repeat the message.
    library.scan({dir.path()});
    QVERIFY(library.takeProblems().isEmpty());
}

// Hundreds of dictionaries keep a bounded number open: each holds descriptors, and all of them
// together took every one the process may have. A closed one answers again when asked.
void TestOffline::openDictionariesAreBounded()
{
    QTemporaryDir dir;
    // Thirty more than may be open at once, so answering from all of them is possible only by
    // closing some on the way.
    const int count = Library::kMaxOpen + 30;
    for (int i = 0; i < count; ++i)
        writeDictd(dir.path(), QStringLiteral("d%1").arg(i, 3, 10, QLatin1Char('0')), {{"house", "house: ev " + QByteArray::number(i) + "\n"}},
                   Packing::Plain);
    Library library(dir.filePath(QStringLiteral("cache")));
    library.scan({dir.path()});
    QCOMPARE(int(library.dictionaries().size()), count);
    // The second round asks again for dictionaries closed during the first.
    for (int round = 0; round < 2; ++round) {
        const std::vector<Article> found = library.lookup(QStringLiteral("house"), 8);
        // More articles than 8 come back, one from each dictionary: the limit counts for a
        // dictionary, not for the whole lookup.
        QCOMPARE(int(found.size()), count);
        QCOMPARE(found.front().text, QStringLiteral("house: ev 0"));
        // The digits padded to three keep the order by name the same as the order by number, so
        // the last answer belongs to the last dictionary made.
        QCOMPARE(found.back().text, QStringLiteral("house: ev %1").arg(count - 1));
        QVERIFY(library.openSources() <= Library::kMaxOpen);
    }
    QVERIFY(library.takeProblems().isEmpty());
}

// A gzip without dictzip's chunk list is not kept unpacked: reads start from places within it.
void TestOffline::plainGzipIsReadFromPlacesWithin()
{
    QTemporaryDir dir;
    QByteArray text;
    // A fixed seed gives the same text and ranges on every run, so a failure can be repeated.
    std::mt19937 random(7);
    while (text.size() < (5 << 20))
        text += "w" + QByteArray::number(quint32(random() % 50000)) + (random() % 9 ? " " : "\n");
    const QString path = dir.filePath(QStringLiteral("t.dict.dz"));
    write(path, gzip(text));
    DictData data;
    QString error;
    QVERIFY2(data.open(path, error), qPrintable(error));
    QCOMPARE(data.unpackedSize(), qint64(text.size()));
    // Less than 512 KiB for more than 5 MiB of text shows that the text is not held unpacked.
    QVERIFY2(data.memoryUse() < (512 << 10), qPrintable(QString::number(data.memoryUse())));
    // The first bytes, the last seven and an empty range, which must succeed and give nothing.
    QList<QPair<qint64, qint64>> ranges{{0, 10}, {text.size() - 7, 7}, {0, 0}};
    // Each range begins 40000 bytes before a whole MiB and ends 40000 after it.
    for (qint64 mib = 1; mib <= 4; ++mib)
        ranges.append({mib * (1 << 20) - 40000, 80000}); // across a place, wherever it lies
    for (int i = 0; i < 200; ++i) {
        const qint64 at = random() % text.size();
        // Cut down near the end, so that a random range never passes the text, which is refused as
        // tested below.
        ranges.append({at, qMin<qint64>(random() % 3000, text.size() - at)});
    }
    // The ranges jump back and forth, so a read must not count on the position the one before it
    // left.
    for (const auto &[at, size] : ranges) {
        QByteArray out;
        QVERIFY2(data.read(quint64(at), quint64(size), out, error), qPrintable(error));
        QCOMPARE(out, text.mid(at, size));
    }
    QByteArray out;
    // Four bytes are asked for where three are left: the read has to fail rather than give a
    // shorter answer.
    QVERIFY(!data.read(quint64(text.size() - 3), 4, out, error));
    QVERIFY2(error.contains(QStringLiteral("beyond")), qPrintable(error));
}

void TestOffline::libraryMemoryIsBounded()
{
    QTemporaryDir dir;
    // Twelve times a quarter of a MiB is about 3 MiB, three times the limit set below, so some
    // have to be closed.
    constexpr int kDictionaries = 12;
    // Each unpacks to 8 MiB: its places to read from take about a quarter of a MiB.
    const QByteArray padding(8 << 20, ' ');
    for (int i = 0; i < kDictionaries; ++i) {
        const QByteArray article = "house: ev " + QByteArray::number(i) + "\n";
        const QString base = dir.filePath(QStringLiteral("g%1").arg(i, 2, 10, QLatin1Char('0')));
        // The article lies behind the 8 MiB of padding, so reading it needs a place far into the
        // packed file.
        write(base + ".index", "house\t" + testing::dictdNumber(quint64(padding.size())) + "\t" + testing::dictdNumber(quint64(article.size())) + "\n");
        write(base + ".dict.dz", gzip(padding + article));
    }
    Library library(dir.filePath(QStringLiteral("cache")));
    // Set before the scan and the lookups, so the limit holds from the first dictionary opened.
    library.setMemoryLimit(1 << 20);
    library.scan({dir.path()});
    // The second round shows that dictionaries closed to save memory are opened again and that the
    // limit still holds afterwards.
    for (int round = 0; round < 2; ++round) {
        const std::vector<Article> found = library.lookup(QStringLiteral("house"), 8);
        QCOMPARE(int(found.size()), kDictionaries);
        QCOMPARE(found.back().text, QStringLiteral("house: ev %1").arg(kDictionaries - 1));
        QVERIFY2(library.memoryUse() <= (1 << 20), qPrintable(QString::number(library.memoryUse())));
        // Fewer than all open shows that the limit was kept by closing, not because twelve
        // happened to fit.
        QVERIFY(library.openSources() < kDictionaries);
    }
    QVERIFY(library.takeProblems().isEmpty());
}

void TestOffline::libraryKeepsOrderSkipsTheDamagedAndSaysItOnce()
{
    QTemporaryDir dir;
    const QString system = dir.filePath(QStringLiteral("system")), user = dir.filePath(QStringLiteral("Dictionaries"));
    QDir().mkpath(system);
    QDir().mkpath(user);
    writeDictd(system, QStringLiteral("a-eng-tur"), {{"house", "house: ev\n"}}, Packing::Dictzip, "System");
    writeStarDict(user, QStringLiteral("b"), {{"house", "house: konut"}}, "m", false);
    // Its text file is removed next, so it is listed by its index and fails on being opened.
    writeDictd(user, QStringLiteral("broken"), {{"house", "x"}}, Packing::Plain);
    QFile::remove(QDir(user).filePath(QStringLiteral("broken.dict")));
    QVERIFY(QDir(user).mkdir(QStringLiteral("folder.index"))); // not a file: never listed

    Library library(dir.filePath(QStringLiteral("cache")));
    // Folders are taken in the order given, the system's before the user's. The missing one adds
    // no problem, since a single one is expected below.
    library.scan({system, user, dir.filePath(QStringLiteral("missing"))});
    // The broken dictionary is counted, as the scan goes by the files it finds; the trouble shows
    // at the first lookup.
    QCOMPARE(library.dictionaries().size(), size_t(3));
    std::vector<Article> found = library.lookup(QStringLiteral("House"));
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[0].dictionary, QStringLiteral("System"));
    QCOMPARE(found[1].dictionary, QStringLiteral("b book"));
    QStringList problems = library.takeProblems();
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QStringLiteral("broken")), qPrintable(problems.first()));
    // The broken dictionary has been reported already, so asking again adds no new problem.
    library.lookup(QStringLiteral("house"));
    QVERIFY(library.takeProblems().isEmpty());

    // The user's order and a dictionary switched off.
    const QString b = QDir(user).filePath(QStringLiteral("b.ifo")), a = QDir(system).filePath(QStringLiteral("a-eng-tur.index"));
    // The second argument is the order wanted, the third the dictionaries switched off. The chosen
    // order now puts the user's dictionary before the system's.
    library.scan({system, user}, {b, a}, {QDir(user).filePath(QStringLiteral("broken.index"))});
    found = library.lookup(QStringLiteral("house"));
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[0].dictionary, QStringLiteral("b book"));
    // Being switched off wins over a place in the order: "b" is named in both lists and gives
    // nothing.
    library.scan({system, user}, {b, a}, {b});
    found = library.lookup(QStringLiteral("house"));
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found[0].dictionary, QStringLiteral("System"));
}

void TestOffline::baseFormsTriedWhenTheWordIsNotFound()
{
    QTemporaryDir dir;
    writeDictd(dir.path(), QStringLiteral("freedict-tur-eng"), kTurkish, Packing::Plain);
    Library library(dir.filePath(QStringLiteral("cache")));
    library.scan({dir.path()});
    QStringList asked;
    library.setBaseForms([&asked](const QString &word, Library::Language language) {
        // Keeps a note of each question and its language, so the test can tell afterwards how
        // often forms were made and for which language.
        asked << word + (language == Library::Language::Turkish ? QStringLiteral(" tr") : QStringLiteral(" en"));
        // Three forms test the order: "kitaplar" is no headword, "kitap" is found, and "kir" is a
        // headword too but must not be reached.
        return word == QStringLiteral("kitaplarımızdan") ? QStringList{QStringLiteral("kitaplar"), QStringLiteral("kitap"), QStringLiteral("kir")}
                                                          : QStringList{};
    });
    // Starts with a leftover so that the checks show it is really set: to the form used, or to
    // empty when the word itself was found.
    QString via = QStringLiteral("stale");
    std::vector<Article> found = library.lookup(QStringLiteral("kitaplarımızdan"), 8, &via);
    QCOMPARE(headwords(found), QStringList{QStringLiteral("kitap")});
    QCOMPARE(via, QStringLiteral("kitap")); // the first form found, not the later ones
    // The word is a headword here, so no base form is named, although the forms are asked for all
    // the same.
    found = library.lookup(QStringLiteral("kitap"), 8, &via);
    QCOMPARE(headwords(found), QStringList{QStringLiteral("kitap")});
    QVERIFY(via.isEmpty());
    // Forms of the dictionary's own language only, made once a lookup.
    QCOMPARE(asked, (QStringList{QStringLiteral("kitaplarımızdan tr"), QStringLiteral("kitap tr")}));
    // Neither the word nor a form of it is found: no articles, and no form named.
    QVERIFY(library.lookup(QStringLiteral("yok"), 8, &via).empty());
    QVERIFY(via.isEmpty());
}

void TestOffline::indexCacheIsRebuiltWhenTheFileChanges()
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("cache"));
    writeDictd(dir.path(), QStringLiteral("d"), {{"one", "one: bir\n"}}, Packing::Dictzip);
    const QString main = dir.filePath(QStringLiteral("d.index"));
    QString error;
    {
        // The block closes this source before the next one opens the same cache.
        auto first = Source::open(main, cache, error);
        QVERIFY2(first, qPrintable(error));
        QVERIFY(first->indexBuiltNow());
        QCOMPARE(QDir(cache).entryList(QDir::Files).size(), 1);
    }
    {
        auto again = Source::open(main, cache, error);
        QVERIFY2(again, qPrintable(error));
        QVERIFY(!again->indexBuiltNow()); // mapped from the cache
        QCOMPARE(again->lookup(QStringLiteral("one"), 8).size(), size_t(1));
    }
    // One more entry changes both files, so the index kept from the first opening no longer fits
    // them.
    writeDictd(dir.path(), QStringLiteral("d"), {{"one", "one: bir\n"}, {"three", "three: üç\n"}}, Packing::Dictzip);
    auto changed = Source::open(main, cache, error);
    QVERIFY2(changed, qPrintable(error));
    QVERIFY(changed->indexBuiltNow());
    QCOMPARE(changed->lookup(QStringLiteral("three"), 8).front().text, QStringLiteral("three: üç"));
    // The new index took the old one's place; a second file would mean that old ones pile up.
    QCOMPARE(QDir(cache).entryList(QDir::Files).size(), 1);

    // A cache folder that cannot be written: the index is kept in memory.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    // A plain file in the folder's place makes the cache impossible to write, whatever rights the
    // user has. Opening must still work.
    write(blocked, "a file where the folder would be");
    auto inMemory = Source::open(main, blocked, error);
    QVERIFY2(inMemory, qPrintable(error));
    QCOMPARE(inMemory->lookup(QStringLiteral("ONE"), 8).size(), size_t(1));
}

void TestOffline::damagedCacheIsRebuilt()
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("cache"));
    writeStarDict(dir.path(), QStringLiteral("d"), {{"one", "bir"}, {"two", "iki"}}, "m", false);
    const QString main = dir.filePath(QStringLiteral("d.ifo"));
    QString error;
    // This opening is there to write the cache file that is then cut.
    QVERIFY(Source::open(main, cache, error));
    const QString file = QDir(cache).filePath(QDir(cache).entryList(QDir::Files).first());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.resize(f.size() - 5)); // records and text no longer add up
    f.close();
    auto source = Source::open(main, cache, error);
    QVERIFY2(source, qPrintable(error));
    // Both words are short and few, so it is this flag, not the lookup, that shows the cut cache
    // was given up.
    QVERIFY(source->indexBuiltNow());
    QCOMPARE(source->lookup(QStringLiteral("two"), 8).front().text, QStringLiteral("iki"));
}

namespace {

// A week's words against three dictionaries in this order: a WordNet of dictd's shape, FreeDict's
// English–Turkish with its pointers, and a Turkish–English one whose name alone says so.
struct Shelf {
    // The folder is declared before the library, which is given a path in it. Members end in the
    // reverse order, so the library is gone before its files are removed.
    QTemporaryDir dir;
    Library library{dir.filePath(QStringLiteral("cache"))};
    // Writes the three dictionaries, fixes their order in the scan and gives the library its base
    // forms, so a test can look up at once.
    Shelf()
    {
        writeDictd(dir.path(), QStringLiteral("wn"),
                   {{"child", "child\n     n 1: a young person of either sex; \"she writes books for children\"\n"},
                    {"color", "color\n     n 1: a visual attribute of things that results from the light they\n"
                              "          emit or transmit or reflect; \"a white color is made up of\n"
                              "          many different wavelengths of light\" [syn: {colour},\n"
                              "          {coloring}]\n     v 1: add color to [ant: {discolor}]\n"},
                    {"dip", "dip\n     n 1: a depression in an otherwise level surface; \"there was a\n"
                            "          dip in the road\"\n     v 1: immerse briefly into a liquid; \"dip the brush into\n"
                            "          the paint\"\n"},
                    {"dipped", "dipped\n     adj 1: having abnormal sagging of the spine (especially in\n"
                               "            horses) [syn: {lordotic}, {swayback}]\n"},
                    {"ev", "eV\n     n 1: electron volt\n"},
                    {"git", "git\n     n 1: a person who is deemed to be despicable\n"},
                    {"go", "go\n     n 1: a turn to be played; \"it's my go\"\n     v 1: move from one place to another; \"go home\"\n"},
                    {"give", "give\n     n 1: the elasticity of something that can be stretched\n     v 1: cause to have, in the\n"
                             "          abstract sense or physical sense; \"She gave him a black eye\"\n     2: be the cause or source of\n"
                             "     3: transfer possession of something\n"},
                    {"merchantman", "merchantman\n     n 1: a cargo ship; \"they did much of their overseas trade\n"
                                    "          in foreign bottoms\" [syn: {bottom}, {freighter}]\n"},
                    {"weep", "weep\n     v 1: shed tears because of sadness; \"She wept when she heard the\n"
                             "          news\"\n"}},
                   Packing::Plain, "WordNet (r) 3.0");
        writeDictd(dir.path(), QStringLiteral("freedict-eng-tur"),
                   {{"child", "child /tʃˈaɪld/\n1. (çoğ.) -children) bebek, çocuk\n2. çocuksu kimse\n"},
                    {"children", "children /tʃˈɪldɹən/\n1. (bak.) child.\n"},
                    {"daughter", "daughter /dˈɔːtə/\n1. kız evlât, kız, kerime. daughter-in-law  gelin.\n"},
                    {"go", "go /ɡˈəʊ/\n1. (went, gone) gitmek, hareket etmek\n"},
                    {"went", "went /wˈɛnt/\n1. (bak.) go.\n"}, {"wept", "wept /wˈɛpt/\n1. (bak.) weep.\n"},
                    {"weep", "weep /wˈiːp/\n1. (wept)  ağlamak, göz yaşı dökmek\n"}},
                   Packing::Plain);
        writeStarDict(dir.path(), QStringLiteral("sozluk"),
                      {{"ayı", "bear"}, {"ev", "house"}, {"gitmek", "to go"}, {"kullanmak", "to use"}, {"ılık", "lukewarm"}},
                      "m", false, {}, "description=Turkish-English, a small one\n");
        // The file's name says no language, and the writer would name the book after the file. The
        // bookname is replaced, so that the library can tell Turkish from it.
        QFile info(dir.filePath(QStringLiteral("sozluk.ifo")));
        QVERIFY(info.open(QIODevice::ReadWrite));
        QByteArray text = info.readAll().replace("bookname=sozluk book", "bookname=Turkish-English Sözlük");
        // Emptying the file also brings the position back to its start, so the changed text is
        // written from byte 0.
        info.resize(0);
        info.write(text);
        info.close();
        // The order is given in full, as a plain scan would go by the folder rather than put
        // WordNet first.
        library.scan({dir.path()}, {dir.filePath(QStringLiteral("wn.index")), dir.filePath(QStringLiteral("freedict-eng-tur.index")),
                                    dir.filePath(QStringLiteral("sozluk.ifo"))});
        // English forms as WordNet's lists give them; Turkish ones by rule, no speller needed.
        library.setBaseForms([](const QString &word, Library::Language language) {
            // The keys are in small letters, which is why the word is lowered before it is looked
            // up. A word not listed has no English form.
            static const QHash<QString, QStringList> english{{"dipped", {"dip"}}, {"wept", {"weep"}}, {"gave", {"give"}}, {"went", {"go"}},
                                                             {"children", {"child"}}, {"colors", {"color"}},
                                                             {"merchantmen", {"merchantman"}}, {"daughters", {"daughter"}}};
            return language == Library::Language::English ? english.value(word.toLower())
                                                           : morphology::BaseForms::turkishStems(word.toLower());
        });
    }
};

} // namespace

void TestOffline::trustedFills_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("shortDefinition");
    QTest::addColumn<QString>("example");
    QTest::addColumn<int>("definitions"); // -1: every dictionary as ordered, else a Library::Language
    // The base's article before an own headword that is only a derived sense, read as a verb.
    QTest::newRow("dipped") << "dipped" << "immerse briefly into a liquid" << "dip the brush into the paint" << -1;
    // A pointer followed to its article; WordNet's base form tried although the word is a headword elsewhere.
    QTest::newRow("wept") << "wept" << "shed tears because of sadness" << "She wept when she heard the news" << -1;
    // WordNet has no "went", so its "go" is reached by the base form. The noun stands first in
    // that article, yet the verb's sense is wanted, since "went" can only be a verb.
    QTest::newRow("went") << "went" << "move from one place to another" << "go home" << -1;
    QTest::newRow("children") << "children" << "a young person of either sex" << "she writes books for children" << -1;
    // The sense runs over two lines in the file and must come out as one, ending before the quoted
    // example and the list of synonyms.
    QTest::newRow("colors, no markup") << "colors"
                                       << "a visual attribute of things that results from the light they emit or transmit or reflect"
                                       << "a white color is made up of many different wavelengths of light" << -1;
    // An example that does not say the word is no example of it.
    QTest::newRow("merchantmen") << "merchantmen" << "a cargo ship" << "" << -1;
    // A headword in the part of speech with the most senses: give is a verb before its noun.
    QTest::newRow("give") << "give" << "cause to have, in the abstract sense or physical sense" << "She gave him a black eye" << -1;
    // Turkish forms only in the Turkish dictionary, taken apart beyond a speller's data.
    QTest::newRow("gitti") << "gitti" << "to go" << "" << -1;
    // The stem is "ev", which also matches WordNet's "eV". The Turkish form may be tried in the
    // Turkish dictionary alone, or the answer would be the electron volt.
    QTest::newRow("evlerde") << "evlerde" << "house" << "" << -1;
    // A headword as it stands, found in the third dictionary after the first two have nothing.
    QTest::newRow("ayı") << "ayı" << "bear" << "" << -1;
    QTest::newRow("gidiyorum") << "gidiyorum" << "to go" << "" << -1;
    QTest::newRow("kullanabilir") << "kullanabilir" << "to use" << "" << -1;
    // Folded the Turkish way because its name says Turkish-English.
    QTest::newRow("ILIK") << "ILIK" << "lukewarm" << "" << -1;
    // Every field in Turkish: FreeDict's numbered pointers followed, the forms it opens a sense
    // with and an entry run on after it left out.
    const int turkish = int(Library::Language::Turkish);
    // "wept" points to "weep" by its (bak.) line. That article opens with the form in brackets,
    // "(wept)", which is dropped before the meaning.
    QTest::newRow("wept, Turkish") << "wept" << "ağlamak, göz yaşı dökmek" << "" << turkish;
    QTest::newRow("went, Turkish") << "went" << "gitmek, hareket etmek" << "" << turkish;
    // The article for "children" holds nothing but a pointer; the meaning comes from "child",
    // without its bracketed opening and without the second sense.
    QTest::newRow("children, Turkish") << "children" << "bebek, çocuk" << "" << turkish;
    // The base form "daughter" is found, and the text is cut before "daughter-in-law", an entry of
    // its own run on in the same line.
    QTest::newRow("daughters, Turkish") << "daughters" << "kız evlât, kız, kerime" << "" << turkish;
    // A Turkish word has no Turkish definition here: nothing rather than English.
    QTest::newRow("gitti, Turkish") << "gitti" << "" << "" << turkish;
    // An irregular form read as the verb it is: the verb's sense and example.
    QTest::newRow("went, English") << "went" << "move from one place to another" << "go home" << int(Library::Language::English);
}

// The fills of a learner's week: the right article, readable, its example saying the word.
void TestOffline::trustedFills()
{
    QFETCH(QString, word);
    QFETCH(int, definitions);
    Shelf shelf;
    // A negative value leaves the library's own setting, under which the dictionaries count in
    // their order.
    if (definitions >= 0)
        shelf.library.setDefinitionLanguage(Library::Language(definitions));
    QString shortDefinition, definition, example;
    // All three fields go in empty, so whatever comes out is the fill's own.
    offline::fillEmpty(shelf.library, word, shortDefinition, definition, example);
    QTEST(shortDefinition, "shortDefinition");
    QTEST(example, "example");
    // The full definition must be free of WordNet's braces and sense marks and of FreeDict's
    // pointers, whatever article it came from.
    for (const char *markup : {"{", "}", "[syn", "n 1:", "(bak.)"})
        QVERIFY2(!definition.contains(QLatin1String(markup)), qPrintable(definition));
}

// The Offline tab shows what a fill draws on: the word's own article and its base form's.
void TestOffline::offlinePaneShowsTheBaseFormsArticles()
{
    Shelf shelf;
    std::vector<Article> found;
    // The articles shown are also handed back in the vector, so the test need not take them out of
    // the HTML.
    const QString html = offline::lookupHtml(shelf.library, QStringLiteral("went"), &found);
    QVERIFY2(html.contains(QStringLiteral("went → go")), qPrintable(html));
    // WordNet's "go" through the base form, FreeDict's through its pointer.
    QCOMPARE(headwords(found), (QStringList{QStringLiteral("go"), QStringLiteral("go")}));
    QVERIFY(offline::lookupHtml(shelf.library, QStringLiteral("dipped"), &found).contains(QStringLiteral("dipped → dip")));
    // The base form's article comes before that of the word itself, although "dipped" is a
    // headword too.
    QCOMPARE(headwords(found), (QStringList{QStringLiteral("dip"), QStringLiteral("dipped")}));
}

// Languages chosen for a dictionary stand over its names, and its cached index, folded the other
// way, is built again once.
void TestOffline::chosenLanguagesFoldTheIndexAgain()
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("cache"));
    writeDictd(dir.path(), QStringLiteral("sozluk"), {{"ılık", "ılık\nlukewarm\n"}}, Packing::Plain);
    const QString main = dir.filePath(QStringLiteral("sozluk.index"));
    QString error;
    auto plain = Source::open(main, cache, error);
    QVERIFY2(plain, qPrintable(error));
    QVERIFY(!plain->turkish());
    // With no Turkish known, "ILIK" folds to "ilik", and the headword keeps its ı, so they do not
    // meet.
    QVERIFY(plain->lookup(QStringLiteral("ILIK"), 8).empty());
    plain.reset();
    // The fourth argument is the choice of languages, written as in a dictionary's file name.
    auto chosen = Source::open(main, cache, error, QStringLiteral("tur-eng"));
    QVERIFY2(chosen, qPrintable(error));
    // The cached keys were folded without the Turkish rule and would miss, so they cannot be taken
    // over although the dictionary's files have not changed.
    QVERIFY(chosen->indexBuiltNow());
    QCOMPARE(chosen->languages(), QStringLiteral("tur → eng"));
    QCOMPARE(chosen->lookup(QStringLiteral("ILIK"), 8).size(), size_t(1));
    chosen.reset();
    auto again = Source::open(main, cache, error, QStringLiteral("tur-eng"));
    QVERIFY2(again, qPrintable(error));
    // The same choice again finds the index already folded its way and uses the cache.
    QVERIFY(!again->indexBuiltNow());
    // Its own name says Turkish–English too: read so without a choice.
    writeDictd(dir.path(), QStringLiteral("named"), {{"ılık", "ılık\nlukewarm\n"}}, Packing::Plain, "Turkish-English Dictionary");
    auto named = Source::open(dir.filePath(QStringLiteral("named.index")), cache, error);
    QVERIFY2(named, qPrintable(error));
    // No languages are passed and the file's name says none; the name in the header entry decides.
    QVERIFY(named->turkish());
    QCOMPARE(named->lookup(QStringLiteral("ILIK"), 8).size(), size_t(1));
}

void TestOffline::fieldsFromArticles_data()
{
    QTest::addColumn<QStringList>("articles"); // headword, text, headword, text, ...
    QTest::addColumn<QString>("shortDefinition");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("example");
    // The part of speech is written out and carried to sense 2, which has no letter of its own.
    // The synonym becomes "(also: firm)". The short definition is sense 1 up to its semicolon, and
    // of the two quotations the first is the example.
    QTest::newRow("WordNet senses")
        << QStringList{QStringLiteral("house"),
                       QStringLiteral("house\n    n 1: a dwelling that serves as living quarters for one or more\n"
                                      "         families; \"he has a house on Cape Cod\"; \"she felt\"\n"
                                      "    2: the members of a business [syn: {firm}]")}
        << QStringLiteral("a dwelling that serves as living quarters for one or more families")
        << QStringLiteral("1. (noun) a dwelling that serves as living quarters for one or more families; "
                          "\"he has a house on Cape Cod\"; \"she felt\"\n"
                          "2. (noun) the members of a business (also: firm)")
        << QStringLiteral("he has a house on Cape Cod");
    // The pronunciation goes with the headword line. The forms in brackets stay in the full
    // definition and are left out of the short one.
    QTest::newRow("FreeDict numbered, a pronunciation on the headword line")
        << QStringList{QStringLiteral("run"), QStringLiteral("run /ɹˈʌn/\n1. (ran, run) koşmak, seğirtmek\n2. çabuk gitmek")}
        << QStringLiteral("koşmak, seğirtmek") << QStringLiteral("1. (ran, run) koşmak, seğirtmek\n2. çabuk gitmek")
        << QString();
    QTest::newRow("one unnumbered sense") << QStringList{QStringLiteral("kitap"), QStringLiteral("kitap /kitˈap/\nbook")}
                                          << QStringLiteral("book") << QStringLiteral("book") << QString();
    // Each field is filled from the first article that has something for it: both definitions from
    // the first here, the example from the second.
    QTest::newRow("the example from a later article")
        << QStringList{QStringLiteral("go"), QStringLiteral("go\n1. gitmek"), QStringLiteral("go"),
                       QStringLiteral("go\n v 1: move; \"go home\"")}
        << QStringLiteral("gitmek") << QStringLiteral("1. gitmek") << QStringLiteral("go home");
    // The short definition loses every bracket before the meaning, the quoted "that" included,
    // which is a note on usage and so leaves the example empty.
    QTest::newRow("registers before a quoted note, not an example")
        << QStringList{QStringLiteral("provided"),
                       QStringLiteral("provided /pɹəvˈaɪdɪd/\n1. (bağlaç.), (baz.) (\"that\" ile) şu şartla ki, şartıyle, eğer.")}
        << QStringLiteral("şu şartla ki, şartıyle, eğer.")
        << QStringLiteral("1. (bağlaç.), (baz.) (\"that\" ile) şu şartla ki, şartıyle, eğer.") << QString();
    // An article saying the word is an abbreviation comes after those that define it; a word
    // FreeDict cut into its abbreviation marker is whole again.
    QTest::newRow("an abbreviation's article last, cut words mended")
        << QStringList{QStringLiteral("part"), QStringLiteral("part /pˈɑːt/\n1. (kıs.) participle, particular."),
                       QStringLiteral("part"), QStringLiteral("part /pˈɑːt/\n1. parça, (kıs.)ım, cüz\n2. (kıs.)men")}
        << QStringLiteral("parça, kısım, cüz") << QStringLiteral("1. parça, kısım, cüz\n2. kısmen") << QString();
    // With no other article to prefer, the abbreviation's own is used, its marker dropped from the
    // short definition alone.
    QTest::newRow("an abbreviation alone") << QStringList{QStringLiteral("etc"), QStringLiteral("etc\n1. (kıs.) et cetera.")}
                                           << QStringLiteral("et cetera.") << QStringLiteral("1. (kıs.) et cetera.") << QString();
    QTest::newRow("a headword line only") << QStringList{QStringLiteral("x"), QStringLiteral("x")} << QString() << QString() << QString();
    QTest::newRow("no articles") << QStringList{} << QString() << QString() << QString();
}

void TestOffline::fieldsFromArticles()
{
    QFETCH(QStringList, articles);
    std::vector<Article> list;
    // The list is read in pairs, a headword and its text; an empty list gives no articles, and so
    // three empty fields.
    for (qsizetype i = 0; i + 1 < articles.size(); i += 2)
        list.push_back({QStringLiteral("d"), articles[i], articles[i + 1]});
    const offline::FilledFields f = offline::fieldsFrom(list);
    QTEST(f.shortDefinition, "shortDefinition");
    QTEST(f.definition, "definition");
    QTEST(f.example, "example");
}

void TestOffline::installedDebianDictionaries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("headword");
    QTest::addColumn<QString>("expected");
    QTest::newRow("WordNet") << "/usr/share/dictd/wn.index" << "House" << "house" << "a dwelling that serves as living quarters";
    QTest::newRow("WordNet, a phrase") << "/usr/share/dictd/wn.index" << "give up" << "give up" << "give up";
    QTest::newRow("English-Turkish") << "/usr/share/dictd/freedict-eng-tur.index" << "house" << "house" << "ev";
    QTest::newRow("Turkish-English, Turkish capitals") << "/usr/share/dictd/freedict-tur-eng.index" << "ACIKMAK"
                                                       << "acıkmak" << "hungry";
}

void TestOffline::installedDebianDictionaries()
{
    QFETCH(QString, file);
    QFETCH(QString, word);
    QFETCH(QString, headword);
    QFETCH(QString, expected);
    // scripts/setup installs these packages; their absence is a fault of the machine, said plainly.
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(file + QStringLiteral(" is not installed (run scripts/setup)")));
    QTemporaryDir dir;
    QString error;
    // The index goes into the temporary folder, so the test neither uses nor leaves a cache
    // outside it.
    auto source = Source::open(file, dir.path(), error);
    QVERIFY2(source, qPrintable(error));
    // A low mark that tells a dictionary really read from one of which a few lines were
    // understood.
    QVERIFY(source->entries() > 900);
    // The name must come from the dictionary's header; one beginning with "freedict" would be the
    // file's name used in its place.
    QVERIFY2(!source->name().startsWith(QLatin1String("freedict")) && !source->name().isEmpty(), qPrintable(source->name()));
    const std::vector<Article> found = source->lookup(word, 8);
    QVERIFY2(!found.empty(), qPrintable(word));
    QCOMPARE(found.front().headword, headword);
    // The expected words may stand anywhere in the article, and a failure shows its first 400
    // characters rather than all of a long one.
    QVERIFY2(found.front().text.contains(expected), qPrintable(found.front().text.left(400)));
}

QTEST_GUILESS_MAIN(TestOffline)
#include "tst_offline.moc"
