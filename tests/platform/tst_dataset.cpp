/*
 * Tests the connection, the query and table datasets, the row store and the line-break rules,
 * mostly on small database files made for each test. The usual path is to make a file, open it
 * through store::openDatabase, change it through a dataset and read the file back with tableRows,
 * so that what is shown and what is stored are checked apart. Changes made behind a dataset come
 * from runSql or a bare SQLite handle. The random tests compare row order and lookups with a plain
 * search, from fixed seeds so that a failure repeats.
 */
#include "db/Collation.h"
#include "db/Connection.h"
#include "db/DatabaseError.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/LineBreaks.h"
#include "db/Statement.h"
#include "store/OpenDatabase.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <sqlite3.h>

using namespace db;
using testing::TempDatabaseFolder;
using testing::tableRows;
using testing::runSql;

namespace {

// Gives the message of a DatabaseError, or a null string when f throws nothing; other exceptions
// pass through and end the test. Tests that expect some error without caring for its words check
// that the result is not empty.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return QString();
}

// Reads by row number, counted from 0 where recNo counts from 1, and makes no move. It goes by
// displayRowCount, so a record still being inserted is in the list too.
QStringList words(DataSet &d)
{
    QStringList out;
    for (int r = 0; r < d.displayRowCount(); ++r)
        out << d.valueAt(r, d.fieldIndex(QStringLiteral("Word"))).toString();
    return out;
}


// A connection and the words query on Database/<name>, sorted as the main window sorts.
struct Words {
    // Must stand before the query: members are built in this order and destroyed in reverse, so
    // the query gets the address of a finished connection and is gone before it.
    Connection connection;
    Query query{&connection};
    explicit Words(const QString &name, const QString &sql = QStringLiteral("SELECT *  FROM Words ORDER BY Word"))
    {
        // The name is put in front of field errors, as in "WordsADOQuery: Field 'Meaning' not
        // found"; a query without a name says "Dataset".
        query.setName(QStringLiteral("WordsADOQuery"));
        // The connection has to be open before the query is: opening a query on a closed one
        // throws.
        store::openDatabase(connection, name);
        query.addSql(sql);
        query.open();
    }
};

} // namespace

// Qt Test runs the slots in the order declared, each with the rows of its _data slot if it has
// one. Those that need a file make their own, so the order carries no meaning.
class TestDataSet : public QObject {
    Q_OBJECT
private slots:
    void connectionText();
    void badFiles_data();
    void badFiles();
    void missingTableAndColumn();
    void turkishOrder();
    void turkishOrderWhateverDeclared_data();
    void turkishOrderWhateverDeclared();
    void largeListSortsAsTheComparison_data();
    void largeListSortsAsTheComparison();
    void rowIdColumns_data();
    void rowIdColumns();
    void allRowIdNamesTaken();
    void anotherProgramHoldsTheFile();
    void navigation();
    void locate_data();
    void locate();
    void locateOnEmpty();
    void editAndPost();
    void moveEndsPendingEdit_data();
    void moveEndsPendingEdit();
    void failedPostStaysPending();
    void insertStaysAtEnd();
    void editOnEmptyStartsInsert();
    void deleteRules();
    void fieldNames();
    void nullValues();
    void afterPostAndControls();
    void rowStore();
    void lineBreaks_data();
    void lineBreaks();
    void unreadRowsKeptAsRuns();
    void lazyTableRows();
    void tableTakesRowIdsFromWordList();
    void wholeWordIndex();
    void wholeWordLookupAgreesWithReference_data();
    void wholeWordLookupAgreesWithReference();
    void followsChangesMadeElsewhere_data();
    void followsChangesMadeElsewhere();
    void followingKeepsPendingEdit();
    void refreshAndTableOrder();
    void reopenedTableKeepsItsRows();
    void refreshReadsOnlyWhenItsTableChanged();
    void closingConnectionClosesDataSets();
};

void TestDataSet::connectionText()
{
    const QString expected = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0; Password=\"\"; User ID=Admin; Data Source=Database\\My Words.mdb;"
        " Mode=Share Deny None;Extended Properties=\"\"; Locale Identifier=1055; Jet OLEDB:System database=\"\";"
        " Jet OLEDB:Registry Path=\"\"; Jet OLEDB:Database Password=\"\"; Jet OLEDB:Engine Type=5;"
        " Jet OLEDB:Database Locking Mode=1; Jet OLEDB:Global Partial Bulk Ops=2;"
        " Jet OLEDB:Global Bulk Transactions=1; Jet OLEDB:New Database Password=\"\";"
        " Jet OLEDB:Create System Database=False; Jet OLEDB:Encrypt Database=False;"
        " Jet OLEDB:Don't Copy Locale on Compact=False; Jet OLEDB:Compact Without Replica Repair=False;"
        " Jet OLEDB:SFP=False");
    QCOMPARE(store::connectionStringFor(QStringLiteral("My Words.mdb")), expected);
    // The connection string has a backslash between folder and file; dataSource gives the
    // separator of the platform instead, on Linux a slash.
    QCOMPARE(Connection::dataSource(expected), QDir::toNativeSeparators(QStringLiteral("Database/My Words.mdb")));
    QCOMPARE(Connection::dataSource(store::designTimeConnectionString()),
             QDir::toNativeSeparators(QStringLiteral("Database/Dictionary.mdb")));
    // The name goes in unchanged, path parts and all.
    QCOMPARE(Connection::dataSource(store::connectionStringFor(QStringLiteral("sub\\x"))),
             QDir::toNativeSeparators(QStringLiteral("Database/sub/x")));
    // The keyword is found in any case, a semicolon inside quotes does not end the value, and a
    // doubled quote stands for one: from "q;""x""" comes q;"x".
    QCOMPARE(Connection::dataSource(QStringLiteral("a=1;data source=\"q;\"\"x\"\"\";b=2")), QStringLiteral("q;\"x\""));
}

void TestDataSet::badFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("messagePart");
    QByteArray jet(2048, '\0');
    // Four bytes and the 15 letters of the name make 19. The length is given because the first
    // byte is zero and the literal would otherwise end there; replacing 19 bytes by 19 keeps the
    // file at 2048.
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    QByteArray truncated;
    {
        TempDatabaseFolder f;
        f.makeDictionary(QStringLiteral("full.mdb"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        // An SQLite file begins with a header of 100 bytes, so this file has the right signature
        // and nothing after it. The failure must come from opening it, not from a look at its
        // first bytes.
        truncated = f.readFile(QStringLiteral("Database/full.mdb")).left(100);
    }
    QTest::newRow("empty file") << QByteArray() << "is empty";
    QTest::newRow("random bytes") << QByteArray("\x13\x37 not a database at all, just bytes \xff\xfe") << "is not a dictionary database";
    QTest::newRow("Access file") << jet << "Microsoft Access (Jet) database";
    QTest::newRow("truncated SQLite") << truncated << "Cannot open";
}

void TestDataSet::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, messagePart);
    TempDatabaseFolder f;
    f.writeFile(QStringLiteral("Database/Bad.mdb"), content);
    Connection c;
    c.setConnectionString(store::connectionStringFor(QStringLiteral("Bad.mdb")));
    const QString message = errorOf([&] { c.open(); });
    // Each message must give the reason and also name the file, which is checked on the next line.
    QVERIFY2(message.contains(messagePart), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("Bad.mdb")));
    QVERIFY(!c.isOpen());
    // A refused file is left byte for byte as it was, the empty one included.
    QCOMPARE(f.readFile(QStringLiteral("Database/Bad.mdb")), content);
}

void TestDataSet::missingTableAndColumn()
{
    TempDatabaseFolder f;
    Connection c;
    // A missing file is named and never created.
    c.setConnectionString(store::connectionStringFor(QStringLiteral("Nope.mdb")));
    const QString missing = errorOf([&] { c.open(); });
    QVERIFY2(missing.startsWith(QStringLiteral("Could not find file")) && missing.contains(QStringLiteral("Nope.mdb")), qPrintable(missing));
    // SQLite by itself creates a file that is missing, so the error alone would not prove that
    // nothing was made.
    QVERIFY(!QFile::exists(f.file(QStringLiteral("Nope.mdb"))));
    // A folder named like a dictionary.
    QDir(f.databaseFolder()).mkdir(QStringLiteral("Dir.mdb"));
    c.setConnectionString(store::connectionStringFor(QStringLiteral("Dir.mdb")));
    QVERIFY(errorOf([&] { c.open(); }).contains(QStringLiteral("is a folder")));

    const QString path = f.file(QStringLiteral("Odd.mdb"));
    // A sound SQLite file, but no dictionary: opening works and the check of its tables has to
    // refuse it.
    runSql(path, QStringLiteral("CREATE TABLE Other (x)"));
    const QByteArray before = f.readFile(QStringLiteral("Database/Odd.mdb"));
    Connection odd;
    QVERIFY(errorOf([&] { store::openDatabase(odd, QStringLiteral("Odd.mdb")); }).contains(QStringLiteral("has no table Words")));
    // The refusal leaves the connection closed, so the same object can be used for the next try
    // below.
    QVERIFY(!odd.isOpen());
    runSql(path, QStringLiteral("CREATE TABLE Words (Word, DefForTest)"));
    const QByteArray withWords = f.readFile(QStringLiteral("Database/Odd.mdb"));
    // Definition and Example are both missing; the message names the first of them only.
    QCOMPARE(errorOf([&] { store::openDatabase(odd, QStringLiteral("Odd.mdb")); }),
             QStringLiteral("'%1' is not a complete dictionary: its table Words has no column Definition.")
                 .arg(QDir::toNativeSeparators("Database/Odd.mdb")));
    QCOMPARE(f.readFile(QStringLiteral("Database/Odd.mdb")), withWords); // nothing written to it
    // Shows that the comparison above could have failed: adding a table did change the bytes.
    QVERIFY(before != withWords);

    // Below the dictionary check, the engine's own messages come through.
    odd.setConnectionString(store::connectionStringFor(QStringLiteral("Odd.mdb")));
    // open alone makes no dictionary check, so the file refused a moment ago opens here.
    odd.open();
    Query q(&odd);
    q.addSql(QStringLiteral("SELECT * FROM Missing ORDER BY Word"));
    QCOMPARE(errorOf([&] { q.open(); }), QStringLiteral("no such table: Missing"));
    QVERIFY(!q.isActive());
    // Closing a query that never opened does no harm. The order close, clearSql, addSql, open is
    // the one used wherever a query in these tests gets a new statement.
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("SELECT * FROM Words"));
    q.open();
    // The row set has only Word and DefForTest, and asking for another column throws instead of
    // giving an empty value.
    QCOMPARE(errorOf([&] { q.value(QStringLiteral("Example")); }), QStringLiteral("Dataset: Field 'Example' not found"));
}

