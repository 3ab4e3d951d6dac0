// SPDX-License-Identifier: GPL-3.0-or-later
#include "Import.h"
#include "platform/Translate.h"

#include "DelimitedBytes.h"
#include "Jet.h"
#include "Kvtml.h"
#include "db/Collation.h"
#include "db/DatabaseError.h"
#include "db/LargePages.h"
#include "db/SharedFile.h"
#include "db/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <unordered_map>

namespace interchange {

namespace {

// Equal under the dictionary's comparison means equal keys; a match is confirmed by the
// comparison itself, so a hash collision never makes two words one.
quint64 wordKey(const char *utf8, int length)
{
    quint64 k;
    if (db::turkishKey(utf8, length, k))
        return k & ~(quint64(1) << 63);
    return db::turkishSortKeyHash(utf8, length) | (quint64(1) << 63);
}

// The words a dictionary holds, by key, in one open-addressed table of 8-byte slots (a part
// of the key and the word's number), so that a lookup mostly touches one cache line: with
// a node per word an import spent a quarter of its time in the allocator and in cache misses.
// Each word's text is kept in one buffer and looked at only when keys meet.
class HeldWords {
public:
    explicit HeldWords(size_t expected)
    {
        // Room for the words expected at once, in large pages: a fresh small page costs a
        // fault, and an import of short words spent a third of its time on them.
        m_words.reserve(expected);
        db::adviseLargePages(m_words.data(), expected * sizeof(Word));
        m_texts.reserve(qsizetype(expected) * 12);
        db::adviseLargePages(m_texts.data(), size_t(m_texts.capacity()));
        grow(expected * 4 / 3 + 64);
    }
    // The row of a word held; key is the word's wordKey. Remembers where the word would go,
    // for an add of the same key right after.
    std::optional<qint64> find(const char *utf8, int length, quint64 key)
    {
        const quint32 tag = tagOf(key);
        size_t i = key & m_mask;
        for (; m_slots[i].number != 0; i = (i + 1) & m_mask) {
            if (m_slots[i].tag != tag)
                continue;
            const Word &e = m_words[m_slots[i].number - 1];
            if (db::turkishCompare(m_texts.constData() + e.offset, int(e.length), utf8, length) == 0)
                return e.rowId;
        }
        m_freeKey = key;
        m_free = i;
        m_freeKnown = true;
        return std::nullopt;
    }
    void prefetch(quint64 key) const { __builtin_prefetch(&m_slots[key & m_mask]); }
    void add(qint64 rowId, const char *utf8, int length, quint64 key)
    {
        m_words.push_back(Word{rowId, quint32(m_texts.size()), quint32(length)});
        m_texts.append(utf8, length);
        if (m_words.size() * 4 > (m_mask + 1) * 3) {
            m_freeKnown = false;
            grow((m_mask + 1) * 2); // places every word, this one too
            return;
        }
        size_t i = key & m_mask;
        if (m_freeKnown && m_freeKey == key)
            i = m_free;
        else
            while (m_slots[i].number != 0)
                i = (i + 1) & m_mask;
        m_slots[i] = Slot{tagOf(key), quint32(m_words.size())};
        m_freeKnown = false;
    }

private:
    struct Slot {
        quint32 tag = 0;
        quint32 number = 0; // 1 + the index in m_words; 0: free
    };
    struct Word {
        qint64 rowId;
        quint32 offset, length; // 16 bytes a word: the words' texts stay far below 4 GiB
    };
    static quint32 tagOf(quint64 key) { return quint32(key >> 32) ^ quint32(key); }
    void grow(size_t wanted)
    {
        size_t size = 64;
        while (size < wanted)
            size *= 2;
        // In large pages where the system gives them: filled at once, a page fault each
        // small page. The old table goes first, so the two are never held together.
        m_slots.reset();
        m_slots.reset(static_cast<Slot *>(db::allocateLarge(size * sizeof(Slot))));
        std::fill_n(m_slots.get(), size, Slot());
        m_mask = size - 1;
        for (size_t w = 0; w < m_words.size(); ++w) {
            // The key again from the text: rare enough not to keep it beside every word.
            const quint64 key = wordKey(m_texts.constData() + m_words[w].offset, int(m_words[w].length));
            size_t i = key & m_mask;
            while (m_slots[i].number != 0)
                i = (i + 1) & m_mask;
            m_slots[i] = Slot{tagOf(key), quint32(w + 1)};
        }
        m_freeKnown = false;
    }
    std::unique_ptr<Slot[], db::FreeLarge> m_slots; // m_mask + 1 of them, at most three quarters used
    std::vector<Word> m_words;
    size_t m_mask = 0;
    bool m_freeKnown = false; // the last find's free slot, still free
    quint64 m_freeKey = 0;
    size_t m_free = 0;
    QByteArray m_texts;
};

// UTF-8 of a text, into the row's own storage: no allocation per field once it has grown.
class Utf8 {
public:
    DelimitedBytes::Text of(const QString &text, std::string &out)
    {
        out.resize(size_t(m_encoder.requiredSpace(text.size())));
        char *end = m_encoder.appendToBuffer(out.data(), text);
        return {out.data(), int(end - out.data())};
    }

private:
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

// A text of a row as bound into the statements: UTF-8, null where the source gives none.
using Text = DelimitedBytes::Text;
using Row = DelimitedBytes::Row;

void bindText(sqlite3_stmt *statement, int index, Text text)
{
    if (!text.data)
        sqlite3_bind_null(statement, index);
    else // UTF-8, as the file stores text: SQLite need not convert it
        sqlite3_bind_text(statement, index, text.size ? text.data : "", text.size, SQLITE_STATIC);
}

// Records read already, each text made UTF-8.
class RecordRows {
public:
    explicit RecordRows(const ReadResult &data) : m_data(data) {}
    int total() const { return int(m_data.words.size()); }
    int read() const { return m_data.rowsRead; }
    std::vector<Problem> problems() const { return m_data.problems; }
    bool next(Row &row)
    {
        if (m_next >= m_data.words.size())
            return false;
        const WordRecord &w = m_data.words[m_next++];
        const QString *sources[4] = {&w.word, &w.defForTest, &w.definition, &w.example};
        for (int f = 0; f < 4; ++f)
            row.texts[f] = sources[f]->isNull() ? Text{} : m_utf8.of(*sources[f], row.storage[f]);
        return true;
    }

private:
    const ReadResult &m_data;
    size_t m_next = 0;
    Utf8 m_utf8;
};

// Delimited text's rows straight from its bytes.
class ByteRows {
public:
    ByteRows(const DelimitedBytes &source, const ColumnMap &map) : m_source(source), m_rows(source, map) {}
    int total() const { return m_source.rowCount(); }
    int read() const { return m_rows.read(); }
    std::vector<Problem> problems() const { return m_rows.problems(); }
    bool next(Row &row) { return m_rows.next(row); }

private:
    const DelimitedBytes &m_source;
    DelimitedBytes::Rows m_rows;
};

Summary cancelledAfter(int read)
{
    Summary cancelled;
    cancelled.cancelled = true;
    cancelled.read = read;
    return cancelled; // the transaction rolls back
}

template <typename Rows>
Summary importRows(sqlite3 *db, Rows &rows, const std::vector<ResultRecord> &results, Duplicates duplicates,
                   const Progress &progress, ImportLog *log)
{
    Summary summary;
    const int total = rows.total();
    std::optional<HeldWords> held;
    if (duplicates != Duplicates::Add) {
        held.emplace(size_t(total));
        db::Statement select(db, QStringLiteral("SELECT rowid, Word FROM Words"));
        while (select.step()) {
            int length = 0;
            const char *text = select.columnText(1, length);
            if (text)
                held->add(select.columnInt64(0), text, length, wordKey(text, length));
        }
    }
    db::Transaction transaction(db);
    db::Statement insert(db, QStringLiteral("INSERT INTO Words (Word, DefForTest, Definition, Example) VALUES (?, ?, ?, ?)"));
    // A text the source leaves empty or does not give keeps what the dictionary holds.
    db::Statement update(db, QStringLiteral(
        "UPDATE Words SET DefForTest = coalesce(nullif(?1, ''), DefForTest), Definition = coalesce(nullif(?2, ''), Definition), "
        "Example = coalesce(nullif(?3, ''), Example) WHERE rowid = ?4"));
    // One row read ahead: the slot its word needs comes into the cache while this row is
    // stored (an import of short words spent an eighth of its time waiting on the slots).
    Row read[2];
    quint64 nextKey = 0;
    const auto readAhead = [&](Row &into) {
        if (!rows.next(into))
            return false;
        nextKey = wordKey(into.texts[0].data, into.texts[0].size);
        if (held)
            held->prefetch(nextKey);
        return true;
    };
    bool ahead = readAhead(read[0]);
    for (int i = 0; ahead; ++i) {
        const Row &source = read[i % 2];
        const quint64 key = nextKey;
        ahead = readAhead(read[(i + 1) % 2]);
        if (progress && i % 1000 == 0 && !progress(i, total))
            return cancelledAfter(rows.read() - (ahead ? 1 : 0));
        const Text *texts = source.texts;
        const Text word = texts[0];
        const std::optional<qint64> row = held ? held->find(word.data, word.size, key) : std::nullopt;
        if (row && duplicates == Duplicates::Skip) {
            ++summary.skipped;
            continue;
        }
        if (row) {
            if (log && log->beforeUpdate)
                log->beforeUpdate(*row);
            for (int f = 1; f < 4; ++f)
                bindText(update.get(), f, texts[f]);
            update.bind(4, *row);
            update.step();
            update.reset();
            if (log)
                log->updated.push_back(*row);
            ++summary.updated;
            continue;
        }
        for (int f = 0; f < 4; ++f)
            bindText(insert.get(), f + 1, texts[f]);
        insert.step();
        sqlite3_reset(insert.get()); // every parameter is bound again for the next row
        const qint64 added = sqlite3_last_insert_rowid(db);
        if (log)
            log->added.push_back(added);
        if (held)
            held->add(added, word.data, word.size, key);
        ++summary.added;
    }
    summary.read = rows.read();
    summary.problems = rows.problems();
    if (!results.empty()) {
        db::Statement result(db, QStringLiteral("INSERT INTO Results (TotalQuestion, \"True\", TestDate, TestName) VALUES (?, ?, ?, ?)"));
        for (const ResultRecord &r : results) {
            result.bind(1, r.totalQuestion);
            result.bind(2, r.right);
            result.bind(3, r.testDate.isNull() ? QVariant() : QVariant(r.testDate));
            result.bind(4, r.testName.isNull() ? QVariant() : QVariant(r.testName));
            result.step();
            result.reset();
            if (log)
                log->results.push_back(sqlite3_last_insert_rowid(db));
            ++summary.results;
        }
    }
    if (progress && !progress(total, total))
        return cancelledAfter(summary.read);
    transaction.commit();
    return summary;
}

} // namespace

QString Summary::text() const
{
    QString s = cancelled ? Lexmira::tr("The import was cancelled; the dictionary is as it was.\n\n") : QString();
    s += Lexmira::tr("Rows read: %1\nAdded: %2\nUpdated: %3\nSkipped: %4").arg(read).arg(added).arg(updated).arg(skipped);
    if (results > 0)
        s += Lexmira::tr("\nTest results added: %1").arg(results);
    if (!problems.empty()) {
        s += Lexmira::tr("\n\nProblems (%1):").arg(problems.size());
        for (size_t i = 0; i < problems.size() && i < 10; ++i)
            s += problems[i].line > 0 ? Lexmira::tr("\nline %1: %2").arg(problems[i].line).arg(problems[i].text)
                                      : QStringLiteral("\n%1").arg(problems[i].text);
        if (problems.size() > 10)
            s += QStringLiteral("\n…");
    }
    return s;
}

Summary importInto(sqlite3 *db, const ReadResult &data, Duplicates duplicates, const Progress &progress, ImportLog *log)
{
    RecordRows rows(data);
    return importRows(db, rows, data.results, duplicates, progress, log);
}

Summary importInto(sqlite3 *db, const DelimitedBytes &source, const ColumnMap &map, Duplicates duplicates,
                   const Progress &progress, ImportLog *log)
{
    ByteRows rows(source, map);
    return importRows(db, rows, {}, duplicates, progress, log);
}

namespace {

template <typename... Source>
Summary importIntoPath(const QString &path, Duplicates duplicates, const Progress &progress, const Source &...source)
{
    try {
        db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
        return importInto(file.get(), source..., duplicates, progress);
    } catch (...) {
        // The handle is closed here; a transaction it could not roll back goes now.
        db::rollBackLeftovers(path);
        throw;
    }
}

} // namespace

Summary importIntoFile(const QString &path, const ReadResult &data, Duplicates duplicates, const Progress &progress)
{
    return importIntoPath(path, duplicates, progress, data);
}

Summary importIntoFile(const QString &path, const DelimitedBytes &source, const ColumnMap &map, Duplicates duplicates,
                       const Progress &progress)
{
    return importIntoPath(path, duplicates, progress, source, map);
}

void backupBeside(sqlite3 *db, const QString &path)
{
    const QString target = path + QStringLiteral(".bak");
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    sqlite3 *copy = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(temporary).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(copy);
        throw db::DatabaseError(Lexmira::tr("The backup copy %1 cannot be made.").arg(target));
    }
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", db, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup)
        rc = sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    // The copy is a plain file like the dictionary was, not one in write-ahead-log mode.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(copy);
    if (rc != SQLITE_OK) {
        QFile::remove(temporary);
        throw db::DatabaseError(Lexmira::tr("The backup copy %1 cannot be made.").arg(target));
    }
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        throw db::DatabaseError(Lexmira::tr("The backup copy %1 cannot be made.").arg(target));
    }
}

