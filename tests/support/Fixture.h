#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

// A word row for fixtures: Word, DefForTest, Definition, Example; a null QString is NULL.
struct WordRow {
    QString word, defForTest, definition, example;
};

// A temporary folder holding Database/ (with Template.mdb), made the current directory
// for the fixture's lifetime.
class TempDatabaseFolder {
public:
    TempDatabaseFolder();
    ~TempDatabaseFolder();
    QString path() const { return m_dir.path(); }
    QString databaseFolder() const { return m_dir.path() + QStringLiteral("/Database"); }
    QString file(const QString &name) const { return databaseFolder() + QLatin1Char('/') + name; }

    // Makes Database/<name> from the schema with these words.
    QString makeDictionary(const QString &name, const QList<WordRow> &words) const;
    QString makeDictionary(const QString &name, const QStringList &words) const;
    QString makeStarterDictionary(const QString &name = QStringLiteral("Dictionary.mdb")) const;
    void writeFile(const QString &relativePath, const QByteArray &content) const;
    QByteArray readFile(const QString &relativePath) const;

private:
    QTemporaryDir m_dir;
    QString m_oldCurrent;
};

QString schemaSql();

// Runs SQL on a dictionary file directly, as another program would.
void runSql(const QString &dbPath, const QString &sql);

// Rows of a table as "a|b|c" lines, NULL shown as <null>, in rowid order.
QStringList tableRows(const QString &dbPath, const QString &sql);

// A number as a dictd index writes offsets and lengths: base 64, most significant digit first.
QByteArray dictdNumber(quint64 value);

// A plain dictd dictionary <folder>/<name>.index and .dict: each headword with its article,
// in the order given (the folder is made when missing).
void writeDictd(const QString &folder, const QString &name, const QList<QPair<QByteArray, QByteArray>> &articles);

} // namespace testing