void TestDataSet::turkishOrder()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("T.mdb"),
                     QStringList{"zebra", "Çay", "ılık", "cam", "İzmir", "dağ", "Ice", "apple", "ice", "Öküz", "oda", "şeker", "sabun", "Apple"});
    Words w(QStringLiteral("T.mdb"));
    QStringList got = words(w.query);
    // Words equal but for case may come in either order; compare them folded.
    for (QString &s : got)
        s = turkishFold(s);
    // Ice folds to ıce and stands before ılık, since c comes before l; ice and izmir follow
    // because all words in ı come before those in i.
    QCOMPARE(got, (QStringList{"apple", "apple", "cam", "çay", "dağ", "ıce", "ılık", "ice", "izmir", "oda", "öküz", "sabun", "şeker", "zebra"}));
    // "Ice" starts with capital I, which is the capital of ı, so it sits among the ı words.
    QCOMPARE(words(w.query)[5], QStringLiteral("Ice"));
    w.query.close();
    w.query.clearSql();
    w.query.addSql(QStringLiteral("SELECT * FROM Words ORDER BY Word DESC"));
    w.query.open();
    QCOMPARE(words(w.query).first(), QStringLiteral("zebra"));
    QCOMPARE(words(w.query).last().toLower(), QStringLiteral("apple"));
}

void TestDataSet::turkishOrderWhateverDeclared_data()
{
    // SQLite compares a column without a declared collation by its bytes. There Sabun would come
    // before apple and Çay after zebra, so the first three rows fail unless the dataset orders the
    // words itself.
    QTest::addColumn<QString>("wordColumn");
    QTest::newRow("TEXT, no collation") << "Word TEXT";
    QTest::newRow("BINARY") << "Word TEXT COLLATE BINARY";
    QTest::newRow("no type") << "Word";
    QTest::newRow("NOCASE") << "Word TEXT COLLATE NOCASE";
}

// A dictionary made by another tool sorts, searches and finds whole words the Turkish way,
// whatever its Word column declares.
void TestDataSet::turkishOrderWhateverDeclared()
{
    QFETCH(QString, wordColumn);
    TempDatabaseFolder f;
    runSql(f.file("F.mdb"), "CREATE TABLE Words (" + wordColumn + ", DefForTest TEXT, Definition TEXT, Example TEXT);"
                            "INSERT INTO Words (Word) VALUES ('zebra'), ('Çay'), ('ılık'), ('cam'), ('İzmir'), ('dağ'), "
                            "('apple'), ('Öküz'), ('oda'), ('şeker'), ('Sabun');");
    Words w(QStringLiteral("F.mdb"));
    QCOMPARE(words(w.query), (QStringList{"apple", "cam", "Çay", "dağ", "ılık", "İzmir", "oda", "Öküz", "Sabun", "şeker", "zebra"}));
    // Without options the whole word must match, but its case need not: ÇAY finds Çay.
    QVERIFY(w.query.locate("Word", "ÇAY", {}));
    QCOMPARE(w.query.asString("Word"), QStringLiteral("Çay"));
    // The typed i pairs with İ, so the two letters reach İzmir and not ılık.
    QVERIFY(w.query.locate("Word", "iz", LocateOption::CaseInsensitive | LocateOption::PartialKey));
    QCOMPARE(w.query.asString("Word"), QStringLiteral("İzmir"));
    w.query.close();
    w.query.clearSql();
    w.query.addSql("SELECT * FROM Words ORDER BY Word DESC");
    w.query.open();
    QCOMPARE(words(w.query).first(), QStringLiteral("zebra"));
    QCOMPARE(words(w.query).at(1), QStringLiteral("şeker"));
}

void TestDataSet::largeListSortsAsTheComparison_data()
{
    QTest::addColumn<QString>("direction");
    QTest::newRow("ascending") << QString();
    QTest::newRow("descending") << QStringLiteral(" DESC");
}

// A list long enough to be keyed and sorted in parts comes out exactly as SQLite orders it
// under the same comparison, equal words in the order they were stored: words that share
// their first eight or sixteen letters, Turkish letters in either case, combining marks, other
// characters, a control character, empty texts, NULLs, numbers and blobs.
void TestDataSet::largeListSortsAsTheComparison()
{
    QFETCH(QString, direction);
    TempDatabaseFolder f;
    runSql(f.file("Big.mdb"), testing::schemaSql());
    // The first stem has 17 letters and abcdefghabcdefgh has 16, so words from one of these with
    // different tails differ only past the sixteenth letter. The stems of one repeated letter do
    // the same for ı, İ and i.
    const QStringList stems{"counterrevolution", "internationalisation", "çekoslovakyalılaştıramadık", "ıııııııııııııııııı",
                            "İİİİİİİİİİİİİİİİİİ", "iiiiiiiiiiiiiiiiii", "abcdefghabcdefgh", "ab", "e\u0301te", "co-op", ""};
    const QStringList tails{"", "s", "ary", "aries", "ÇĞ", "çğ", "ı", "I", "İ", "i", " x", "-y", "\u0301", "\x07z", "Ö"};
    QRandomGenerator random(31);
    // One transaction around all the inserts; otherwise each of the 30000 would be committed on
    // its own.
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < 30000; ++i) {
        // Four of the forty numbers give a NULL, a whole number, a fraction or a blob of one byte,
        // about 750 rows each. The other 36 give texts, about 27000 rows, drawn from few enough
        // parts that many are equal.
        const int kind = int(random.bounded(40));
        QString value;
        if (kind == 0)
            value = QStringLiteral("NULL");
        else if (kind == 1)
            value = QString::number(random.bounded(1000) - 500);
        else if (kind == 2)
            value = QString::number(double(random.bounded(1000)) / 7.0, 'f', 3);
        else if (kind == 3)
            value = QStringLiteral("X'%1'").arg(random.bounded(256), 2, 16, QLatin1Char('0'));
        else
            value = QStringLiteral("'%1%2%3'").arg(stems[int(random.bounded(stems.size()))], tails[int(random.bounded(tails.size()))],
                                                   tails[int(random.bounded(tails.size()))]);
        // The stems and tails hold no apostrophe, so the texts can be set into the statement as
        // they are.
        sql += QStringLiteral("INSERT INTO Words (Word) VALUES (%1);").arg(value);
    }
    runSql(f.file("Big.mdb"), sql + QStringLiteral("COMMIT;"));
    std::vector<qint64> expected;
    {
        Connection c;
        store::openDatabase(c, QStringLiteral("Big.mdb"));
        // rowid as second term puts equal words in the order they were stored. DESC applies to
        // Word alone, so equal words keep that order in the descending list as well. The query
        // under test has no such term and must still come out the same.
        Statement st(c.handle(), QStringLiteral("SELECT rowid FROM Words ORDER BY Word COLLATE NOCASE%1, rowid").arg(direction));
        while (st.step())
            expected.push_back(st.columnInt64(0));
    }
    Words w(QStringLiteral("Big.mdb"), QStringLiteral("SELECT * FROM Words ORDER BY Word") + direction);
    // Checked first, so that the loop below asks for no row that is not there.
    QCOMPARE(w.query.displayRowCount(), 30000);
    for (int r = 0; r < 30000; ++r)
        if (w.query.idAt(r) != expected[size_t(r)])
            QFAIL(qPrintable(QStringLiteral("row %1: %2 where the comparison puts %3 (%4)")
                                 .arg(r)
                                 .arg(w.query.idAt(r))
                                 .arg(expected[size_t(r)])
                                 .arg(w.query.valueAt(r, w.query.fieldIndex("Word")).toString())));
}

// SQLite offers a row's identity under three names, rowid, oid and _rowid_, in either case, and a
// real column of that name hides it. Each of these tables leaves at least one of the three free.
void TestDataSet::rowIdColumns_data()
{
    QTest::addColumn<QString>("extra");
    QTest::newRow("_rowid_") << "_rowid_";
    QTest::newRow("rowid") << "rowid";
    QTest::newRow("ROWID and _rowid_") << "ROWID, _rowid_";
    QTest::newRow("oid and rowid") << "oid, rowid";
}