std::vector<WordRecord> readDictionary(sqlite3 *db)
{
    std::vector<WordRecord> words;
    db::Statement select(db, QStringLiteral("SELECT Word, DefForTest, Definition, Example FROM Words"));
    auto text = [&select](int column) {
        int length = 0;
        const char *p = select.columnText(column, length);
        return p ? QString::fromUtf8(p, length) : QString();
    };
    while (select.step())
        words.push_back(WordRecord{text(0), text(1), text(2), text(3), 0});
    return words;
}

bool writeDictionaryDelimited(sqlite3 *db, QIODevice &out)
{
    QByteArray buffer = delimitedHeader();
    buffer.reserve(2 << 20);
    db::Statement select(db, QStringLiteral("SELECT Word, DefForTest, Definition, Example FROM Words"));
    while (select.step()) {
        for (int c = 0; c < 4; ++c) {
            int length = 0;
            const char *text = select.columnText(c, length);
            if (c > 0)
                buffer += '\t';
            appendDelimitedField(buffer, text ? text : "", text ? length : 0, c == 0);
        }
        buffer += '\n';
        if (buffer.size() >= (1 << 20)) {
            if (out.write(buffer) != buffer.size())
                return false;
            buffer.resize(0); // keeps the room
        }
    }
    return out.write(buffer) == buffer.size();
}

