// SPDX-License-Identifier: GPL-3.0-or-later
// The change log a sync folder carries: records read back as written, damaged or cut ones passed
// over without losing the rest, only a device's own files read, and a clock that never goes back.
#include "sync/ChangeLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using synclog::Record;

namespace {

Record sample(quint64 sequence, const QStringList &values)
{
    return Record{(quint64(1766052000000) << 16) + sequence, QStringLiteral("device-A"), sequence, Record::Kind::FieldChanged,
                  QStringLiteral("w-17"), values};
}

} // namespace

class TestChangeLog : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void damagedAndCutRecords();
    void fileNames_data();
    void fileNames();
    void filesBounded();
    void clockOnlyMovesOn();
};

void TestChangeLog::roundTrip_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::newRow("plain") << QStringList{QStringLiteral("Definition"), QStringLiteral("a small house")};
    QTest::newRow("tabs, line ends, backslashes")
        << QStringList{QStringLiteral("Example"), QStringLiteral("one\ttwo\nthree\r\nback\\slash \\t not a tab")};
    QTest::newRow("Turkish and beyond the first plane") << QStringList{QStringLiteral("Word"), QStringLiteral("İzmir’e ılık 𝔘")};
    QTest::newRow("empty values") << QStringList{QString(), QString()};
    QTest::newRow("none") << QStringList{};
}

void TestChangeLog::roundTrip()
{
    QFETCH(QStringList, values);
    const Record r = sample(7, values);
    const QByteArray line = synclog::encode(r);
    QCOMPARE(line.count('\n'), 1);
    QVERIFY(line.endsWith('\n'));
    const synclog::ReadResult back = synclog::decode(line + synclog::encode(sample(8, values)));
    QCOMPARE(back.skipped, 0);
    QVERIFY(!back.cutTail);
    QCOMPARE(back.records.size(), size_t(2));
    QVERIFY(back.records[0] == r);
    QCOMPARE(back.records[1].sequence, quint64(8));
}

void TestChangeLog::damagedAndCutRecords()
{
    QByteArray bytes;
    for (quint64 n = 1; n <= 5; ++n)
        bytes += synclog::encode(sample(n, {QStringLiteral("Word"), QStringLiteral("value %1").arg(n)}));
    // A changed byte in the second record, the fourth cut short as a sync tool may leave it
    // mid-copy, and the last one still being written.
    QByteArray damaged = bytes;
    const qsizetype second = damaged.indexOf('\n') + 1;
    damaged[second + 20] = damaged[second + 20] == 'x' ? 'y' : 'x';
    const qsizetype fourth = damaged.indexOf('\n', damaged.indexOf('\n', second) + 1) + 1;
    damaged.remove(fourth + 15, 10);
    damaged.chop(4);
    const synclog::ReadResult r = synclog::decode(damaged);
    QCOMPARE(r.skipped, 2);
    QVERIFY(r.cutTail);
    QCOMPARE(r.records.size(), size_t(2));
    QCOMPARE(r.records[0].sequence, quint64(1));
    QCOMPARE(r.records[1].sequence, quint64(3));
    // Lines of another shape, their checksums right: a wrong version, an unknown kind, a bad
    // escape, no device, a clock that is no number; and lines with no checksum at all.
    auto line = [](const QByteArray &payload) {
        return QByteArray::number(synclog::checksum(payload), 16).rightJustified(8, '0') + '\t' + payload + '\n';
    };
    QCOMPARE(synclog::decode(line("1\t5\tdev\t1\tword\tw")).records.size(), size_t(1)); // the shape itself is right
    for (const QByteArray &bad : {line("2\t5\tdev\t1\tword\tw"), line("1\t5\tdev\t1\tmerge\tw"), line("1\t5\tdev\t1\tword\tw\\x"),
                                  line("1\t5\t\t1\tword\tw"), line("1\tfive\tdev\t1\tword\tw"), QByteArray("hello\n"),
                                  QByteArray("00000000\t\n"), QByteArray("\n")})
        QVERIFY2(synclog::decode(bad).skipped == 1, bad.constData());
}

void TestChangeLog::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ours");
    QTest::newRow("first") << "1.log" << true;
    QTest::newRow("later") << "12345.log" << true;
    QTest::newRow("syncthing conflict") << "3.sync-conflict-20261218-120000-ABCDEFG.log" << false;
    QTest::newRow("dropbox conflict") << "3 (conflicted copy 2026-12-18).log" << false;
    QTest::newRow("syncthing temporary") << ".syncthing.3.log.tmp" << false;
    QTest::newRow("nextcloud partial") << "3.log.part" << false;
    QTest::newRow("hidden") << ".3.log" << false;
    QTest::newRow("other") << "notes.txt" << false;
}

void TestChangeLog::fileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, ours);
    QCOMPARE(synclog::isLogFileName(name), ours);
}

void TestChangeLog::filesBounded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.log"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(synclog::encode(sample(1, {QStringLiteral("x")})));
    file.close();
    QCOMPARE(synclog::readLogFile(path).records.size(), size_t(1));
    // A folder, a link and a file beyond the bound are refused with a reason.
    QVERIFY(!synclog::readLogFile(dir.path()).error.isEmpty());
    QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("2.log"))));
    QVERIFY(!synclog::readLogFile(dir.filePath(QStringLiteral("2.log"))).error.isEmpty());
    QFile big(dir.filePath(QStringLiteral("3.log")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(synclog::kMaxFileBytes + 1));
    big.close();
    QVERIFY(synclog::readLogFile(big.fileName()).error.contains("larger than"));
}

void TestChangeLog::clockOnlyMovesOn()
{
    const qint64 now = 1766052000000;
    const quint64 first = synclog::nextClock(0, now);
    QCOMPARE(first, quint64(now) << 16);
    // The same millisecond, and a wall clock set back an hour: later all the same.
    const quint64 second = synclog::nextClock(first, now);
    QVERIFY(second > first);
    QVERIFY(synclog::nextClock(second, now - 3600000) > second);
    // A record seen from a device whose clock runs ahead moves this one on past it.
    const quint64 ahead = quint64(now + 60000) << 16;
    QVERIFY(synclog::nextClock(std::max(second, ahead), now) > ahead);
    QVERIFY(synclog::nextClock(0, -5) >= 1);
}

QTEST_GUILESS_MAIN(TestChangeLog)
#include "tst_changelog.moc"
