/*
 * Builds the files the tests work on and reads them back. TempDatabaseFolder makes a temporary
 * folder with a Database folder in it and makes it current, so dictionaries can be opened by bare
 * name. The free functions go to a dictionary file through their own SQLite connection, opened and
 * closed within the call, so they see what is really stored. Fixture files that cannot be read or
 * written end the run through qFatal.
 */
#include "Fixture.h"

#include "db/Statement.h"
#include "store/DictionaryFile.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sqlite3.h>

namespace testing {

QString schemaSql()
{
    QFile f(QStringLiteral(LEXMIRA_SCHEMA));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("schema file missing");
    return QString::fromUtf8(f.readAll());
}

TempDatabaseFolder::TempDatabaseFolder()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Database"));
    store::createDictionary(file(QStringLiteral("Template.mdb")), schemaSql());
    // The old directory must be noted before the change, since the destructor goes back to it.
    m_oldCurrent = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
}

TempDatabaseFolder::~TempDatabaseFolder()
{
    // Runs before m_dir is destroyed, so the folder is no longer the current one when it is
    // removed; some systems refuse to delete a current directory.
    QDir::setCurrent(m_oldCurrent);
}

QString TempDatabaseFolder::makeDictionary(const QString &name, const QList<WordRow> &words) const
{
    const QString path = file(name);
    // A dictionary already there under this name is replaced, not added to.
    QFile::remove(path);
    store::createDictionary(path, schemaSql());
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    db::execute(db, QStringLiteral("BEGIN"));
    {
        // The inner block ends the statement's life before the commit and close; sqlite3_close()
        // refuses to close a connection that still has a statement open.
        db::Statement st(db, QStringLiteral("INSERT INTO Words VALUES (?, ?, ?, ?)"));
        for (const WordRow &w : words) {
            const QString values[] = {w.word, w.defForTest, w.definition, w.example};
            for (int i = 0; i < 4; ++i)
                st.bind(i + 1, values[i].isNull() ? QVariant() : QVariant(values[i]));
            st.step();
            // A statement that has been stepped must be reset before new values can be bound for
            // the next word.
            st.reset();
        }
    }
    db::execute(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
    return path;
}

QString TempDatabaseFolder::makeDictionary(const QString &name, const QStringList &words) const
{
    QList<WordRow> rows;
    // For "apple" the row is apple, short apple, definition of apple, example of apple.
    for (const QString &w : words)
        rows.append({w, QStringLiteral("short ") + w, QStringLiteral("definition of ") + w, QStringLiteral("example of ") + w});
    return makeDictionary(name, rows);
}

QString TempDatabaseFolder::makeStarterDictionary(const QString &name) const
{
    const QString path = file(name);
    QFile::remove(path);
    store::createDictionary(path, schemaSql());
    store::importWords(path, QStringLiteral(LEXMIRA_STARTER_WORDS));
    return path;
}

void TempDatabaseFolder::writeFile(const QString &relativePath, const QByteArray &content) const
{
    // The path is relative to the temporary folder, not to Database, and its parent folder must
    // exist already.
    QFile f(m_dir.path() + QLatin1Char('/') + relativePath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture file");
    f.write(content);
}

QByteArray TempDatabaseFolder::readFile(const QString &relativePath) const
{
    QFile f(m_dir.path() + QLatin1Char('/') + relativePath);
    // A file that cannot be opened reads as empty, so a missing and an empty file look the same to
    // the caller.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void runSql(const QString &dbPath, const QString &sql)
{
    sqlite3 *db = nullptr;
    // Creates the file when it does not exist, so a database without the dictionary schema can be
    // made this way.
    sqlite3_open(QFile::encodeName(dbPath).constData(), &db);
    db::execute(db, sql);
    sqlite3_close(db);
}

QByteArray dictdNumber(quint64 value)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    // Takes six bits at a time from the low end and puts each digit in front: 200 is 3 * 64 + 8,
    // giving "DI". The test comes last so that 0 still gives one digit, "A".
    do {
        out.prepend(alphabet[value & 63]);
        value >>= 6;
    } while (value);
    return out;
}

void writeDictd(const QString &folder, const QString &name, const QList<QPair<QByteArray, QByteArray>> &articles)
{
    QByteArray index, text;
    for (const auto &[headword, article] : articles) {
        // The offset is the text's size before this article is added, so the index line must come
        // first: articles of 5 and 3 bytes get offset and length A, F and then F, D.
        index += headword + '\t' + dictdNumber(quint64(text.size())) + '\t' + dictdNumber(quint64(article.size())) + '\n';
        text += article;
    }
    QDir().mkpath(folder);
    for (const auto &[suffix, content] : {std::pair{".index", index}, std::pair{".dict", text}}) {
        QFile f(QDir(folder).filePath(name + QLatin1String(suffix)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
            qFatal("cannot write fixture dictionary");
    }
}

QStringList tableRows(const QString &dbPath, const QString &sql)
{
    QStringList out;
    sqlite3 *db = nullptr;
    // Read-only, so a missing file is not created but gives an empty list. SQLite usually hands
    // out a connection even when opening fails, hence the close on that path too.
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    {
        db::Statement st(db, sql);
        while (st.step()) {
            QStringList cells;
            for (int c = 0; c < st.columnCount(); ++c) {
                const QVariant v = st.columnValue(c);
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
    }
    sqlite3_close(db);
    return out;
}

} // namespace testing