// Columns named like the row identity (files from other tools) must not turn one edit or
// delete into many: every row holds the same value in them.
void TestDataSet::rowIdColumns()
{
    QFETCH(QString, extra);
    TempDatabaseFolder f;
    const QString path = f.file("R.mdb");
    QStringList values;
    // One value for each extra column: "oid, rowid" has one comma and so gets "7, 7".
    for (int i = 0; i < extra.count(',') + 1; ++i)
        values << "7";
    runSql(path, "CREATE TABLE Words (Word TEXT COLLATE NOCASE, DefForTest TEXT, Definition TEXT, Example TEXT, " + extra + ");");
    for (const char *word : {"alpha", "beta", "gamma"})
        runSql(path, QStringLiteral("INSERT INTO Words (Word, DefForTest, %1) VALUES ('%2', 'old', %3)")
                         .arg(extra, QLatin1String(word), values.join(", ")));
    Words w(QStringLiteral("R.mdb"));
    QVERIFY(w.query.locate("Word", "beta", {}));
    w.query.edit();
    w.query.setValue("DefForTest", "changed");
    w.query.post();
    // An UPDATE that took one of the extra columns for the identity would look for 7 and change
    // all three rows.
    QCOMPARE(tableRows(path, "SELECT Word, DefForTest FROM Words ORDER BY Word"),
             (QStringList{"alpha|old", "beta|changed", "gamma|old"}));
    w.query.first();
    w.query.remove();
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY Word"), (QStringList{"beta", "gamma"}));
    w.query.append();
    w.query.setValue("Word", "delta");
    w.query.post();
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY Word"), (QStringList{"beta", "delta", "gamma"}));
    // delta shows last, where it was added, although the sorted read from the file puts it in the
    // middle.
    QCOMPARE(words(w.query), (QStringList{"beta", "gamma", "delta"}));
    // The table reads the same way in its natural order.
    Table t(&w.connection);
    t.setTableName("Words");
    t.open();
    QCOMPARE(t.recordCount(), 3);
    t.last();
    // The last row in table order is delta. The count below must be 1: again the value 7 in every
    // row would betray a change made by the wrong column.
    t.edit();
    t.setValue("Definition", "last one");
    t.post();
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words WHERE Definition = 'last one'"), QStringList{"1"});
}

// All three names are columns: the rows read, and every change is refused with a reason.
void TestDataSet::allRowIdNamesTaken()
{
    TempDatabaseFolder f;
    const QString path = f.file("A.mdb");
    runSql(path, "CREATE TABLE Words (Word TEXT COLLATE NOCASE, DefForTest TEXT, Definition TEXT, Example TEXT, "
                 "rowid, _rowid_, oid); INSERT INTO Words VALUES ('b', 's', 'd', 'e', 1, 1, 1), ('a', 's', 'd', 'e', 1, 1, 1);");
    Connection c;
    store::openDatabase(c, "A.mdb");
    // An empty name tells that no way is left to address a single row.
    QCOMPARE(freeRowIdName(c, "Words"), QString());
    Query q(&c);
    q.setName("WordsADOQuery");
    q.addSql("SELECT * FROM Words ORDER BY Word");
    q.open();
    QCOMPARE(words(q), (QStringList{"a", "b"}));
    const QStringList before = tableRows(path, "SELECT * FROM Words");
    // The refusal comes when the change is begun, not at post, so nothing typed can be lost and
    // the state stays Browse.
    for (const auto &change : std::vector<std::function<void()>>{[&] { q.edit(); }, [&] { q.append(); }, [&] { q.remove(); }})
        QVERIFY(errorOf(change).contains("can only be read"));
    QCOMPARE(q.state(), DataSetState::Browse);
    QCOMPARE(tableRows(path, "SELECT * FROM Words"), before);
}

// Another program holds a write transaction: each change fails after the short wait with a
// message that says what happened, the edit stays pending, and it goes through once the
// other program lets go.
void TestDataSet::anotherProgramHoldsTheFile()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("L.mdb"), QStringList{"alpha", "beta"});
    Words w(QStringLiteral("L.mdb"));
    sqlite3 *other = nullptr;
    // A second connection to the same file, outside the classes under test. SQLite takes the path
    // as bytes, which encodeName supplies.
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. Other connections can still read, but they do not
    // see 'theirs' until the COMMIT.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE Words SET Example = 'theirs' WHERE Word = 'beta';", nullptr, nullptr, nullptr), SQLITE_OK);

    const QString busy = QStringLiteral("The dictionary is in use by another program; nothing was changed. Try again.");
    w.query.edit();
    w.query.setValue("DefForTest", "mine");
    QCOMPARE(errorOf([&] { w.query.post(); }), busy);
    QCOMPARE(w.query.state(), DataSetState::Edit);
    QCOMPARE(w.query.asString("DefForTest"), QStringLiteral("mine"));
    w.query.cancel();
    QCOMPARE(errorOf([&] { w.query.remove(); }), busy);
    // A refused delete must not take the row off the list either.
    QCOMPARE(w.query.recordCount(), 2);
    w.query.append();
    w.query.setValue("Word", "gamma");
    QCOMPARE(errorOf([&] { w.query.post(); }), busy);
    QCOMPARE(w.query.state(), DataSetState::Insert);

    QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    w.query.post();
    // gamma is the insertion that stayed pending; its Example was never set and is NULL. The edit
    // of alpha was cancelled, so only the other program's change to beta shows.
    QCOMPARE(tableRows(path, "SELECT Word, Example FROM Words ORDER BY Word"),
             (QStringList{"alpha|example of alpha", "beta|theirs", "gamma|<null>"}));
}

void TestDataSet::navigation()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("N.mdb"), QStringList{"c", "a", "b"});
    Words w(QStringLiteral("N.mdb"));
    DataSet &d = w.query;
    QCOMPARE(d.recordCount(), 3);
    QCOMPARE(d.recNo(), 1);
    QCOMPARE(d.asString("Word"), QStringLiteral("a"));
    d.next();
    d.next();
    // Standing on the last record is not yet the end. eof turns true only with a move past it, and
    // the record then stays the third.
    QVERIFY(!d.eof());
    QCOMPARE(d.asString("Word"), QStringLiteral("c"));
    d.next();
    QVERIFY(d.eof());
    QCOMPARE(d.recNo(), 3);
    d.first();
    QVERIFY(!d.eof());
    d.setRecNo(2);
    QCOMPARE(d.asString("Word"), QStringLiteral("b"));
    // Numbers run from 1 to 3 here; one outside throws and leaves the current record where it was.
    QVERIFY(!errorOf([&] { d.setRecNo(4); }).isEmpty());
    QCOMPARE(d.recNo(), 2);
    d.close();
    QCOMPARE(d.state(), DataSetState::Inactive);
    // A move on a closed dataset throws rather than doing nothing.
    QVERIFY(!errorOf([&] { d.next(); }).isEmpty());
}

void TestDataSet::locate_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("found"); // empty: not found, current stays on "zero"
    // The options travel through the rows as an int, the type of their column, and are turned back
    // into LocateOptions in the test.
    const int ci = int(LocateOption::CaseInsensitive), pk = int(LocateOption::PartialKey);
    QTest::newRow("prefix") << "ap" << (ci | pk) << "apple";
    QTest::newRow("prefix upper") << "AP" << (ci | pk) << "apple";
    QTest::newRow("prefix ç") << "Ça" << (ci | pk) << "çay";
    QTest::newRow("prefix c not ç") << "ca" << (ci | pk) << "cam";
    QTest::newRow("prefix I finds ılık") << "Il" << (ci | pk) << "ılık";
    QTest::newRow("prefix İ finds izmir") << "İz" << (ci | pk) << "İzmir";
    QTest::newRow("prefix i finds İzmir") << "izm" << (ci | pk) << "İzmir";
    QTest::newRow("prefix none") << "qq" << (ci | pk) << "";
    // Every word begins with the empty key, so the first row is the match.
    QTest::newRow("prefix empty goes first") << "" << (ci | pk) << "apple";
    QTest::newRow("prefix case-sensitive") << "Iz" << pk << "";
    QTest::newRow("whole exact") << "cam" << 0 << "cam";
    // Whole-word search ignores case even without the option; the option matters for prefixes.
    QTest::newRow("whole other case") << "CAM" << 0 << "cam";
    QTest::newRow("whole not prefix") << "ca" << 0 << "";
    QTest::newRow("whole İZMİR") << "İZMİR" << 0 << "İzmir";
    QTest::newRow("whole ILIK") << "ILIK" << 0 << "ılık";
    QTest::newRow("whole accent differs") << "cay" << 0 << "";
}

void TestDataSet::locate()
{
    QFETCH(QString, key);
    QFETCH(int, options);
    QFETCH(QString, found);
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("L.mdb"), QStringList{"apple", "cam", "çay", "ılık", "İzmir", "zero"});
    Words w(QStringLiteral("L.mdb"));
    // Starts from zero, which no row expects to find. A search that fails has to leave the record
    // there, and one that succeeds has to move it.
    w.query.last();
    const bool result = w.query.locate(QStringLiteral("Word"), key, LocateOptions(options));
    QCOMPARE(result, !found.isEmpty());
    QCOMPARE(w.query.asString("Word"), found.isEmpty() ? QStringLiteral("zero") : found);
}

void TestDataSet::locateOnEmpty()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("E.mdb"), QStringList{});
    Words w(QStringLiteral("E.mdb"));
    QCOMPARE(w.query.recordCount(), 0);
    QVERIFY(!w.query.locate(QStringLiteral("Word"), QStringLiteral("a"), LocateOption::CaseInsensitive | LocateOption::PartialKey));
    // 0 is the record number of an empty dataset, since real ones begin at 1.
    QCOMPARE(w.query.recNo(), 0);
}

void TestDataSet::editAndPost()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("P.mdb"), QStringList{"alpha", "beta"});
    Words w(QStringLiteral("P.mdb"));
    DataSet &d = w.query;
    d.edit();
    QCOMPARE(d.state(), DataSetState::Edit);
    d.edit(); // no effect while editing
    d.setValue(QStringLiteral("Definition"), QStringLiteral("first letter\r\nof Greek"));
    QCOMPARE(d.asString("Definition"), QStringLiteral("first letter\r\nof Greek"));
    d.post();
    QCOMPARE(d.state(), DataSetState::Browse);
    // Only the field that was set, in the current row, has changed, and its line break is stored
    // as it was given.
    QCOMPARE(tableRows(path, "SELECT Word, Definition FROM Words ORDER BY rowid"),
             (QStringList{"alpha|first letter\r\nof Greek", "beta|definition of beta"}));
    // Post with nothing pending is an error; cancel drops an edit.
    QVERIFY(errorOf([&] { d.post(); }).contains(QStringLiteral("not in edit or insert mode")));
    d.edit();
    d.setValue(QStringLiteral("Word"), QStringLiteral("changed"));
    d.cancel();
    QCOMPARE(d.asString("Word"), QStringLiteral("alpha"));
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY rowid"), (QStringList{"alpha", "beta"}));
    // Setting a field outside edit state is refused, as the platform's datasets do.
    QVERIFY(!errorOf([&] { d.setValue(QStringLiteral("Word"), QStringLiteral("x")); }).isEmpty());
}