bool createFromTemplate(const QString &templatePath, const QString &target, QString &error)
{
    switch (db::copyToNewFile(templatePath, target)) {
    case db::CopyResult::Copied:
        return true;
    case db::CopyResult::TargetExists:
        error = QStringLiteral("%1 exists already.").arg(target);
        break;
    case db::CopyResult::SourceUnreadable:
        error = Lexmira::tr("The template %1 cannot be read.").arg(templatePath);
        break;
    case db::CopyResult::TargetUnwritable:
        error = QStringLiteral("%1 cannot be written.").arg(target);
        break;
    }
    return false;
}

Format formatFor(const QString &path, bool reading)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mdb"))
        return reading && isJetFile(path) ? Format::Access : Format::Dictionary;
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("tsv") || suffix == QLatin1String("txt"))
        return Format::Delimited;
    if (suffix == QLatin1String("kvtml"))
        return Format::Kvtml;
    return Format::Unknown;
}

QString formatName(Format format)
{
    switch (format) {
    case Format::Dictionary: return Lexmira::tr("Lexmira dictionary");
    case Format::Access: return Lexmira::tr("Access dictionary");
    case Format::Delimited: return Lexmira::tr("Delimited text");
    case Format::TrainerCsv: return Lexmira::tr("Vocabulary trainer CSV");
    case Format::Kvtml: return Lexmira::tr("KVTML");
    case Format::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

ReadResult readFile(const QString &path, Format format, const DelimitedOptions &delimited, const QString &codePage,
                    const KeepGoing &keepGoing)
{
    ReadResult result;
    if (format == Format::Access)
        return readJet(path, codePage, JetLimits::defaults(), keepGoing);
    if (format == Format::Dictionary) {
        if (!checkSourceFile(path, result.error, std::numeric_limits<qint64>::max()))
            return result;
        try {
            db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
            result.words = readDictionary(file.get());
            result.rowsRead = int(result.words.size());
        } catch (const std::exception &e) {
            result.error = QStringLiteral("%1 is not a dictionary: %2").arg(path, QString::fromUtf8(e.what()));
        }
        return result;
    }
    QByteArray bytes;
    if (!readSourceFile(path, bytes, result.error))
        return result;
    switch (format) {
    case Format::Kvtml:
        return readKvtml(bytes);
    case Format::TrainerCsv: {
        DelimitedOptions o = delimited;
        o.plainCsv = true;
        return readDelimited(bytes, o);
    }
    case Format::Delimited:
        return readDelimited(bytes, delimited);
    default:
        result.error = QStringLiteral("%1: the format is not known by its name (.mdb, .csv, .tsv, .txt or .kvtml).").arg(path);
        return result;
    }
}

} // namespace interchange
