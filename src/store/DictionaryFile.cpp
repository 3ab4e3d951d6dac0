#include "DictionaryFile.h"

#include "db/DatabaseError.h"
#include "db/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace store {

namespace {

struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
};

} // namespace

void createDictionary(const QString &path, const QString &schemaSql)
{
    if (QFileInfo::exists(path))
        throw db::DatabaseError(QStringLiteral("'%1' exists already").arg(path));
    Handle h;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw db::DatabaseError(QStringLiteral("Cannot create '%1'").arg(path));
    db::execute(h.db, schemaSql);
}

int importWords(const QString &path, const QString &tsvPath)
{
    QFile tsv(tsvPath);
    if (!tsv.open(QIODevice::ReadOnly))
        throw db::DatabaseError(QStringLiteral("Cannot read '%1'").arg(tsvPath));
    Handle h;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw db::DatabaseError(QStringLiteral("Cannot open '%1'").arg(path));
    db::execute(h.db, QStringLiteral("BEGIN"));
    int count = 0;
    {
        db::Statement insert(h.db, QStringLiteral("INSERT INTO Words (Word, DefForTest, Definition, Example) VALUES (?, ?, ?, ?)"));
        while (!tsv.atEnd()) {
            const QString line = QString::fromUtf8(tsv.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char('\t'));
            for (int i = 0; i < 4; ++i) {
                QString text = i < parts.size() ? parts[i] : QString();
                text.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
                insert.bind(i + 1, text);
            }
            insert.step();
            insert.reset();
            ++count;
        }
    }
    db::execute(h.db, QStringLiteral("COMMIT"));
    return count;
}

} // namespace store