void TestDataSet::moveEndsPendingEdit_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("change");
    // Six moves, each with and without a change, give 12 rows.
    for (const char *m : {"next", "first", "recNo", "locate", "append", "refresh"}) {
        QTest::addRow("%s stores a change", m) << QString::fromLatin1(m) << true;
        QTest::addRow("%s drops an unchanged edit", m) << QString::fromLatin1(m) << false;
    }
}

void TestDataSet::moveEndsPendingEdit()
{
    QFETCH(QString, move);
    QFETCH(bool, change);
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("M.mdb"), QStringList{"a", "b", "c"});
    Words w(QStringLiteral("M.mdb"));
    DataSet &d = w.query;
    int posts = 0;
    // Counts the records stored, so that an edit begun and left unchanged can be told from one
    // written back with its old values.
    d.setAfterPost([&] { ++posts; });
    d.edit();
    if (change)
        d.setValue(QStringLiteral("Example"), QStringLiteral("new"));
    // The current record is the first one, so first() goes nowhere, yet it must end the edit like
    // the others.
    if (move == "next") d.next();
    else if (move == "first") d.first();
    else if (move == "recNo") d.setRecNo(3);
    else if (move == "locate") d.locate(QStringLiteral("Word"), QStringLiteral("c"), {});
    else if (move == "append") d.append();
    else if (move == "refresh") d.refresh();
    QCOMPARE(tableRows(path, "SELECT Example FROM Words WHERE Word = 'a'").value(0),
             change ? QStringLiteral("new") : QStringLiteral("example of a"));
    QCOMPARE(posts, change ? 1 : 0);
    // append ends the old edit and then begins a new record. That record is not in the file yet,
    // so the count below is 3 for this move too.
    QCOMPARE(d.state(), move == "append" ? DataSetState::Insert : DataSetState::Browse);
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words").value(0), QStringLiteral("3"));
}

void TestDataSet::failedPostStaysPending()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("F.mdb"), QStringList{"a"});
    // RAISE(ABORT) makes the insert fail with the given text, and that text is expected as the
    // message of the error.
    runSql(path, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Words WHEN NEW.Word = 'bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused by the dictionary'); END"));
    Words w(QStringLiteral("F.mdb"));
    DataSet &d = w.query;
    d.append();
    d.setValue(QStringLiteral("Word"), QStringLiteral("bad"));
    QCOMPARE(errorOf([&] { d.post(); }), QStringLiteral("refused by the dictionary"));
    QCOMPARE(d.state(), DataSetState::Insert);
    // The refused text is still in the record, so it can be corrected instead of typed again.
    QCOMPARE(d.asString("Word"), QStringLiteral("bad"));
    // The next move posts it again, and fails again, still pending.
    QCOMPARE(errorOf([&] { d.first(); }), QStringLiteral("refused by the dictionary"));
    QCOMPARE(d.state(), DataSetState::Insert);
    d.setValue(QStringLiteral("Word"), QStringLiteral("good"));
    d.first(); // now stored
    QCOMPARE(d.state(), DataSetState::Browse);
    QCOMPARE(tableRows(path, "SELECT Word FROM Words ORDER BY rowid"), (QStringList{"a", "good"}));
    // Cancel drops a refused record.
    d.append();
    d.setValue(QStringLiteral("Word"), QStringLiteral("bad"));
    QVERIFY(!errorOf([&] { d.post(); }).isEmpty());
    d.cancel();
    QCOMPARE(d.state(), DataSetState::Browse);
    // a and good; the second refused record left no row behind.
    QCOMPARE(d.recordCount(), 2);
}

void TestDataSet::insertStaysAtEnd()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("I.mdb"), QStringList{"b", "d"});
    Words w(QStringLiteral("I.mdb"));
    DataSet &d = w.query;
    d.append();
    // The record being inserted counts as a row to display but not yet as a record: 3 against 2.
    QCOMPARE(d.displayRowCount(), 3);
    QCOMPARE(d.recordCount(), 2);
    d.setValue(QStringLiteral("Word"), QStringLiteral("a"));
    d.post();
    // Posting leaves the new row at the end, although a sorts before b, and it stays current
    // there.
    QCOMPARE(words(d), (QStringList{"b", "d", "a"}));
    QCOMPARE(d.recNo(), 3);
    QCOMPARE(d.asString("Word"), QStringLiteral("a"));
    // Only Word was set: the other columns stay NULL.
    QCOMPARE(tableRows(path, "SELECT * FROM Words WHERE Word = 'a'"), QStringList{"a|<null>|<null>|<null>"});
    // Opening again runs the query anew, and only then does a move to its sorted place.
    d.close();
    d.open();
    QCOMPARE(words(d), (QStringList{"a", "b", "d"}));
}

void TestDataSet::editOnEmptyStartsInsert()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("E.mdb"), QStringList{});
    Words w(QStringLiteral("E.mdb"));
    w.query.edit();
    QCOMPARE(w.query.state(), DataSetState::Insert);
    w.query.post(); // a blank record, stored as the engine allows
    QCOMPARE(w.query.recordCount(), 1);
    QCOMPARE(tableRows(path, "SELECT * FROM Words"), QStringList{"<null>|<null>|<null>|<null>"});
}

void TestDataSet::deleteRules()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("D.mdb"), QStringList{"a", "b", "c"});
    Words w(QStringLiteral("D.mdb"));
    DataSet &d = w.query;
    // Record 2 is b. Removing it makes c the second record, and removing c leaves only a.
    d.setRecNo(2);
    d.remove();
    QCOMPARE(d.asString("Word"), QStringLiteral("c")); // the record after it
    d.remove();
    QCOMPARE(d.asString("Word"), QStringLiteral("a")); // the last gone: the one before
    // Deleting while inserting abandons the insertion only.
    d.append();
    d.setValue(QStringLiteral("Word"), QStringLiteral("new"));
    d.remove();
    QCOMPARE(d.state(), DataSetState::Browse);
    QCOMPARE(tableRows(path, "SELECT Word FROM Words"), QStringList{"a"});
    d.remove();
    QCOMPARE(d.recordCount(), 0);
    // An empty dataset has no record to delete and says so; the table is checked to be empty as
    // well.
    QCOMPARE(errorOf([&] { d.remove(); }), QStringLiteral("Cannot perform this operation on an empty dataset"));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"0"});
}

void TestDataSet::fieldNames()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("C.mdb"), QStringList{});
    Words w(QStringLiteral("C.mdb"));
    w.query.append();
    // Field names are found whatever their case: word reaches Word and Deffortest reaches
    // DefForTest. An unknown name is repeated in the message as it was given.
    w.query.setValue(QStringLiteral("word"), QStringLiteral("w"));
    w.query.setValue(QStringLiteral("Deffortest"), QStringLiteral("short"));
    QCOMPARE(errorOf([&] { w.query.setValue(QStringLiteral("Meaning"), QStringLiteral("x")); }),
             QStringLiteral("WordsADOQuery: Field 'Meaning' not found"));
    w.query.post();
    QCOMPARE(tableRows(path, "SELECT Word, DefForTest FROM Words"), QStringList{"w|short"});
}

void TestDataSet::nullValues()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("N.mdb"), QList<testing::WordRow>{{QStringLiteral("w"), QString(), QString(), QString()}});
    Connection c;
    store::openDatabase(c, QStringLiteral("N.mdb"));
    Table t(&c);
    t.setTableName(QStringLiteral("Words"));
    t.open();
    QCOMPARE(t.asString(QStringLiteral("DefForTest")), QString());
    // asString turns a NULL into an empty text, while valueAsText throws on it. Callers that may
    // meet a NULL have to choose between the two.
    QCOMPARE(errorOf([&] { t.valueAsText(QStringLiteral("DefForTest")); }),
             QStringLiteral("Could not convert variant of type (Null) into type (OleStr)"));
    QCOMPARE(t.valueAsText(QStringLiteral("Word")), QStringLiteral("w"));
}

void TestDataSet::afterPostAndControls()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("A.mdb"), QStringList{"a", "b", "c"});
    Words w(QStringLiteral("A.mdb"));
    DataSource source;
    source.setDataSet(&w.query);
    // The spies are set up after the dataset is attached, so what attaching sends is not in their
    // counts.
    QSignalSpy moved(&source, &DataSource::currentChanged);
    QSignalSpy reset(&source, &DataSource::reset);
    QSignalSpy inserted(&source, &DataSource::rowsInserted);
    QSignalSpy changed(&source, &DataSource::rowsChanged);

    // Moves while disabled: nothing until enabled, then one current-record notice.
    w.query.disableControls();
    // The two moves lead back to the first record, yet enabling the controls still sends one
    // notice.
    w.query.next();
    w.query.first();
    QCOMPARE(moved.count(), 0);
    w.query.enableControls();
    QCOMPARE(reset.count(), 0);
    QCOMPARE(moved.count(), 1);
    w.query.next();
    QCOMPARE(moved.count(), 2);

    // Words appended while disabled: the controls are told a reset is coming before the first
    // row changes (the count they see then is the old one), and it ends when they are enabled.
    int posts = 0;
    // The row count at the moment a reset is announced. Controls may still ask about the old rows
    // then, so it has to be the count before the change.
    QList<int> countsBeforeReset;
    connect(&source, &DataSource::aboutToReset, this, [&] { countsBeforeReset << w.query.displayRowCount(); });
    w.query.setAfterPost([&] { ++posts; });
    w.query.disableControls();
    for (const char *word : {"x", "y"}) {
        w.query.append();
        w.query.setValue(QStringLiteral("Word"), QString::fromLatin1(word));
        w.query.post();
    }
    QCOMPARE(posts, 2); // the after-post handler runs all the same
    // One entry, with the 3 rows from before x. The second word is appended within the same reset
    // and announces nothing.
    QCOMPARE(countsBeforeReset, QList<int>{3});
    QCOMPARE(reset.count(), 0);
    w.query.enableControls();
    QCOMPARE(reset.count(), 1);
    // Rows covered by a reset are not told one by one as well; a control that heard both would
    // count them twice.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(w.query.displayRowCount(), 5);

    // A row deleted from the middle, the same.
    w.query.disableControls();
    w.query.setRecNo(1);
    w.query.remove();
    w.query.enableControls();
    // The second announcement saw 5 rows, the 3 first ones and the 2 appended, so it came before
    // the row was taken out.
    QCOMPARE(countsBeforeReset, (QList<int>{3, 5}));
    QCOMPARE(reset.count(), 2);
    // Moves alone while disabled begin no reset.
    w.query.disableControls();
    w.query.next();
    w.query.enableControls();
    QCOMPARE(reset.count(), 2);

    // A control may write without calling edit first: the source puts the dataset into Edit
    // itself.
    source.writeField(QStringLiteral("Word"), QStringLiteral("bee"));
    QCOMPARE(w.query.state(), DataSetState::Edit);
    w.query.post();
    // Two appended words and this edit; the deletion in between ran no after-post handler.
    QCOMPARE(posts, 3);
}

