// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/DatabaseError.h"
#include "db/DataSet.h"
#include "store/Dictionary.h"
#include "store/ReadAhead.h"
#include "support/Fixture.h"

#include <QTest>
#include <memory>

using namespace testing;

namespace {

QStringList wordsOf(db::DataSet &d)
{
    QStringList out;
    const int field = d.fieldIndex(QStringLiteral("Word"));
    for (int r = 0; r < d.displayRowCount(); ++r)
        out << d.valueAt(r, field).toString();
    return out;
}

QString openError(store::Dictionary &d, const QString &name)
{
    try {
        d.open(name);
    } catch (const db::DatabaseError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

// The dictionary the program starts on is read on another thread while the windows are made;
// its first open takes those rows only while they are still the file's.
class TestReadAhead : public QObject {
    Q_OBJECT
private slots:
    void openTakesRowsReadAhead();
    void changeMeanwhileIsReadAgain();
    void otherOpensReadAsUsual_data();
    void otherOpensReadAsUsual();
};

void TestReadAhead::openTakesRowsReadAhead()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("Start.mdb"), QStringList{"zebra", "Çay", "ılık", "cam", "İzmir", "apple"});
    store::Dictionary plain;
    plain.open(QStringLiteral("Start.mdb"));
    const QStringList expected = wordsOf(plain.words());

    store::Dictionary d;
    d.setReadAhead(std::make_unique<store::WordsReadAhead>(QStringLiteral("Start.mdb"), store::Dictionary::kWordsSql));
    d.open(QStringLiteral("Start.mdb"));
    QCOMPARE(d.words().readCount(), 0); // taken, not read again
    QCOMPARE(wordsOf(d.words()), expected);
    QCOMPARE(d.fileName(), QStringLiteral("Start.mdb"));
    // The connection it took is the dictionary's own from now on: a word stored goes to the
    // file and takes its place in the order; undone, it goes again.
    d.addWord({QStringLiteral("dağ"), {}, {}, {}});
    QCOMPARE(wordsOf(d.words()).indexOf(QStringLiteral("dağ")), 3);
    QVERIFY(tableRows(f.file(QStringLiteral("Start.mdb")), QStringLiteral("SELECT Word FROM Words")).contains(QStringLiteral("dağ")));
    QString why;
    QVERIFY2(d.undo(why), qPrintable(why));
    QCOMPARE(wordsOf(d.words()), expected);
    // A later open of the same file reads it as any open does.
    d.open(QStringLiteral("Start.mdb"));
    QCOMPARE(d.words().readCount(), 1);
    QCOMPARE(wordsOf(d.words()), expected);
}

void TestReadAhead::changeMeanwhileIsReadAgain()
{
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("Start.mdb"), QStringList{"beta", "alpha"});
    auto ahead = std::make_unique<store::WordsReadAhead>(QStringLiteral("Start.mdb"), store::Dictionary::kWordsSql);
    ahead->join();
    // Another program stores a word after the read and before the window opens the file.
    runSql(f.file(QStringLiteral("Start.mdb")), QStringLiteral("INSERT INTO Words (Word) VALUES ('gamma')"));
    store::Dictionary d;
    d.setReadAhead(std::move(ahead));
    d.open(QStringLiteral("Start.mdb"));
    QCOMPARE(d.words().readCount(), 1);
    QCOMPARE(wordsOf(d.words()), (QStringList{"alpha", "beta", "gamma"}));
}

void TestReadAhead::otherOpensReadAsUsual_data()
{
    QTest::addColumn<QString>("readAhead");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("sql");
    QTest::newRow("another file") << "Other.mdb" << "Start.mdb" << store::Dictionary::kWordsSql;
    QTest::newRow("another statement") << "Start.mdb" << "Start.mdb" << "SELECT * FROM Words ORDER BY Word DESC";
    QTest::newRow("read ahead of a missing file") << "Missing.mdb" << "Start.mdb" << store::Dictionary::kWordsSql;
    QTest::newRow("a missing file") << "Missing.mdb" << "Missing.mdb" << store::Dictionary::kWordsSql;
    QTest::newRow("not a dictionary") << "Foreign.mdb" << "Foreign.mdb" << store::Dictionary::kWordsSql;
}

void TestReadAhead::otherOpensReadAsUsual()
{
    QFETCH(QString, readAhead);
    QFETCH(QString, opened);
    QFETCH(QString, sql);
    TempDatabaseFolder f;
    f.makeDictionary(QStringLiteral("Start.mdb"), QStringList{"beta", "alpha"});
    f.makeDictionary(QStringLiteral("Other.mdb"), QStringList{"other"});
    runSql(f.file(QStringLiteral("Foreign.mdb")), QStringLiteral("CREATE TABLE Notes (Text TEXT)"));
    // What an open without a read ahead gives: the rows, or the error.
    store::Dictionary plain;
    const QString expectedError = openError(plain, opened);
    const QStringList expected = expectedError.isEmpty() ? wordsOf(plain.words()) : QStringList();

    store::Dictionary d;
    d.setReadAhead(std::make_unique<store::WordsReadAhead>(readAhead, sql));
    QCOMPARE(openError(d, opened), expectedError);
    if (expectedError.isEmpty()) {
        QCOMPARE(d.words().readCount(), 1);
        QCOMPARE(wordsOf(d.words()), expected);
        QCOMPARE(expected, (QStringList{"alpha", "beta"}));
    }
}

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
