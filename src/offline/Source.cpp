// SPDX-License-Identifier: GPL-3.0-or-later
#include "offline/Source.h"

#include "db/Collation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace offline {

namespace {

// Reads dictionaries in the dictd and StarDict formats and gives their articles as plain text.
// Source::open() chooses the format by the file's suffix, settles the languages and opens the data
// file, then gives m_index a builder that parses the dictionary's own index when no cache fits.
// The source language has to be settled before that, because it decides how the keys are folded
// and goes into the cache's stamp. lookup() folds the word the same way, gets offsets and sizes
// from m_index, reads those bytes through m_data and leaves it to articleText() to turn them into
// text.
const QLatin1String kDictdIndex(".index"), kStarDictInfo(".ifo");

// dictd writes offsets and lengths in base 64, most significant digit first.
bool base64Number(const QByteArray &digits, quint64 &value)
{
    // A digit's value is its place in this string, and each further digit shifts the number by six
    // bits: "Bk" is 1 * 64 + 36 = 100.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (digits.isEmpty() || digits.size() > 10) // 60 bits at most: no overflow
        return false;
    value = 0;
    for (const char c : digits) {
        // strchr() finds the string's own end when asked for a NUL, which would pass for a digit
        // of value 64; hence the test of `c` first.
        const char *at = c ? std::strchr(alphabet, c) : nullptr;
        if (!at)
            return false;
        value = (value << 6) | quint64(at - alphabet);
    }
    return true;
}

// A limit as a reader says it: 64 KiB read as "0 MiB".
QString limitText(qint64 bytes)
{
    return bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0 ? QStringLiteral("%1 MiB").arg(bytes >> 20)
                                                                          : QStringLiteral("%1 KiB").arg(bytes >> 10);
}

// On success the file is left open for the caller. Only regular files are opened, and a size equal
// to the limit still passes.
bool openSmallFile(const QString &path, qint64 limit, QFile &file, QString &error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        error = QStringLiteral("%1 is missing or not a regular file.").arg(path);
        return false;
    }
    if (info.size() > limit) {
        error = QStringLiteral("%1 is larger than %2.").arg(path, limitText(limit));
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool readSmallFile(const QString &path, qint64 limit, QByteArray &out, QString &error)
{
    QFile file;
    if (!openSmallFile(path, limit, file, error))
        return false;
    // As much as the file holds (read() reserves all it is asked for), one byte more to see
    // whether it grew past the limit meanwhile.
    out = file.read(qMin(file.size(), limit) + 1);
    // The size was checked before opening, but the file may have grown since. The one extra byte
    // asked for above is what makes this visible.
    if (out.size() > limit) {
        error = QStringLiteral("%1 is larger than %2.").arg(path, limitText(limit));
        return false;
    }
    return true;
}

// The .ifo's count of entries as a hint for reserving, never more than `bytes` of records of
// `smallest` bytes each can hold: a hostile count reserves nothing it cannot fill.
size_t countHint(const QByteArray &declared, qint64 bytes, int smallest)
{
    bool ok = false;
    const qulonglong count = declared.toULongLong(&ok);
    // A declared 5,000,000 with 1,000 bytes of at least 10 each gives 100. A count that is missing
    // or not a number gives 0, and the entries then grow as they are added.
    return ok ? size_t(qMin<qulonglong>(count, qulonglong(qMax<qint64>(bytes, 0) / smallest))) : 0;
}

// The first suffix that exists wins, so the callers' order is a preference: .dict.dz is taken
// before .dict. The result is empty when there is none.
QString existing(const QString &base, std::initializer_list<const char *> suffixes)
{
    for (const char *suffix : suffixes)
        if (QFileInfo(base + QLatin1String(suffix)).isFile())
            return base + QLatin1String(suffix);
    return {};
}

QString cacheFile(const QString &cacheFolder, const QString &path)
{
    // The name depends on the path alone, so a cache built again after a change replaces the old
    // one and does not lie beside it.
    const QByteArray id = QCryptographicHash::hash(QFile::encodeName(QFileInfo(path).absoluteFilePath()),
                                                   QCryptographicHash::Sha1).toHex();
    return QDir(cacheFolder).filePath(QString::fromLatin1(id.left(20)) + QStringLiteral(".hwi"));
}

QString tooLarge(const QString &path)
{
    return QStringLiteral("%1 holds more headwords than can be indexed.").arg(QDir::toNativeSeparators(path));
}

// Such entries describe the dictionary and are not words; lookup() leaves them out, while
// openDictd() searches for them by name.
bool isMetadata(const QByteArray &headword)
{
    return headword.startsWith("00-database") || headword.startsWith("00database");
}

} // namespace

bool Source::isMainFile(const QString &fileName)
{
    return fileName.endsWith(kDictdIndex) || fileName.endsWith(kStarDictInfo);
}

// Has to give the same bytes as fold() for the same text: the index is built with this one and
// searched with the other, and a word folded differently would not be found.
QByteArray Source::foldUtf8(QByteArrayView utf8, bool turkish)
{
    // Most headwords are plain ASCII with single spaces: lower-cased byte by byte, as the full
    // fold would, without a string made and folded for each of millions of index entries.
    bool plain = !utf8.isEmpty() && utf8.front() != ' ' && utf8.back() != ' ';
    for (qsizetype i = 0; plain && i < utf8.size(); ++i) {
        const char c = utf8[i];
        // A space passes only after something other than a space, and since the first byte is
        // known not to be one, utf8[i - 1] is in range. A Turkish "I" goes to the full fold, as
        // its small letter is not "i".
        plain = (c > ' ' && c < 0x7f && !(turkish && c == 'I')) || (c == ' ' && utf8[i - 1] != ' ');
    }
    if (!plain)
        return fold(QString::fromUtf8(utf8), turkish);
    QByteArray out(utf8.data(), utf8.size());
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

QByteArray Source::fold(const QString &word, bool turkish)
{
    // Trims the word and makes each run of white space one space, so "ice  cream" and "ice cream"
    // share a key.
    QString s = word.simplified();
    if (turkish)
        return db::turkishFold(s).toUtf8();
    s.replace(QChar(0x130), QLatin1Char('i')); // İ: a plain i outside Turkish, not i + dot
    return s.toCaseFolded().toUtf8();
}

bool Source::languagesFromName(const QString &name, QString &from, QString &to)
{
    // "Turkish-English", "English → Turkish", "Türkçe-İngilizce" in a dictionary's own name.
    static const QRegularExpression pair(
        QStringLiteral("(turkish|türkçe|english|ingilizce|i̇ngilizce|İngilizce)\\s*(?:-|–|—|/|>|→|to)+\\s*(turkish|türkçe|english|ingilizce|i̇ngilizce|İngilizce)"),
        QRegularExpression::CaseInsensitiveOption);
    // The separator may repeat, so "Turkish -> English" matches with "-" and ">" in turn. Without
    // a match `from` and `to` are left as they were.
    const auto m = pair.match(name);
    if (!m.hasMatch())
        return false;
    auto code = [](const QString &language) {
        const QString l = language.toLower();
        // Of the names the pattern accepts, those that begin with "t" are the Turkish ones, and
        // the rest mean English.
        return l.startsWith(QLatin1String("t")) ? QStringLiteral("tur") : QStringLiteral("eng");
    };
    from = code(m.captured(1));
    to = code(m.captured(2));
    return from != to;
}

QByteArray Source::stampOf(const QStringList &files) const
{
    // The headwords were folded by the source language: a cache folded the other way (the
    // language chosen or declared since) is built again.
    return HeadwordIndex::stampOf(files) + (turkish() ? QByteArrayLiteral(" fold tur") : QByteArray());
}

// Languages come from three places, the earlier ones first: the user's choice, the end of the
// file's name, the name the dictionary gives itself. On failure the result is null and `error`
// names the dictionary with the reason.
std::unique_ptr<Source> Source::open(const QString &path, const QString &cacheFolder, QString &error, const QString &languages)
{
    auto source = std::unique_ptr<Source>(new Source);
    source->m_path = path;
    // Languages the user chose ("tur-eng") stand before any the names declare.
    if (const QStringList pair = languages.split(QLatin1Char('-')); pair.size() == 2 && pair[0].size() == 3 && pair[1].size() == 3) {
        source->m_from = pair[0];
        source->m_to = pair[1];
    }
    const bool dictd = path.endsWith(kDictdIndex);
    source->m_format = dictd ? Format::Dictd : Format::StarDict;
    const QString base = QFileInfo(path).completeBaseName();
    source->m_name = base;
    static const QRegularExpression pair(QStringLiteral("(?:^|[-_.])([a-z]{3})-([a-z]{3})$"));
    // "words-tur-eng" gives tur and eng. The pair has to end the name, be in small letters and
    // follow the beginning or one of - _ and a dot.
    if (const auto m = pair.match(base); m.hasMatch() && source->m_from.isEmpty()) {
        source->m_from = m.captured(1);
        source->m_to = m.captured(2);
    }
    const bool ok = dictd ? source->openDictd(cacheFolder, error) : source->openStarDict(cacheFolder, error);
    if (!ok) {
        error = QStringLiteral("The dictionary %1 cannot be used: %2").arg(QDir::toNativeSeparators(path), error);
        return nullptr;
    }
    return source;
}

// The order matters: the data file is opened first because the dictionary's name is read from it,
// and the name comes before turkish() is asked because it may declare the source language.
bool Source::openDictd(const QString &cacheFolder, QString &error)
{
    const QString base = m_path.left(m_path.size() - kDictdIndex.size());
    const QString data = existing(base, {".dict.dz", ".dict"});
    if (data.isEmpty()) {
        error = QStringLiteral("there is no %1.dict or .dict.dz beside it.").arg(QFileInfo(base).fileName());
        return false;
    }
    if (!m_data.open(data, error))
        return false;
    const bool named = readDictdName();
    const QString indexPath = m_path;
    const bool turkish = this->turkish();
    // m_index keeps this function and may call it again from find(), long after openDictd() has
    // returned, so what it needs is captured by value.
    auto build = [indexPath, turkish](HeadwordEntries &entries, QString &why) {
        QByteArray text;
        if (!readSmallFile(indexPath, kMaxIndexFile, text, why))
            return false;
        // One more than the line ends, for a last line that has none.
        entries.reserve(size_t(text.count('\n')) + 1, text.size());
        qsizetype at = 0;
        while (at < text.size()) {
            qsizetype end = text.indexOf('\n', at);
            if (end < 0)
                end = text.size();
            // Looks into `text` without a copy; the fields split off below are copies of their
            // own.
            const QByteArray line = QByteArray::fromRawData(text.constData() + at, end - at);
            at = end + 1;
            const QList<QByteArray> fields = line.split('\t');
            // Headword, offset and size, parted by tabs: "dip", "Bk", "I" is an article of 8 bytes
            // at offset 100. Further fields are ignored, and trimming the size drops a carriage
            // return at the line's end.
            quint64 offset = 0, size = 0;
            if (fields.size() < 3 || fields[0].isEmpty() || fields[0].size() > kMaxHeadword
                || !base64Number(fields[1], offset) || !base64Number(fields[2].trimmed(), size) || size > 0xffffffffu)
                continue; // a damaged line costs that word only
            if (!entries.add(foldUtf8(fields[0], turkish), fields[0], offset, quint32(size))) {
                why = tooLarge(indexPath);
                return false;
            }
        }
        // An index without one good line is an error, so that an empty cache is not kept for it.
        if (entries.empty()) {
            why = QStringLiteral("%1 holds no entries.").arg(QDir::toNativeSeparators(indexPath));
            return false;
        }
        return true;
    };
    if (!m_index.open(cacheFile(cacheFolder, m_path), stampOf({m_path, data}), build, error))
        return false;
    // The dictionary names itself in a header entry, found through the index when it lies
    // beyond where readDictdName() looked.
    for (const char *header : {"00-database-short", "00databaseshort"}) {
        if (named)
            break;
        // The hits lead into the data file like any others, so the same reading works for the
        // header as for an article.
        for (const HeadwordIndex::Hit &hit : m_index.find(fold(QLatin1String(header), false), 1)) {
            QByteArray raw;
            QString ignored;
            // A name is short; an entry of more than 4,096 bytes is not read, and the next header
            // is tried.
            if (hit.size > 4096 || !m_data.read(hit.offset, hit.size, raw, ignored))
                continue;
            QStringList lines = QString::fromUtf8(raw).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // The text may begin with the header's own headword, which is not the name.
            if (!lines.isEmpty() && lines.first().trimmed() == QLatin1String(header))
                lines.removeFirst();
            if (!lines.isEmpty() && !lines.first().trimmed().isEmpty()) {
                // The languages are not taken from the name here, unlike in readDictdName(): the
                // index is already folded and stamped by the language settled before.
                m_name = lines.first().trimmed().left(120);
                return true;
            }
        }
    }
    // Having no name is no failure: the file's base name set in open() stays.
    return true;
}

bool Source::readDictdName()
{
    // dictd sorts its header entries first: the index's beginning holds them.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // 256 KiB are enough for a beginning that holds the headers, and spare reading an index of
    // many megabytes at each start.
    const QByteArray head = file.read(256 << 10);
    for (const QByteArray &line : head.split('\n')) {
        if (!line.startsWith("00-database-short\t") && !line.startsWith("00databaseshort\t"))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        quint64 offset = 0, size = 0;
        QByteArray raw;
        QString ignored;
        if (fields.size() < 3 || !base64Number(fields[1], offset) || !base64Number(fields[2].trimmed(), size) || size > 4096
            || !m_data.read(offset, quint32(size), raw, ignored))
            return false;
        QStringList lines = QString::fromUtf8(raw).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!lines.isEmpty() && lines.first().trimmed() == QString::fromLatin1(fields[0]))
            lines.removeFirst();
        if (lines.isEmpty() || lines.first().trimmed().isEmpty())
            return false;
        m_name = lines.first().trimmed().left(120);
        // Only when neither the user nor the file's name gave a language.
        if (m_from.isEmpty())
            languagesFromName(m_name, m_from, m_to);
        return true;
    }
    return false;
}

bool Source::openStarDict(const QString &cacheFolder, QString &error)
{
    QByteArray info;
    if (!readSmallFile(m_path, 64 << 10, info, error))
        return false;
    const QList<QByteArray> lines = info.split('\n');
    // Trimmed, so that a file with carriage returns at its line ends is accepted too.
    if (lines.isEmpty() || lines.first().trimmed() != "StarDict's dict ifo file") {
        error = QStringLiteral("it is not a StarDict .ifo file.");
        return false;
    }
    QHash<QByteArray, QByteArray> keys;
    for (const QByteArray &line : lines) {
        const qsizetype eq = line.indexOf('=');
        // A line without "=", or with nothing before it, is skipped. When a key comes twice, the
        // later value stands.
        if (eq > 0)
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    // An .ifo that does not give the width means 32 bits. Any other width would put the index's
    // entries at other places than the loop below reads.
    if (const QByteArray bits = keys.value("idxoffsetbits", "32"); bits != "32") {
        error = QStringLiteral("its offsets are %1-bit; only 32-bit StarDict dictionaries are read.").arg(QString::fromLatin1(bits));
        return false;
    }
    if (!keys.value("bookname").isEmpty())
        m_name = QString::fromUtf8(keys.value("bookname")).left(120);
    // The languages its name declares, when the file's name says none: before the index is built,
    // whose headwords are folded as the source language does.
    if (m_from.isEmpty())
        languagesFromName(m_name, m_from, m_to);
    // The kinds of an article's fields when all articles share them; articleText() needs it,
    // because the data then leaves them out.
    m_sameTypes = keys.value("sametypesequence");
    const QString base = m_path.left(m_path.size() - kStarDictInfo.size());
    const QString idx = existing(base, {".idx", ".idx.gz"});
    const QString data = existing(base, {".dict.dz", ".dict"});
    const QString syn = existing(base, {".syn"});
    if (idx.isEmpty() || data.isEmpty()) {
        error = QStringLiteral("there is no %1 beside it.").arg(idx.isEmpty() ? QStringLiteral(".idx") : QStringLiteral(".dict"));
        return false;
    }
    if (!m_data.open(data, error))
        return false;
    const bool turkish = this->turkish();
    const QByteArray wordCount = keys.value("wordcount"), synonymCount = keys.value("synwordcount");
    auto build = [idx, syn, turkish, wordCount, synonymCount](HeadwordEntries &entries, QString &why) {
        QByteArray text;
        if (!readSmallFile(idx, kMaxIndexFile, text, why))
            return false;
        if (idx.endsWith(QLatin1String(".gz"))) {
            QByteArray unpacked;
            // The limit holds for the unpacked size as well, since a small packed file can unpack
            // to a very large one.
            if (!gunzip(text, kMaxIndexFile, unpacked, why)) {
                why = QDir::toNativeSeparators(idx) + QLatin1Char(' ') + why;
                return false;
            }
            text = std::move(unpacked);
        }
        // Reserved at once from the counts the .ifo gives: growing by doubling would want, for a
        // moment, the records twice over.
        const qint64 synSize = syn.isEmpty() ? 0 : qMin(QFileInfo(syn).size(), kMaxIndexFile);
        // The smallest .idx entry is a letter, a NUL and two 4-byte numbers, 10 bytes; the
        // smallest .syn entry is a letter, a NUL and one number, 6.
        const size_t words = countHint(wordCount, text.size(), 10), synonyms = countHint(synonymCount, synSize, 6);
        // Nine bytes of each .idx entry are not word, and each word is stored twice, as key and as
        // headword: 1,000 entries in 19,000 bytes need 2 * (19,000 - 9,000) = 20,000. A synonym
        // adds a key only, its entry less five bytes.
        entries.reserve(words + synonyms, 2 * (text.size() - qint64(words) * 9) + synSize - qint64(synonyms) * 5);
        // word, NUL, offset and size as 32-bit big-endian numbers
        const auto *p = reinterpret_cast<const uchar *>(text.constData());
        const qsizetype n = text.size();
        qsizetype at = 0;
        while (at < n) {
            // Searched only as far as a headword may reach, so a damaged file without NULs is not
            // read to its end.
            const void *nul = std::memchr(p + at, 0, size_t(qMin<qsizetype>(n - at, kMaxHeadword + 1)));
            if (!nul)
                break;
            const qsizetype end = static_cast<const uchar *>(nul) - p;
            if (end + 9 > n)
                break;
            const QByteArrayView headword(p + at, end - at);
            // For "dip" at byte 0 the NUL is at 3, the offset at 4, the size at 8 and the next
            // entry at 12.
            if (!entries.add(foldUtf8(headword, turkish), headword, qFromBigEndian<quint32>(p + end + 1),
                             qFromBigEndian<quint32>(p + end + 5))) {
                why = tooLarge(idx);
                return false;
            }
            at = end + 9;
        }
        // A break above leaves `at` on the entry that could not be read, and that is the place the
        // message gives.
        if (at < n || entries.empty()) {
            why = QStringLiteral("%1 is damaged at byte %2.").arg(QDir::toNativeSeparators(idx)).arg(at);
            return false;
        }
        if (syn.isEmpty())
            return true;
        text = QByteArray(); // the index's text is in the entries now
        // Synonyms: word, NUL, the number of the .idx entry it leads to. Read a piece at a time:
        // a .syn can be far larger than the index it leads into.
        QFile file;
        if (!openSmallFile(syn, kMaxIndexFile, file, why))
            return false;
        // Taken before any synonym is added. Each .idx entry became one record in the file's
        // order, so a synonym's number is a record's position, but only below this count; larger
        // numbers are skipped.
        const size_t known = entries.size();
        QByteArray buffer;
        qint64 before = 0; // the bytes of the file before the buffer
        at = 0;
        bool end = false, damaged = false;
        while (!damaged) {
            const auto *s = reinterpret_cast<const uchar *>(buffer.constData());
            const qsizetype m = buffer.size();
            while (at < m) {
                const void *nul = std::memchr(s + at, 0, size_t(qMin<qsizetype>(m - at, kMaxHeadword + 1)));
                // Without a NUL the word may just go on in the next piece. It is damage only when
                // more bytes are waiting than a headword may have.
                if (!nul) {
                    damaged = m - at > kMaxHeadword;
                    break;
                }
                const qsizetype wordEnd = static_cast<const uchar *>(nul) - s;
                // The word is whole but its number is not yet: `at` stays on the word, and both
                // are read again with the next piece.
                if (wordEnd + 5 > m)
                    break;
                const quint32 target = qFromBigEndian<quint32>(s + wordEnd + 1);
                if (target < known && !entries.addKey(target, foldUtf8(QByteArrayView(s + at, wordEnd - at), turkish))) {
                    why = tooLarge(syn);
                    return false;
                }
                at = wordEnd + 5;
            }
            // `end` is looked at only after the buffer has been gone through once more, so the
            // last entries are not lost.
            if (damaged || end)
                break;
            // Drops what has been read and keeps a cut entry at the front, where the next piece
            // completes it. `before` grows by as much, so that positions in messages count from
            // the file's beginning.
            buffer.remove(0, at);
            before += at;
            at = 0;
            const QByteArray piece = file.read(1 << 20);
            end = piece.isEmpty();
            buffer += piece;
            // Counted on the bytes read, as the file may have grown since its size was checked.
            if (before + buffer.size() > kMaxIndexFile) {
                why = QStringLiteral("%1 is larger than %2.").arg(syn, limitText(kMaxIndexFile));
                return false;
            }
        }
        // Bytes left over at the end of the file are an entry cut short.
        if (damaged || at < buffer.size()) {
            why = QStringLiteral("%1 is damaged at byte %2.").arg(QDir::toNativeSeparators(syn)).arg(before + at);
            return false;
        }
        return true;
    };
    // All the files count for the stamp, so a .syn added or taken away later has the index built
    // again.
    QStringList files{m_path, idx, data};
    if (!syn.isEmpty())
        files << syn;
    return m_index.open(cacheFile(cacheFolder, m_path), stampOf(files), build, error);
}

// `max` limits the hits and not the articles: header entries, articles that cannot be read and
// empty ones are left out, and none are fetched in their place. One unreadable article does not
// stop the rest; `error`, which may be null, keeps the last reason.
std::vector<Article> Source::lookup(const QString &word, int max, QString *error)
{
    std::vector<Article> articles;
    const QByteArray key = fold(word, turkish());
    if (key.isEmpty() || key.size() > kMaxHeadword * 4)
        return articles;
    for (const HeadwordIndex::Hit &hit : m_index.find(key, max)) {
        if (isMetadata(hit.headword))
            continue;
        QByteArray raw;
        QString why;
        if (!m_data.read(hit.offset, hit.size, raw, why)) {
            if (error)
                *error = QStringLiteral("The dictionary %1 %2").arg(m_name, why);
            continue;
        }
        const QString text = articleText(raw);
        if (!text.isEmpty())
            articles.push_back({m_name, QString::fromUtf8(hit.headword), text});
    }
    return articles;
}

QString Source::articleText(const QByteArray &raw) const
{
    if (m_format == Format::Dictd)
        return QString::fromUtf8(raw).trimmed();
    QStringList parts;
    const qsizetype n = raw.size();
    qsizetype at = 0;
    // Reads one field at `at` and moves `at` past it. Small letters mark text ended by a NUL,
    // other types mark data led by its size; the last field of a fixed sequence has neither NUL
    // nor size and takes the rest.
    auto field = [&](char type, bool last) {
        QByteArray data;
        if (QChar::fromLatin1(type).isLower()) { // text up to a NUL, or to the end when last
            qsizetype end = last ? n : raw.indexOf('\0', at);
            if (end < 0)
                end = n;
            data = raw.mid(at, end - at);
            at = end + 1;
        } else { // binary data after its 32-bit size
            if (last) {
                at = n;
                return;
            }
            if (at + 4 > n) {
                at = n;
                return;
            }
            const quint32 size = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(raw.constData() + at));
            // The size is compared with what is left before it is added, so a damaged one ends the
            // article and cannot carry `at` past it.
            at = (quint64(size) > quint64(n - at - 4)) ? n : at + 4 + qsizetype(size);
            return;
        }
        const QString text = QString::fromUtf8(data);
        switch (type) {
        case 'm': case 'l': case 't': case 'y': case 'k': case 'w':
            parts << text.trimmed();
            break;
        case 'g': case 'h': case 'x':
            parts << plainText(text);
            break;
        default: // resources and unknown kinds are not text
            break;
        }
    };
    // With the sequence "tm" the bytes "dip", NUL, "to plunge" are a field t and a field m, which
    // come out as two lines.
    if (!m_sameTypes.isEmpty()) {
        for (qsizetype i = 0; i < m_sameTypes.size() && at < n; ++i)
            field(m_sameTypes[i], i + 1 == m_sameTypes.size());
    } else {
        while (at < n) {
            // Without a sequence each field begins with its own type letter. No field counts as
            // last here, and a text whose NUL is missing runs to the end.
            const char type = raw[at++];
            field(type, false);
        }
    }
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n')).trimmed();
}

// One pass from left to right: tags are dropped, some of them leaving a line break, entities are
// decoded, and the rest is copied.
QString plainText(const QString &markup)
{
    QString out;
    out.reserve(markup.size());
    const qsizetype n = markup.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = markup[i];
        if (c == QLatin1Char('<')) {
            // A tag that is not closed ends the text here, and what follows it is dropped.
            const qsizetype end = markup.indexOf(QLatin1Char('>'), i);
            if (end < 0)
                break;
            QStringView tag = QStringView(markup).mid(i + 1, end - i - 1).trimmed();
            if (tag.startsWith(QLatin1Char('/')))
                tag = tag.mid(1);
            qsizetype nameEnd = 0;
            // The name ends at a space or a slash, so "br/" and "p class=x" give "br" and "p".
            while (nameEnd < tag.size() && !tag[nameEnd].isSpace() && tag[nameEnd] != QLatin1Char('/'))
                ++nameEnd;
            const QString name = tag.left(nameEnd).toString().toLower();
            static const QStringList breaks{QStringLiteral("br"), QStringLiteral("p"), QStringLiteral("div"),
                                            QStringLiteral("li"), QStringLiteral("tr"), QStringLiteral("def"),
                                            QStringLiteral("ex"), QStringLiteral("blockquote")};
            // Opening and closing tags both count, and the test for a line break already there
            // keeps "</p><p>" from leaving an empty line.
            if (breaks.contains(name) && !out.endsWith(QLatin1Char('\n')))
                out += QLatin1Char('\n');
            i = end;
        } else if (c == QLatin1Char('&')) {
            // An entity is short: the ';' is looked for only that far, or an article of many
            // '&' would be searched to its end from each of them.
            const qsizetype near = QStringView(markup).mid(i, 11).indexOf(QLatin1Char(';'));
            const qsizetype end = near < 0 ? -1 : i + near;
            const QStringView entity = end > i ? QStringView(markup).mid(i + 1, end - i - 1) : QStringView();
            static const QHash<QString, QChar> named{{QStringLiteral("amp"), QLatin1Char('&')}, {QStringLiteral("lt"), QLatin1Char('<')},
                                                     {QStringLiteral("gt"), QLatin1Char('>')}, {QStringLiteral("quot"), QLatin1Char('"')},
                                                     {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0xa0)}};
            bool ok = false;
            uint code = 0;
            if (entity.startsWith(QLatin1String("#x")) || entity.startsWith(QLatin1String("#X")))
                code = entity.mid(2).toUInt(&ok, 16);
            else if (entity.startsWith(QLatin1Char('#')))
                code = entity.mid(1).toUInt(&ok, 10);
            // Zero, surrogates and numbers beyond Unicode are no characters; such an entity stays
            // in the text as written.
            if (ok && code > 0 && code <= 0x10ffff && !QChar::isSurrogate(code)) {
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
                i = end;
            } else if (named.contains(entity.toString())) {
                // What is decoded goes straight to `out` and is not looked at again, so "&amp;lt;"
                // becomes "&lt;" and not "<".
                out += named.value(entity.toString());
                i = end;
            } else {
                // Only the "&" is copied; the characters after it follow as ordinary text.
                out += c;
            }
        } else {
            out += c;
        }
    }
    static const QRegularExpression blankLines(QStringLiteral("\n[ \t]*\n[\\s]*\n"));
    // Two or more blank lines in a row become one: three line breaks are made two, and two stay as
    // they are.
    out.replace(blankLines, QStringLiteral("\n\n"));
    return out.trimmed();
}

} // namespace offline