// Rows and identities read back as stored: identities at the ends of their range, texts whose
// lengths take one to three bytes, a row larger than a block, rows not read yet, and rows
// replaced, removed and put in a new order.
void TestDataSet::rowStore()
{
    const qint64 ids[] = {0, -1, 1, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), 300};
    // Each row is one case. 127 and 128 letters lie on either side of what seven bits can count,
    // and 100000 times ı makes 200000 bytes of UTF-8.
    const std::vector<std::vector<QVariant>> values = {
        {QString(""), QVariant(), 7},
        {QString("word"), QString(127, u'a'), 2.5},
        {QString("çağ"), QString(128, u'b'), QVariant()},
        {QString(20000, u'c'), QString(), QByteArray("\0blob", 5)},
        {QString(100000, u'ı'), QVariant(), qint64(-5)},
        {QString("last"), QString("x"), QString("y")},
    };
    RowStore store;
    for (size_t i = 0; i < 6; ++i)
        store.append(ids[i], RowStore::pack(values[i]));
    // Row 6 has an identity and no content yet.
    store.appendUnread(42);
    auto check = [&](int row, qint64 id, const std::vector<QVariant> &expected) {
        QCOMPARE(store.id(row), id);
        for (int f = 0; f < int(expected.size()); ++f) {
            const QVariant got = RowStore::field(store.packed(row), f);
            // Null is compared apart from the text, because a null and an empty text would both
            // read as "". The texts are compared as strings, so a number may come back in another
            // numeric type.
            QCOMPARE(got.isNull(), expected[size_t(f)].isNull());
            if (!got.isNull())
                QCOMPARE(got.toString(), expected[size_t(f)].toString());
        }
    };
    QCOMPARE(store.size(), 7);
    for (int row = 0; row < 6; ++row)
        check(row, ids[row], values[size_t(row)]);
    // A null view means not read yet. Row 0 has been read, so its view is not null even though its
    // first text is empty.
    QVERIFY(store.packed(6).isNull());
    QVERIFY(!store.packed(0).isNull());
    QCOMPARE(store.id(6), qint64(42));
    store.replace(6, RowStore::pack({QString("read now")}));
    check(6, 42, {QString("read now")});
    // Replacing changes the content only; the row keeps its identity -1.
    store.replace(1, RowStore::pack({QString("edited")}));
    check(1, -1, {QString("edited")});
    store.remove(0);
    // The smallest identity stood in row 4 and moves up to 3 once row 0 is gone. The removed
    // identity 0 is answered with -1, which is also a valid identity but never a valid row.
    QCOMPARE(store.indexOfId(std::numeric_limits<qint64>::min()), 3);
    QCOMPARE(store.indexOfId(0), -1);
    // The identities were -1, 1, the largest, the smallest, 300 and 42; reversed, 42 comes first,
    // the smallest is in row 2 and -1 in row 5.
    store.permute({5, 4, 3, 2, 1, 0});
    check(0, 42, {QString("read now")});
    check(2, std::numeric_limits<qint64>::min(), values[4]);
    check(5, -1, {QString("edited")});
    const char *text = nullptr;
    int length = 0;
    // textField gives the stored UTF-8 with its length in bytes, with no conversion to a QString.
    // Row 3 now holds the 20000 letters c.
    QVERIFY(RowStore::textField(store.packed(3), 0, text, length));
    QCOMPARE(QByteArray(text, length), QByteArray(20000, 'c'));
    QVERIFY(RowStore::textField(store.packed(2), 0, text, length));
    QCOMPARE(length, 200000); // ı takes two bytes
}

// Rows known only by their identities are kept as runs until moved or read through; whatever
// is done to them, they answer as a plain list of rows would.
void TestDataSet::unreadRowsKeptAsRuns()
{
    struct Row {
        qint64 id;
        QString text; // empty: not read
    };
    const qint64 top = std::numeric_limits<qint64>::max();
    // Both ends of a run belong to it: 3, 5, 1, 8991 and 3 identities make 9003 rows. The last run
    // ends at the largest number there is.
    const IdRuns runs = {{-3, -1}, {1, 5}, {8, 8}, {10, 9000}, {top - 2, top}};
    QRandomGenerator rng(7);
    for (int round = 0; round < 4; ++round) {
        RowStore store;
        store.assignIds(runs);
        std::vector<Row> reference;
        for (const auto &[first, last] : runs)
            for (qint64 id = first;; ++id) {
                reference.push_back({id, {}});
                // The loop ends by this test and not by id <= last: after the largest identity the
                // ++id would overflow.
                if (id == last)
                    break;
            }
        auto check = [&] {
            QCOMPARE(store.size(), int(reference.size()));
            for (int row = 0; row < store.size(); ++row) {
                QCOMPARE(store.id(row), reference[size_t(row)].id);
                const QByteArrayView packed = store.packed(row);
                // The reference marks an unread row by an empty text, which works because the
                // texts written below are never empty.
                QCOMPARE(packed.isNull(), reference[size_t(row)].text.isEmpty());
                if (!packed.isNull())
                    QCOMPARE(RowStore::field(packed, 0).toString(), reference[size_t(row)].text);
            }
            // Identities just outside the runs and in the gaps between them, which must give -1,
            // and some at the ends of runs, which must be found.
            for (qint64 id : {qint64(-4), qint64(0), qint64(6), qint64(9), qint64(9001), top - 3, top, qint64(-3), qint64(10)}) {
                const auto it = std::find_if(reference.begin(), reference.end(), [&](const Row &r) { return r.id == id; });
                QCOMPARE(store.indexOfId(id), it == reference.end() ? -1 : int(it - reference.begin()));
            }
        };
        check();
        // Round 0 reads a few rows only; round 1 reads so many that the rows get a place each;
        // rounds 2 and 3 then remove a row or reorder them.
        const int reads = round == 1 ? 8000 : 40;
        // The same row can be drawn more than once; the later text replaces the earlier one in
        // both lists.
        for (int i = 0; i < reads; ++i) {
            const int row = int(rng.bounded(int(reference.size())));
            const QString text = QStringLiteral("w%1-%2").arg(row).arg(i);
            store.replace(row, RowStore::pack({text}));
            reference[size_t(row)].text = text;
        }
        check();
        if (round == 2) {
            // Rows 0 to 2 are the run -3 to -1, so row 3 is identity 1, the first of its run. The
            // following run then begins at 2, and each later row moves up by one.
            store.remove(3);
            reference.erase(reference.begin() + 3);
            store.append(42, RowStore::pack({QStringLiteral("new")}));
            reference.push_back({42, QStringLiteral("new")});
        } else if (round == 3) {
            // A complete reversal, after which the identities run downwards and can no longer be
            // kept as ascending runs.
            std::vector<int> order(reference.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = int(order.size() - 1 - i);
            store.permute(order);
            std::reverse(reference.begin(), reference.end());
        }
        check();
    }
    // Identities that are not ascending runs are kept one by one, in the order given.
    RowStore store;
    // The second run lies below the first, so the rows are 5, 6, 2, 3 and must not be sorted:
    // identity 3 is in row 3.
    store.assignIds({{5, 6}, {2, 3}});
    QCOMPARE(store.size(), 4);
    QCOMPARE(store.id(1), qint64(6));
    QCOMPARE(store.id(2), qint64(2));
    QCOMPARE(store.indexOfId(3), 3);
}

void TestDataSet::lazyTableRows()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("Z.mdb"), QStringList{"one", "two", "three"});
    Connection c;
    store::openDatabase(c, QStringLiteral("Z.mdb"));
    Table t(&c);
    t.setTableName(QStringLiteral("Words"));
    t.open();
    QCOMPARE(t.fieldNames(), (QStringList{"Word", "DefForTest", "Definition", "Example"}));
    // A row deleted by another program after the open reads as empty, not as an error.
    runSql(path, QStringLiteral("DELETE FROM Words WHERE Word = 'two'"));
    // The open took the identities of three rows; the content of this one is read only now, when
    // its row is already gone. It keeps its number, so three is still record 3 below.
    t.setRecNo(2);
    QCOMPARE(t.value(QStringLiteral("Word")), QVariant());
    t.setRecNo(3);
    QCOMPARE(t.asString(QStringLiteral("DefForTest")), QStringLiteral("short three"));
    // Only a refresh drops the vanished row from the count.
    t.refresh();
    QCOMPARE(t.recordCount(), 2);
}

