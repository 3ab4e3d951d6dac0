/*
 * Opens a dictionary by name and decides whether a file is one. openDatabase turns the name into a
 * connection text, opens it and has the table Words checked before it switches on the write-ahead
 * log. checkCopy puts a file through the same column check on a read-only SQLite handle of its
 * own, after an integrity check and before a look at the kind of its tables. A refused file raises
 * db::DatabaseError, with the reason in its message.
 */
#include "OpenDatabase.h"
#include "Tables.h"
#include "platform/Translate.h"

#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/Statement.h"

#include <QFile>
#include <QStringList>
#include <memory>
#include <sqlite3.h>

namespace store {

QString designTimeConnectionString()
{
    return QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";User ID=Admin;Data Source=Database\\Dictionary.mdb;"
        "Mode=Share Deny None;Extended Properties=\"\";Locale Identifier=1055;Jet OLEDB:System database=\"\";"
        "Jet OLEDB:Registry Path=\"\";Jet OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5;"
        "Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
        "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=\"\";"
        "Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;"
        "Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without Replica Repair=False;"
        "Jet OLEDB:SFP=False");
}

QString connectionStringFor(const QString &databaseName)
{
    // For "Dictionary.mdb" this gives the same settings as the design-time text, differing only in
    // the spaces after the semicolons.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Password=\"\"; User ID=Admin; Data Source=Database\\")
        + databaseName
        + QStringLiteral(";")
        + QStringLiteral(" Mode=Share Deny None;Extended Properties=\"\";")
        + QStringLiteral(" Locale Identifier=1055;")
        + QStringLiteral(" Jet OLEDB:System database=\"\";")
        + QStringLiteral(" Jet OLEDB:Registry Path=\"\";")
        + QStringLiteral(" Jet OLEDB:Database Password=\"\";")
        + QStringLiteral(" Jet OLEDB:Engine Type=5;")
        + QStringLiteral(" Jet OLEDB:Database Locking Mode=1;")
        + QStringLiteral(" Jet OLEDB:Global Partial Bulk Ops=2;")
        + QStringLiteral(" Jet OLEDB:Global Bulk Transactions=1;")
        + QStringLiteral(" Jet OLEDB:New Database Password=\"\";")
        + QStringLiteral(" Jet OLEDB:Create System Database=False;")
        + QStringLiteral(" Jet OLEDB:Encrypt Database=False;")
        + QStringLiteral(" Jet OLEDB:Don't Copy Locale on Compact=False;")
        + QStringLiteral(" Jet OLEDB:Compact Without Replica Repair=False;")
        + QStringLiteral(" Jet OLEDB:SFP=False");
}

namespace {

// The table Words with its four columns, as a table (a view cannot be written).
void checkWordsTable(sqlite3 *db, const QString &name)
{
    QStringList columns;
    db::Statement info(db, QStringLiteral("PRAGMA table_info(\"Words\")"));
    // Column 1 of table_info is the column's name. Names are compared in lower case because SQLite
    // ignores case in them; extra columns do no harm.
    while (info.step())
        columns << info.columnValue(1).toString().toLower();
    // SQLite answers table_info for an unknown table with no rows rather than an error, so an
    // empty list means that there is no Words.
    if (columns.isEmpty())
        throw db::DatabaseError(Lexmira::tr("'%1' has no table Words, so it is not a dictionary.").arg(name));
    for (const char *wanted : {"Word", "DefForTest", "Definition", "Example"})
        if (!columns.contains(QString::fromLatin1(wanted).toLower()))
            throw db::DatabaseError(Lexmira::tr("'%1' is not a complete dictionary: its table Words has no column %2.")
                                        .arg(name, QLatin1String(wanted)));
}

bool isTable(sqlite3 *db, const char *table)
{
    // The name is bound as a value and compared in lower case on both sides; a view of that name
    // gives "view", and a missing one gives no row, so both are refused.
    db::Statement type(db, QStringLiteral("SELECT type FROM sqlite_master WHERE lower(name) = lower(?)"));
    type.bind(1, QString::fromLatin1(table));
    return type.step() && type.columnValue(0).toString() == QLatin1String("table");
}

} // namespace

void checkDictionary(db::Connection &connection)
{
    // Checked before anything is written to the file, so a foreign one stays as it was.
    checkWordsTable(connection.handle(), connection.databasePath());
}

void checkCopy(const QString &path, const QString &shownName)
{
    sqlite3 *opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must be closed too; so it
    // is owned here before rc is looked at.
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(opened, sqlite3_close);
    // Stays null as long as nothing is wrong. A failed open, an error during the check and a bad
    // verdict all end up here, so that they share one message.
    QString damage;
    try {
        if (rc != SQLITE_OK)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errstr(rc)));
        // The argument 1 stops the check at the first problem; a sound file gives the single row
        // "ok".
        db::Statement integrity(db.get(), QStringLiteral("PRAGMA integrity_check(1)"));
        const QString verdict = integrity.step() ? integrity.columnValue(0).toString() : QString();
        if (verdict != QLatin1String("ok"))
            damage = verdict.isEmpty() ? QStringLiteral("no verdict") : verdict;
    } catch (const db::DatabaseError &e) {
        damage = e.message();
    }
    if (!damage.isNull())
        throw db::DatabaseError(Lexmira::tr("The copy %1 is damaged (%2); the dictionary stays as it is.").arg(shownName, damage));
    checkWordsTable(db.get(), shownName);
    // table_info answers for a view as well, so the column check alone would let a view named
    // Words pass.
    for (const QString &table : {tables::kWords, tables::kResults})
        if (!isTable(db.get(), table.toUtf8().constData()))
            throw db::DatabaseError(Lexmira::tr("'%1' is not a complete dictionary: it has no table %2.").arg(shownName, table));
}

void openDatabase(db::Connection &connection, const QString &databaseName)
{
    connection.close();
    connection.setConnectionString(connectionStringFor(databaseName));
    connection.open();
    try {
        checkDictionary(connection);
    } catch (...) {
        // The connection must not stay open on a refused file; the error then goes on to the
        // caller unchanged.
        connection.close();
        throw;
    }
    // Comes after the check because changing to a write-ahead log writes to the file, and a
    // foreign one must stay untouched.
    connection.enableWriteAheadLog();
}

} // namespace store
