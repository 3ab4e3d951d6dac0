/*
 * Creates a dictionary file from a schema and fills its table Words from a tab-separated list.
 * Each function opens its own handle on the file and reports failure by throwing
 * db::DatabaseError. The import inserts its rows inside one transaction, committed after the last
 * line.
 */
#include "DictionaryFile.h"
#include "platform/Translate.h"

#include "db/DatabaseError.h"
#include "db/LineBreaks.h"
#include "db/Statement.h"

#include <QFile>
#include <QFileInfo>

namespace store {

void createDictionary(const QString &path, const QString &schemaSql)
{
    if (QFileInfo::exists(path))
        throw db::DatabaseError(Lexmira::tr("'%1' exists already").arg(path));
    db::FileHandle file(path, db::FileHandle::Mode::Create);
    db::execute(file.get(), schemaSql);
}

int importWords(const QString &path, const QString &tsvPath)
{
    QFile tsv(tsvPath);
    if (!tsv.open(QIODevice::ReadOnly))
        throw db::DatabaseError(Lexmira::tr("Cannot read '%1'").arg(tsvPath));
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    db::Transaction transaction(file.get());
    int count = 0;
    {
        db::Statement insert(file.get(), QStringLiteral("INSERT INTO Words (Word, DefForTest, Definition, Example) VALUES (?, ?, ?, ?)"));
        while (!tsv.atEnd()) {
            const QString line = QString::fromUtf8(tsv.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char('\t'));
            for (int i = 0; i < 4; ++i) {
                // trimmed() has also cut trailing tabs, so a line may have fewer than four parts:
                // "word<TAB>short" gives two, and Definition and Example get an empty text. Parts
                // beyond the fourth are ignored.
                QString text = i < parts.size() ? parts[i] : QString();
                text = db::storedLineBreaks(text.replace(QLatin1String("\\n"), QLatin1String("\n")));
                insert.bind(i + 1, text);
            }
            insert.step();
            insert.reset();
            ++count;
        }
    }
    // The block above has ended, so the insert statement is gone before the commit.
    transaction.commit();
    return count;
}

} // namespace store