// The test's table, opened after the word list read the whole table, takes the row identities
// the list saw instead of reading every row for them; once the words changed (here or in
// another program) it reads them again.
void TestDataSet::tableTakesRowIdsFromWordList()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("Z.mdb"), QStringList{"pear", "apple", "fig", "quince"});
    // With the gap the identities are 1, 3 and 4, so a table that merely counted from 1 would show
    // wrong rows.
    runSql(path, QStringLiteral("DELETE FROM Words WHERE Word = 'apple'")); // a gap in the rowids
    Words w(QStringLiteral("Z.mdb"));
    int idReads = 0;
    // SQLite calls this for each statement it starts and passes the SQL text as the last argument
    // and the address of idReads as the second. Only statements with "ORDER BY rowid" are counted,
    // which is how a table reads its identities.
    sqlite3_trace_v2(w.connection.handle(), SQLITE_TRACE_STMT, [](unsigned, void *count, void *, void *sql) {
        if (QByteArray(static_cast<const char *>(sql)).contains("ORDER BY rowid"))
            ++*static_cast<int *>(count);
        return 0;
    }, &idReads);
    auto tableWords = [&] {
        // A new table each time, so it cannot have rows left from an earlier open of its own.
        Table t(&w.connection);
        t.setTableName(QStringLiteral("Words"));
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.asString(QStringLiteral("Word"));
        return out;
    };
    QCOMPARE(tableWords(), (QStringList{"pear", "fig", "quince"}));
    QCOMPARE(idReads, 0);
    w.query.append();
    w.query.setValue(QStringLiteral("Word"), QStringLiteral("kiwi"));
    w.query.post();
    QCOMPARE(tableWords(), (QStringList{"pear", "fig", "quince", "kiwi"}));
    // The new word made the list's identities out of date, so this open read them from the file.
    QCOMPARE(idReads, 1);
    w.query.refresh(); // the list reads the table again: the identities are kept anew
    QCOMPARE(tableWords(), (QStringList{"pear", "fig", "quince", "kiwi"}));
    QCOMPARE(idReads, 1);
    runSql(path, QStringLiteral("INSERT INTO Words (Word) VALUES ('lime')"));
    QCOMPARE(tableWords(), (QStringList{"pear", "fig", "quince", "kiwi", "lime"}));
    // The insert came through another handle and must be noticed too, or lime would be missing
    // above.
    QCOMPARE(idReads, 2);
}

void TestDataSet::wholeWordIndex()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("W.mdb"),
                     QStringList{"Apple", "coop", QStringLiteral("co\u00ADop"), "çay", "apple", "x-ray", "İzmir"});
    Words w(QStringLiteral("W.mdb"), QStringLiteral("SELECT * FROM Words"));
    auto find = [&](const QString &word) {
        // A search that succeeds makes the row current, so recNo is the row found; 0 is free to
        // mean not found.
        return w.query.locate(QStringLiteral("Word"), word, {}) ? w.query.recNo() : 0;
    };
    QCOMPARE(find("apple"), 1);        // the first of two equal but for case
    QCOMPARE(find("APPLE"), 1);
    QCOMPARE(find("coop"), 2);
    QCOMPARE(find("ÇAY"), 4);
    QCOMPARE(find("izmir"), 7);
    QCOMPARE(find("x-ray"), 6);        // not letters alone: compared one by one
    QCOMPARE(find("pear"), 0);
    w.query.setRecNo(2);
    w.query.remove();                  // "coop" gone: the soft-hyphen spelling equals it
    QCOMPARE(find("coop"), 2);
    QCOMPARE(w.query.asString("Word"), QStringLiteral("co\u00ADop"));
    w.query.append();
    w.query.setValue(QStringLiteral("Word"), QStringLiteral("pear"));
    w.query.post();
    // Six rows were left after coop went, so pear was added as the seventh.
    QCOMPARE(find("Pear"), 7);
    w.query.setRecNo(1);
    w.query.remove();
    // Removing Apple from row 1 uncovers the other apple. It began as row 5 and moved up by one
    // with each of the two deletions.
    QCOMPARE(find("apple"), 3);
    w.query.setRecNo(3);
    w.query.edit();
    w.query.setValue(QStringLiteral("Word"), QStringLiteral("plum"));
    w.query.post();
    // An edit has to take the old word out of the index as well as put the new one in.
    QCOMPARE(find("apple"), 0);
    QCOMPARE(find("plum"), 3);
}

// Whole-word and prefix lookup against a slow reference (the first row ICU calls equal, the
// first row whose folded text begins with the folded key), on words with blanks, hyphens,
// apostrophes, digits, Turkish letters and combining marks, a few numbers and a null, through
// edits, deletes and inserts that must keep the lookups right: in the table's order (an index
// of every row) and sorted either way (a search over the order).
void TestDataSet::followsChangesMadeElsewhere_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("order"); // 1 ascending, -1 descending, 0 the table's
    QTest::newRow("sorted") << QStringLiteral("SELECT * FROM Words ORDER BY Word") << 1;
    QTest::newRow("sorted descending") << QStringLiteral("SELECT * FROM Words ORDER BY Word DESC") << -1;
    QTest::newRow("table order") << QStringLiteral("SELECT * FROM Words") << 0;
}

// Rows another part of the program adds, removes and changes are followed without a read of
// every row: added ones in their sorted place, the current record kept (or, removed, the one
// after it), and every lookup still agrees with a plain search over the rows shown.
void TestDataSet::followsChangesMadeElsewhere()
{
    QFETCH(QString, sql);
    QFETCH(int, order);
    QRandomGenerator rng(20261216);
    const QStringList pieces = QString::fromUtf8("a b c ç d e ğ ı i k l o ö s ş u ü z A Ç I İ Ö Ş Ü - ' 7 . é").split(' ')
                               << QStringLiteral(" ");
    auto randomWord = [&] {
        QString w;
        // One to five pieces, so short that equal words and shared beginnings are common.
        for (int i = rng.bounded(1, 6); i > 0; --i)
            w += pieces[rng.bounded(int(pieces.size()))];
        return w;
    };
    QStringList initial;
    for (int i = 0; i < 400; ++i)
        initial << randomWord();
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("X.mdb"), initial);
    Words w(QStringLiteral("X.mdb"), sql);
    DataSource source;
    source.setDataSet(&w.query);
    QSignalSpy inserted(&source, &DataSource::rowsInserted), removed(&source, &DataSource::rowsRemoved),
        reset(&source, &DataSource::reset);
    sqlite3 *db = w.connection.handle();
    auto insert = [&](const QString &word) {
        // Goes through the dataset's own connection but past the dataset, which learns of the row
        // only when rowsAddedElsewhere is called with the identity returned here.
        Statement st(db, QStringLiteral("INSERT INTO Words (Word, DefForTest) VALUES (?, 'elsewhere')"));
        st.bind(1, word);
        st.step();
        return sqlite3_last_insert_rowid(db);
    };
    auto idOf = [&](int row) { return w.query.idAt(row); };
    QString stage = QStringLiteral("opened");
    auto checkOrder = [&] {
        const QStringList shown = words(w.query);
        QCOMPARE(shown.size(), tableRows(f.file(QStringLiteral("X.mdb")), QStringLiteral("SELECT count(*) FROM Words"))[0].toInt());
        // In table order there is no sorting to check, only the number of rows above.
        if (order == 0)
            return;
        for (int r = 1; r < shown.size(); ++r) {
            // Multiplying by -1 turns the comparison round for the descending list, so a positive
            // result means a wrong pair in both. Equal neighbours give 0 and are allowed.
            const int c = turkishCompare(shown[r - 1], shown[r]) * order;
            if (c > 0)
                QFAIL(qPrintable(QStringLiteral("%5: rows %1 and %2 out of order: '%3', '%4'").arg(r).arg(r + 1).arg(shown[r - 1], shown[r], stage)));
        }
    };
    auto checkLookups = [&] {
        const QStringList shown = words(w.query);
        QStringList keys;
        std::vector<bool> held;
        for (int q = 0; q < 150; ++q) {
            // Half of the keys are words on show and half are random, so both finding and not
            // finding are tested.
            QString key = rng.bounded(2) ? shown[rng.bounded(int(shown.size()))] : randomWord();
            int expected = 0;
            // Stops at the first match. expected is a record number from 1, and 0 means no row
            // matches, the same form as got below.
            for (int r = 0; r < shown.size() && !expected; ++r)
                if (turkishCompare(shown[r], key) == 0)
                    expected = r + 1;
            keys << key;
            held.push_back(expected != 0);
            const int got = w.query.locate(QStringLiteral("Word"), key, {}) ? w.query.recNo() : 0;
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("whole '%1': row %2, the reference row %3").arg(key).arg(got).arg(expected)));
            // The first one or two characters serve as prefix key. The whole key is already in
            // keys, so cutting it here does not change the lookup of all keys together.
            key = key.left(rng.bounded(1, 3));
            expected = 0;
            for (int r = 0; r < shown.size() && !expected; ++r)
                if (turkishFold(shown[r]).startsWith(turkishFold(key)))
                    expected = r + 1;
            const int prefix = w.query.locate(QStringLiteral("Word"), key, LocateOption::PartialKey | LocateOption::CaseInsensitive)
                                   ? w.query.recNo() : 0;
            if (prefix != expected)
                QFAIL(qPrintable(QStringLiteral("prefix '%1': row %2, the reference row %3").arg(key).arg(prefix).arg(expected)));
        }
        // The answers come in the order of the keys, one for each.
        const std::vector<bool> together = w.query.holdsEach(QStringLiteral("Word"), keys);
        for (size_t i = 0; i < held.size(); ++i)
            if (together[i] != held[i])
                QFAIL(qPrintable(QStringLiteral("'%1' looked up with others: %2").arg(keys[qsizetype(i)]).arg(together[i])));
    };
    checkOrder();
    // QFAIL and QCOMPARE inside a lambda leave only the lambda, so the test has to ask whether one
    // failed and stop by itself.
    if (QTest::currentTestFailed())
        return;
    for (int round = 0; round < 6; ++round) {
        // Added: a few (told one by one), then many (told as a reset).
        w.query.setRecNo(rng.bounded(1, w.query.recordCount() + 1));
        const QString currentWord = w.query.asString(QStringLiteral("Word"));
        const qint64 currentId = idOf(w.query.currentRow());
        std::vector<qint64> ids;
        // The even rounds stay below the 64 rows that are told one by one, the odd rounds go above
        // it and must come as a single reset.
        const int count = round % 2 == 0 ? 20 : 150;
        // One word in four repeats a word already shown, which tests the placing among equal
        // words. The rows are in the file first and are announced together afterwards.
        for (int i = 0; i < count; ++i)
            ids.push_back(insert(rng.bounded(4) == 0 ? words(w.query)[rng.bounded(w.query.recordCount())] : randomWord()));
        inserted.clear();
        reset.clear();
        w.query.rowsAddedElsewhere(ids);
        stage = QStringLiteral("round %1, added").arg(round);
        QCOMPARE(inserted.size(), count <= 64 ? count : 0);
        QCOMPARE(reset.size(), count <= 64 ? 0 : 1);
        QCOMPARE(w.query.asString(QStringLiteral("Word")), currentWord);
        // The identity is checked as well as the word, because another row may hold the same word.
        QCOMPARE(idOf(w.query.currentRow()), currentId);
        checkOrder();
        checkLookups();
        if (QTest::currentTestFailed())
            return;
        // Removed, the current record among them: the row after it becomes current.
        w.query.setRecNo(rng.bounded(1, w.query.recordCount()));
        const int currentRow = w.query.currentRow();
        const QString next = words(w.query)[currentRow + 1];
        std::vector<qint64> gone{idOf(currentRow)};
        for (int i = 0; i < 30; ++i) {
            const int r = rng.bounded(w.query.recordCount());
            // The row after the current one is spared, since it is the one expected to become
            // current.
            if (r != currentRow + 1)
                gone.push_back(idOf(r));
        }
        // The same row can be drawn twice. Sorting and then dropping repeats leaves each identity
        // once, which the count of signals below relies on.
        std::sort(gone.begin(), gone.end());
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
        for (qint64 id : gone)
            execute(db, QStringLiteral("DELETE FROM Words WHERE rowid = %1").arg(id));
        removed.clear();
        w.query.rowsRemovedElsewhere(gone);
        stage = QStringLiteral("round %1, removed").arg(round);
        QCOMPARE(removed.size(), int(gone.size()));
        QCOMPARE(w.query.asString(QStringLiteral("Word")), next);
        checkOrder();
        checkLookups();
        if (QTest::currentTestFailed())
            return;
        // Changed: the rows show their new values where they are (a changed word stays where it
        // was, as an edited one does; the order is checked on the other texts).
        std::vector<qint64> changed;
        for (int i = 0; i < 10; ++i) {
            // An identity may come up twice here and stays in the list twice; the last value
            // written is the one that must show.
            const qint64 id = idOf(rng.bounded(w.query.recordCount()));
            Statement st(db, QStringLiteral("UPDATE Words SET DefForTest = ? WHERE rowid = ?"));
            st.bind(1, randomWord());
            st.bind(2, id);
            st.step();
            changed.push_back(id);
        }
        w.query.rowsChangedElsewhere(changed);
        // The file and the dataset have their rows in different orders, so both become lists of
        // lines that are sorted before they are compared. A NULL is written as <null> on both
        // sides.
        QStringList fromFile = tableRows(f.file(QStringLiteral("X.mdb")), QStringLiteral("SELECT rowid, Word, DefForTest FROM Words"));
        QStringList shown;
        for (int r = 0; r < w.query.recordCount(); ++r)
            shown << QStringLiteral("%1|%2|%3").arg(idOf(r)).arg(w.query.valueAt(r, 0).toString(),
                                                                  w.query.valueAt(r, 1).isNull() ? QStringLiteral("<null>")
                                                                                                  : w.query.valueAt(r, 1).toString());
        fromFile.sort();
        shown.sort();
        QCOMPARE(shown, fromFile);
        checkLookups();
        if (QTest::currentTestFailed())
            return;
    }
    // Followed, the rows are true to the file: a refresh finds nothing to read again.
    const int reads = w.query.readCount();
    w.query.refresh();
    QCOMPARE(w.query.readCount(), reads);
}

// A record being edited or inserted stays so while rows come and go around it, and is then
// stored where it belongs.
void TestDataSet::followingKeepsPendingEdit()
{
    TempDatabaseFolder f;
    // A new table numbers its rows in the order given: b is 1, d 2, f 3 and h 4. The rows inserted
    // later follow as 5, 6 and 7, the numbers passed on below.
    const QString path = f.makeDictionary(QStringLiteral("X.mdb"), QStringList{"b", "d", "f", "h"});
    Words w(QStringLiteral("X.mdb"));
    sqlite3 *db = w.connection.handle();
    w.query.setRecNo(3); // f
    w.query.edit();
    w.query.setValue(QStringLiteral("DefForTest"), QStringLiteral("typed"));
    execute(db, QStringLiteral("INSERT INTO Words (Word) VALUES ('a'), ('e'), ('g')"));
    w.query.rowsAddedElsewhere({5, 6, 7});
    execute(db, QStringLiteral("DELETE FROM Words WHERE Word = 'b'"));
    w.query.rowsRemovedElsewhere({1});
    QCOMPARE(w.query.state(), DataSetState::Edit);
    QCOMPARE(words(w.query), (QStringList{"a", "d", "e", "f", "g", "h"}));
    // f was third; a and e came in before it and b went, so it is now fourth. The edit has to
    // follow the record and not its number.
    QCOMPARE(w.query.recNo(), 4);
    w.query.post();
    // The typed text reached f, so the post went by identity and not by the old position.
    QCOMPARE(tableRows(path, QStringLiteral("SELECT Word FROM Words WHERE DefForTest = 'typed'")), QStringList{"f"});
    // A new record stays last, after the rows added meanwhile.
    w.query.append();
    w.query.setValue(QStringLiteral("Word"), QStringLiteral("new"));
    execute(db, QStringLiteral("INSERT INTO Words (Word) VALUES ('c')"));
    // The record being typed is not in the file, so c gets the next free identity, 8.
    w.query.rowsAddedElsewhere({8});
    QCOMPARE(w.query.state(), DataSetState::Insert);
    QCOMPARE(words(w.query), (QStringList{"a", "c", "d", "e", "f", "g", "h", "new"}));
    w.query.post();
    QCOMPARE(tableRows(path, QStringLiteral("SELECT count(*) FROM Words WHERE Word = 'new'")), QStringList{"1"});
    // The record being edited removed elsewhere: the edit is dropped, there is nothing to store it in.
    w.query.locate(QStringLiteral("Word"), QStringLiteral("d"), {});
    w.query.edit();
    w.query.setValue(QStringLiteral("DefForTest"), QStringLiteral("lost"));
    execute(db, QStringLiteral("DELETE FROM Words WHERE Word = 'd'"));
    w.query.rowsRemovedElsewhere({2});
    QCOMPARE(w.query.state(), DataSetState::Browse);
    // With the edit dropped, the record after the removed one is current, as after a deletion in
    // the dataset itself.
    QCOMPARE(w.query.asString(QStringLiteral("Word")), QStringLiteral("e"));
}

void TestDataSet::wholeWordLookupAgreesWithReference_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("table order") << QStringLiteral("SELECT * FROM Words");
    QTest::newRow("sorted") << QStringLiteral("SELECT * FROM Words ORDER BY Word");
    QTest::newRow("sorted descending") << QStringLiteral("SELECT * FROM Words ORDER BY Word DESC");
}

void TestDataSet::wholeWordLookupAgreesWithReference()
{
    QFETCH(QString, sql);
    QRandomGenerator rng(20261215);
    // Besides letters the pieces include combining marks and a soft hyphen, so that texts spelled
    // differently can still be equal to ICU.
    const QStringList pieces = QString::fromUtf8("a b c ç d e ğ ı i k l o ö s ş u ü z A C Ç I İ O Ö S Ş U Ü - ' 1 7 . "
                                                 "\u0327 \u0307 \u00AD é")
                                   .split(' ')
                               << QStringLiteral(" ");
    auto randomWord = [&] {
        QString w;
        const int n = rng.bounded(1, 6);
        for (int i = 0; i < n; ++i)
            w += pieces[rng.bounded(int(pieces.size()))];
        return w;
    };
    QStringList words;
    for (int i = 0; i < 1500; ++i)
        words << randomWord();
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("X.mdb"), words);
    {
        // The inner block closes this handle before the dataset opens the file. The numbers must
        // be found by their text, as 7.5 by "7.5", and the NULL by no key.
        db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
        db::execute(file.get(), QStringLiteral("INSERT INTO Words (Word) VALUES (17), (1), (7.5), (NULL)"));
    }
    Words w(QStringLiteral("X.mdb"), sql);
    const int field = w.query.fieldIndex(QStringLiteral("Word"));
    // The rows as the dataset shows them; a null as a null string.
    QStringList rows;
    for (int r = 0; r < w.query.displayRowCount(); ++r) {
        const QVariant v = w.query.valueAt(r, field);
        // A null string keeps a NULL apart from an empty text, which matters for the empty or
        // short keys below.
        rows << (v.isNull() ? QString() : v.toString());
    }
    auto whole = [&](const QString &key) {
        const QByteArray k = key.toUtf8();
        for (int r = 0; r < rows.size(); ++r) {
            const QByteArray v = rows[r].toUtf8();
            // Calls ICU directly, so the fast comparison is not measured against itself. NULL rows
            // are skipped and match no key.
            if (!rows[r].isNull() && turkishCompareIcu(v.constData(), int(v.size()), k.constData(), int(k.size())) == 0)
                return r + 1;
        }
        return 0;
    };
    auto prefix = [&](const QString &key) {
        const QString folded = turkishFold(key);
        for (int r = 0; r < rows.size(); ++r)
            if (!rows[r].isNull() && turkishFold(rows[r]).startsWith(folded))
                return r + 1;
        return 0;
    };
    auto check = [&](int rounds) {
        // The same keys looked up together must be found as one by one.
        QStringList keys;
        std::vector<bool> held;
        for (int q = 0; q < rounds; ++q) {
            const QString some = rows[rng.bounded(int(rows.size()))];
            // A NULL row gives an empty string, for which a random word is taken instead.
            QString key = rng.bounded(2) && !some.isEmpty() ? some : randomWord();
            if (rng.bounded(3) == 0)
                key = key.toUpper();
            // The reference answer is worked out from the key as it now stands. toUpper turns i
            // into I, which pairs with ı, so a key in capitals may rightly find another row or
            // none.
            int expected = whole(key);
            keys << key;
            held.push_back(expected != 0);
            int got = w.query.locate(QStringLiteral("Word"), key, {}) ? w.query.recNo() : 0;
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("whole '%1': found row %2, the reference row %3").arg(key).arg(got).arg(expected)));
            // One to three characters; the cut may fall between a letter and its combining mark,
            // and the two sides must agree there as well.
            key = key.left(rng.bounded(1, 4));
            expected = prefix(key);
            got = w.query.locate(QStringLiteral("Word"), key, LocateOption::PartialKey | LocateOption::CaseInsensitive)
                ? w.query.recNo() : 0;
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("prefix '%1': found row %2, the reference row %3").arg(key).arg(got).arg(expected)));
        }
        const std::vector<bool> together = w.query.holdsEach(QStringLiteral("Word"), keys);
        QCOMPARE(together.size(), held.size());
        for (size_t i = 0; i < held.size(); ++i)
            if (together[i] != held[i])
                QFAIL(qPrintable(QStringLiteral("'%1' looked up with others: held %2, the reference %3")
                                     .arg(keys[qsizetype(i)]).arg(together[i]).arg(held[i])));
    };
    // Many keys on the freshly opened rows, then 40 after each of the 60 changes, so that an index
    // damaged by one change is caught before the next.
    check(1500);
    if (QTest::currentTestFailed())
        return;
    for (int change = 0; change < 60; ++change) {
        const int kind = rng.bounded(3);
        if (kind == 0) { // edit a row to another word
            const int r = rng.bounded(int(rows.size()));
            w.query.setRecNo(r + 1);
            w.query.edit();
            // rows follows each change by hand. An edited word stays in its row even in a sorted
            // list, so the order there is no longer perfect and the search has to cope with it.
            rows[r] = randomWord();
            w.query.setValue(QStringLiteral("Word"), rows[r]);
            w.query.post();
        } else if (kind == 1) { // delete one
            const int r = rng.bounded(int(rows.size()));
            w.query.setRecNo(r + 1);
            w.query.remove();
            // Later rows move up by one in both lists.
            rows.removeAt(r);
        } else { // insert at the end
            w.query.append();
            // The new row comes last, whatever the sorting, so the reference adds it at the end
            // too.
            rows << randomWord();
            w.query.setValue(QStringLiteral("Word"), rows.last());
            w.query.post();
        }
        check(40);
        if (QTest::currentTestFailed())
            return;
    }
}

// A stored test result does not make the words be read again; a change to the words through
// another dataset, another program or a trigger does.
void TestDataSet::refreshReadsOnlyWhenItsTableChanged()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("V.mdb"), QStringList{"alpha", "beta"});
    Connection c;
    store::openDatabase(c, QStringLiteral("V.mdb"));
    Table words(&c), results(&c);
    words.setTableName("Words");
    results.setTableName("Results");
    words.open();
    results.open();
    const int reads = words.readCount();
    results.append();
    results.setValue("TotalQuestion", 5);
    results.post();
    words.refresh();
    // Both tables are in the same file, so a check that only saw that the file had changed would
    // read the words again here.
    QCOMPARE(words.readCount(), reads);

    Query other(&c);
    other.addSql("SELECT * FROM Words");
    other.open();
    other.edit();
    other.setValue("DefForTest", "changed here");
    other.post();
    words.refresh();
    // Exactly one more read, for a change made through another dataset on the same connection.
    QCOMPARE(words.readCount(), reads + 1);
    QCOMPARE(words.asString("DefForTest"), QStringLiteral("changed here"));

    runSql(path, "UPDATE Words SET DefForTest = 'changed elsewhere' WHERE Word = 'alpha'");
    words.refresh();
    QCOMPARE(words.readCount(), reads + 2);
    QCOMPARE(words.asString("DefForTest"), QStringLiteral("changed elsewhere"));

    runSql(path, "CREATE TRIGGER touch AFTER INSERT ON Results BEGIN UPDATE Words SET Example = 'by trigger'; END");
    // Creating the trigger changes the file too. The refresh takes that up before the count is
    // noted, so that only the effect of the next post is measured.
    words.refresh();
    const int before = words.readCount();
    results.append();
    results.setValue("TotalQuestion", 10);
    results.post();
    words.refresh();
    // Only Results was written by the dataset; the trigger changed Words, and that has to be
    // noticed as well.
    QCOMPARE(words.readCount(), before + 1);
    QCOMPARE(words.asString("Example"), QStringLiteral("by trigger"));
}

// A table closed and opened again on an unchanged file takes its rows back without reading;
// any change, here or elsewhere, or another open of the connection, reads them anew.
void TestDataSet::reopenedTableKeepsItsRows()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("K.mdb"), QStringList{"zeta", "alpha", "mu"});
    f.makeDictionary(QStringLiteral("L.mdb"), QStringList{"one"});
    Connection c;
    store::openDatabase(c, QStringLiteral("K.mdb"));
    Table t(&c);
    t.setTableName(QStringLiteral("Words"));
    t.open();
    // readCount goes on across close and open, so it tells whether an open read the rows or took
    // back the kept ones.
    QCOMPARE(t.readCount(), 1);
    t.close();
    QVERIFY(!t.isActive());
    t.open();
    QCOMPARE(t.readCount(), 1);
    QCOMPARE(words(t), (QStringList{"zeta", "alpha", "mu"}));

    Table results(&c);
    results.setTableName(QStringLiteral("Results"));
    results.open();
    results.append();
    results.setValue("TotalQuestion", 5);
    results.post();
    t.close();
    t.open();
    QCOMPARE(t.readCount(), 1); // a result stored changes no word

    Query other(&c);
    other.addSql("SELECT * FROM Words");
    other.open();
    other.append();
    other.setValue("Word", "new here");
    other.post();
    t.close();
    t.open();
    QCOMPARE(t.readCount(), 2);
    // The three words of the file and the one added through the other dataset.
    QCOMPARE(t.recordCount(), 4);

    t.close();
    // Changed while the table is closed: the next open has to notice it by itself.
    runSql(path, "DELETE FROM Words WHERE Word = 'zeta'");
    t.open();
    QCOMPARE(t.readCount(), 3);
    QCOMPARE(words(t), (QStringList{"alpha", "mu", "new here"}));

    t.close();
    // The same table object on another file. Rows kept from the first one must not appear,
    // although the table has the same name there.
    store::openDatabase(c, QStringLiteral("L.mdb"));
    t.open();
    QCOMPARE(t.readCount(), 4);
    QCOMPARE(words(t), QStringList{"one"});
}

void TestDataSet::refreshAndTableOrder()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary(QStringLiteral("R.mdb"), QStringList{"zeta", "alpha", "mu"});
    Connection c;
    store::openDatabase(c, QStringLiteral("R.mdb"));
    Table t(&c);
    t.setTableName(QStringLiteral("Words"));
    t.open();
    QCOMPARE(words(t), (QStringList{"zeta", "alpha", "mu"})); // natural order, not sorted
    t.setRecNo(2);
    runSql(path, QStringLiteral("INSERT INTO Words (Word) VALUES ('omega')"));
    // The word inserted elsewhere is not counted until the refresh.
    QCOMPARE(t.recordCount(), 3);
    t.refresh();
    QCOMPARE(t.recordCount(), 4);
    // The refresh keeps the current record and does not go back to the first.
    QCOMPARE(t.asString("Word"), QStringLiteral("alpha"));
    t.open(); // no effect while open
    QCOMPARE(t.recNo(), 2);
}

void TestDataSet::closingConnectionClosesDataSets()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("X.mdb"), QStringList{"a"});
    Words w(QStringLiteral("X.mdb"));
    Table t(&w.connection);
    t.setTableName(QStringLiteral("Results"));
    t.open();
    // Both kinds of dataset are closed along with their connection, and the query cannot be opened
    // again while it is closed.
    w.connection.close();
    QVERIFY(!w.query.isActive());
    QVERIFY(!t.isActive());
    QVERIFY(!errorOf([&] { w.query.open(); }).isEmpty());
}

void TestDataSet::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << "one line" << "one line" << "one line";
    QTest::newRow("LF") << "a\nb\n" << "a\r\nb\r\n" << "a\nb\n";
    QTest::newRow("CR LF") << "a\r\nb" << "a\r\nb" << "a\nb";
    QTest::newRow("a lone CR") << "a\rb" << "a\r\nb" << "a\nb";
    // CR LF is one break only in that order. Here the LF ends a line and the CR after it, standing
    // alone, ends another.
    QTest::newRow("LF CR: two breaks") << "a\n\rb" << "a\r\n\r\nb" << "a\n\nb";
    QTest::newRow("null") << QString() << QString() << QString();
}

// One rule for every text a dictionary stores, whoever wrote it.
void TestDataSet::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(db::storedLineBreaks(text), stored);
    QCOMPARE(db::shownLineBreaks(text), shown);
    // QString treats a null and an empty text as equal, so the comparison above would not notice a
    // null that became empty.
    QCOMPARE(db::storedLineBreaks(text).isNull(), text.isNull());
    QCOMPARE(db::storedLineBreaks(db::shownLineBreaks(stored)), stored); // shown and stored again: the same
}

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
