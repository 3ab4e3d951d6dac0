// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/UAddRemove.h"
#include "capture/UScanText.h"
#include "db/Statement.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "support/AppFixture.h"
#include "ui/DataControls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

using namespace testing;

namespace {

QByteArray checksum(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// Runs the probe, as the unprivileged user "nobody" when asked and when running as root
// (where file modes stop nothing).
QStringList runProbe(const QStringList &args, bool unprivileged, const QString &copyTo)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    if (unprivileged && ::geteuid() == 0) {
        // A copy the other user can reach, wherever the build tree lies.
        const QString probe = copyTo + QStringLiteral("/lexmira-probe");
        QFile::remove(probe);
        QFile::copy(QStringLiteral(LEXMIRA_PROBE), probe);
        QFile::setPermissions(probe, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                         | QFile::ReadGroup | QFile::ExeGroup | QFile::WriteOwner);
        QStringList full{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), probe};
        p.start(QStringLiteral("setpriv"), full + args);
    } else {
        p.start(QStringLiteral(LEXMIRA_PROBE), args);
    }
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The next line of a running probe that starts with prefix (empty if it ended or went quiet
// for a minute); lines before it are left behind.
QString awaitLine(QProcess &p, const QString &prefix)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        while (p.canReadLine()) {
            const QString line = QString::fromUtf8(p.readLine()).trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        if (p.state() != QProcess::Running)
            break;
        p.waitForReadyRead(1000);
    }
    return QString();
}

// Whether a process still holds the file: an exclusive lock on it must be refused. (In
// write-ahead-log mode a plain BEGIN EXCLUSIVE locks only the log; the exclusive locking
// mode asks for the file itself.)
bool heldByAnother(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return (rc & 0xFF) == SQLITE_BUSY;
}

} // namespace

class TestReliability : public QObject {
    Q_OBJECT
private slots:
    void killedWhileStoring();
    void killedWhileWritingSettings();
    void wordKeptAfterAnotherProgramRead_data();
    void wordKeptAfterAnotherProgramRead();
    void damagedFiles_data();
    void damagedFiles();
    void unreadableSettingsKept();
    void readOnlyDictionaryTest();
    void twoProgramsOneDictionary();
    void hugeInput();
    void hugeValueShowsQuickly();
};

void TestReliability::killedWhileStoring()
{
    for (int round = 0; round < 3; ++round) {
        TempDatabaseFolder f;
        const QString path = f.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta"});
        const int killAfter = 200 + QRandomGenerator::global()->bounded(4000);
        QProcess child;
        child.start(QStringLiteral(LEXMIRA_PROBE), {QStringLiteral("store"), f.path(), QStringLiteral("10000")});
        QVERIFY(child.waitForStarted());
        QSet<QString> reported;
        QByteArray pending;
        while (reported.size() < killAfter && child.state() == QProcess::Running) {
            child.waitForReadyRead(1000);
            pending += child.readAllStandardOutput();
            const qsizetype cut = pending.lastIndexOf('\n');
            if (cut < 0)
                continue;
            for (const QByteArray &line : pending.left(cut).split('\n'))
                if (line.startsWith("stored "))
                    reported.insert(QString::fromUtf8(line.mid(7)));
            pending.remove(0, cut + 1);
        }
        child.kill(); // SIGKILL, in the middle of whatever it was doing
        child.waitForFinished();
        pending += child.readAllStandardOutput();
        for (const QByteArray &line : pending.split('\n'))
            if (line.startsWith("stored "))
                reported.insert(QString::fromUtf8(line.mid(7)));

        QCOMPARE(tableRows(path, "PRAGMA integrity_check"), QStringList{"ok"});
        const QStringList rows = tableRows(path, "SELECT Word, DefForTest FROM Words WHERE Word NOT IN ('alpha', 'beta')");
        QSet<QString> stored;
        static const QRegularExpression whole(QStringLiteral("^(w\\d{5})\\|short \\1$"));
        for (const QString &row : rows) {
            QVERIFY2(whole.match(row).hasMatch(), qPrintable(row)); // nothing half-written
            stored.insert(row.section('|', 0, 0));
        }
        for (const QString &w : reported)
            QVERIFY2(stored.contains(w), qPrintable(w + " was reported stored but is gone"));
        QVERIFY(stored.size() <= reported.size() + 1); // at most the one being stored when killed
        QCOMPARE(tableRows(path, "SELECT count(*) FROM Words WHERE Word IN ('alpha', 'beta')"), QStringList{"2"});
    }
}

void TestReliability::wordKeptAfterAnotherProgramRead_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("the program as it starts") << false;
    // A second connection, the import's format check, a template copied from it, a backup.
    QTest::newRow("after every other read of the program's") << true;
}

// Closing any descriptor of a file drops every lock the process holds on it: another program
// then takes itself for the last user, folds the log in and deletes it, and the next word
// goes to a log no one reads again, lost at the next crash.
void TestReliability::wordKeptAfterAnotherProgramRead()
{
    QFETCH(bool, touch);
    TempDatabaseFolder f;
    const QString path = f.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta"});
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(LEXMIRA_PROBE), {QStringLiteral("session"), f.path()});
    QVERIFY(child.waitForStarted());
    QCOMPARE(awaitLine(child, QStringLiteral("ready")), QStringLiteral("ready"));
    if (touch) {
        child.write("touch\n");
        QCOMPARE(awaitLine(child, QStringLiteral("copied")), QStringLiteral("copied: 1"));
        QCOMPARE(awaitLine(child, QStringLiteral("touched")), QStringLiteral("touched"));
    }
    QVERIFY(QFile::exists(path + "-wal"));
    QVERIFY(heldByAnother(path));

    // Other programs read the file and close it: the converter, and SQLite's own.
    QProcess convert;
    convert.start(QStringLiteral(LEXMIRA_CONVERT), {path, f.file("export.tsv")});
    QVERIFY(convert.waitForFinished(60000));
    QCOMPARE(convert.exitCode(), 0);
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"2"});
    QVERIFY2(QFile::exists(path + "-wal"), "another program took itself for the file's last user");
    QVERIFY(heldByAnother(path));

    child.write("add gamma\n");
    QCOMPARE(awaitLine(child, QStringLiteral("added")), QStringLiteral("added gamma 3"));
    QCOMPARE(tableRows(path, "SELECT DefForTest FROM Words WHERE Word = 'gamma'"), QStringList{"short gamma"});
    child.kill(); // SIGKILL: a crash, a power cut
    QVERIFY(child.waitForFinished());
    QCOMPARE(tableRows(path, "PRAGMA integrity_check"), QStringList{"ok"});
    QCOMPARE(tableRows(path, "SELECT DefForTest FROM Words WHERE Word = 'gamma'"), QStringList{"short gamma"});
    QVERIFY(!heldByAnother(path));
}

void TestReliability::killedWhileWritingSettings()
{
    for (int round = 0; round < 5; ++round) {
        TempDatabaseFolder f;
        f.writeFile("Database/Start.ini", "[Font]\nName=Tahoma\n");
        QProcess child;
        child.start(QStringLiteral(LEXMIRA_PROBE), {QStringLiteral("ini"), f.path()});
        QVERIFY(child.waitForStarted());
        const int killAfter = 1 + QRandomGenerator::global()->bounded(200);
        int last = -1;
        QByteArray pending;
        while (last < killAfter && child.state() == QProcess::Running) {
            child.waitForReadyRead(1000);
            pending += child.readAllStandardOutput();
            for (const QByteArray &line : pending.split('\n'))
                if (line.startsWith("wrote ") && pending.contains(line + '\n'))
                    last = std::max(last, line.mid(6).toInt());
            pending = pending.mid(pending.lastIndexOf('\n') + 1);
        }
        child.kill();
        child.waitForFinished();
        // The file is whole: the old key kept, both stamp keys complete and at least as new
        // as the last write reported.
        const QString text = QString::fromUtf8(f.readFile("Database/Start.ini"));
        QVERIFY2(text.startsWith("[Font]\nName=Tahoma\n[Last Used]\n"), qPrintable(text));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\nDate=date (\\d+)\\nTime=time (\\d+)\\n$")).match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QVERIFY(m.captured(2).toInt() >= last);
        QVERIFY(m.captured(1).toInt() - m.captured(2).toInt() <= 1);
    }
}

void TestReliability::damagedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("unprivileged");
    QTest::newRow("empty file") << "empty" << "is empty" << false;
    QTest::newRow("random bytes") << "random" << "is not a dictionary database" << false;
    QTest::newRow("truncated SQLite") << "truncated" << "Cannot open" << false;
    QTest::newRow("Access file") << "jet" << "Microsoft Access (Jet) database" << false;
    QTest::newRow("Words lacking a column") << "column" << "has no column Example" << false;
    QTest::newRow("folder named like a dictionary") << "folder" << "is a folder" << false;
    QTest::newRow("read-only file") << "readonly" << "cannot be written" << true;
    QTest::newRow("file in a read-only folder") << "readonlyfolder" << "cannot be written" << true;
}

void TestReliability::damagedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(bool, unprivileged);
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString folder = dir.path() + "/Database";
    QDir().mkpath(folder);
    const QString bad = folder + "/Bad.mdb";
    {
        // Made in a folder of its own, so that the fixture's current directory stays put.
        TempDatabaseFolder maker;
        const QString good = maker.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta"});
        QFile::copy(good, folder + "/Dictionary.mdb");
        QByteArray content;
        if (kind == "random") {
            for (int i = 0; i < 4096; ++i)
                content += char(QRandomGenerator::global()->bounded(256));
            content.replace(0, 16, "not SQLite here!");
        } else if (kind == "truncated") {
            content = maker.readFile("Database/Dictionary.mdb").left(1500);
        } else if (kind == "jet") {
            content = QByteArray(4096, '\0');
            content.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
        } else if (kind == "column") {
            sqlite3 *h = nullptr;
            sqlite3_open(QFile::encodeName(bad).constData(), &h);
            sqlite3_exec(h, "CREATE TABLE Words (Word, DefForTest, Definition); INSERT INTO Words VALUES ('x', 'y', 'z');",
                         nullptr, nullptr, nullptr);
            sqlite3_close(h);
        } else if (kind == "readonly" || kind == "readonlyfolder") {
            QFile::copy(good, bad);
        }
        if (kind == "folder")
            QDir().mkpath(bad);
        else if (!QFile::exists(bad)) {
            QFile out(bad);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
    }
    QFile ini(folder + "/Start.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[StartUp File]\nFileName=Bad.mdb\n");
    ini.close();

    // The other user may write everything but what the case protects.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QFile::setPermissions(folder + "/" + name, all);
    QFile::setPermissions(folder, all | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    if (kind == "readonly")
        QFile::setPermissions(bad, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (kind == "readonlyfolder")
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::ExeOther);
    const QByteArray before = checksum(bad);
    const QStringList entriesBefore = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const QStringList out = runProbe({"open", dir.path(), "Bad.mdb"}, unprivileged, dir.path());
    QFile::setPermissions(folder, all | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QFile::remove(dir.path() + "/lexmira-probe");
    const QString joined = out.join('\n');
    // Once at start and once from the Open window (and, in a read-only folder, for the good
    // dictionary beside it too), then the good dictionary opens.
    QCOMPARE(out.filter(QStringLiteral("box: ")).filter(message).size(), kind == "readonlyfolder" ? 3 : 2);
    QVERIFY2(out.contains("listed: 1"), qPrintable(joined));
    QVERIFY2(out.contains("usable: 1"), qPrintable(joined));
    QCOMPARE(checksum(bad), before);
    QStringList entriesAfter = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    entriesAfter.removeAll("Dictionary.mdb-wal");
    entriesAfter.removeAll("Dictionary.mdb-shm");
    QCOMPARE(entriesAfter, entriesBefore); // no journal or copy left beside the damaged file
}

// A test on a dictionary that cannot be written: at its end the score is shown and no result
// is offered for storing, instead of a Yes that ends in the engine's bare refusal.
void TestReliability::readOnlyDictionaryTest()
{
    QTemporaryDir dir;
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                     | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(dir.path(), all);
    const QString folder = dir.path() + "/Database";
    QDir().mkpath(folder);
    {
        TempDatabaseFolder maker;
        QList<WordRow> words;
        for (int i = 1; i <= 8; ++i)
            words.append({QStringLiteral("w%1").arg(i), QStringLiteral("d%1").arg(i), QString(), QString()});
        QFile::copy(maker.makeDictionary("Dictionary.mdb", words), folder + "/Dictionary.mdb");
    }
    QFile::setPermissions(folder, all);
    QFile::setPermissions(folder + "/Dictionary.mdb", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = checksum(folder + "/Dictionary.mdb");
    const QStringList out = runProbe({"test", dir.path()}, true, dir.path());
    QFile::remove(dir.path() + "/lexmira-probe");
    const QString joined = out.join('\n');
    QVERIFY2(out.filter("box: Test bitti! ").size() == 1, qPrintable(joined));
    QVERIFY2(out.filter("box: Test bitti! ").first().endsWith("of 5 right. The result cannot be stored: this dictionary "
                                                              "cannot be written."), qPrintable(joined));
    QVERIFY2(out.filter("readonly").isEmpty(), qPrintable(joined));
    QVERIFY2(out.contains("results: 0"), qPrintable(joined));
    QCOMPARE(checksum(folder + "/Dictionary.mdb"), before);
}

// A settings file the user cannot read, in a folder the user can write: the program says so
// once, runs on the defaults, reports the stamp it cannot write, and the file stays whole.
void TestReliability::unreadableSettingsKept()
{
    QTemporaryDir dir;
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                     | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(dir.path(), all);
    const QString folder = dir.path() + "/Database";
    QDir().mkpath(folder);
    {
        TempDatabaseFolder maker;
        QFile::copy(maker.makeDictionary("Dictionary.mdb", QStringList{"alpha"}), folder + "/Dictionary.mdb");
    }
    const QByteArray settings = "[Font]\nName=DejaVu Serif\n[StartUp File]\nFileName=Dictionary.mdb\n[Last Used]\nDate=1\nTime=2\n";
    QFile ini(folder + "/Start.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(settings);
    ini.close();
    QFile::setPermissions(folder + "/Dictionary.mdb", all & ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    QFile::setPermissions(folder, all);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
        QFile::setPermissions(folder + "/Start.ini", QFile::ReadOwner | QFile::WriteOwner); // the other user cannot read it
    else
        QFile::setPermissions(folder + "/Start.ini", QFileDevice::Permissions());

    const QStringList out = runProbe({"startclose", dir.path()}, true, dir.path());
    QFile::remove(dir.path() + "/lexmira-probe");
    QFile::setPermissions(folder + "/Start.ini", QFile::ReadOwner | QFile::WriteOwner);
    const QString joined = out.join('\n');
    QCOMPARE(out.filter("cannot be read").size(), 1);
    QVERIFY2(out.contains("font: Verdana"), qPrintable(joined)); // the defaults
    QCOMPARE(out.filter("box: Unable to write to").size(), 1);
    QFile back(folder + "/Start.ini");
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), settings);
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("Dictionary.mdb-wal");
    left.removeAll("Dictionary.mdb-shm");
    QCOMPARE(left, (QStringList{"Dictionary.mdb", "Start.ini"}));
}

void TestReliability::twoProgramsOneDictionary()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary("Dictionary.mdb", QStringList{"alpha"});
    QProcess a, b;
    a.start(QStringLiteral(LEXMIRA_PROBE), {"writer", f.path(), "left", "400"});
    b.start(QStringLiteral(LEXMIRA_PROBE), {"writer", f.path(), "right", "400"});
    QVERIFY(a.waitForFinished(120000));
    QVERIFY(b.waitForFinished(120000));
    const QString outA = QString::fromUtf8(a.readAllStandardOutput()), outB = QString::fromUtf8(b.readAllStandardOutput());
    QCOMPARE(outA.trimmed(), QStringLiteral("done"));
    QCOMPARE(outB.trimmed(), QStringLiteral("done"));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"801"});
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words WHERE DefForTest = 'edited'"), QStringList{"160"});
    QCOMPARE(tableRows(path, "PRAGMA integrity_check"), QStringList{"ok"});
}

// A row holding ten million characters without a break becomes current in a shown window:
// the child finishes well inside its time limit (laying the whole value out took minutes),
// shows the start read-only with a notice, and the value in the file is never cut.
void TestReliability::hugeValueShowsQuickly()
{
    TempDatabaseFolder f;
    const QString path = f.makeDictionary("Dictionary.mdb", QStringList{"alpha", "beta"});
    runSql(path, "UPDATE Words SET Definition = replace(hex(zeroblob(5000000)), '0', 'd'), "
                 "DefForTest = replace(hex(zeroblob(5000000)), '0', 's') WHERE Word = 'beta'");
    QProcess child;
    child.start(QStringLiteral(LEXMIRA_PROBE), {QStringLiteral("huge"), f.path()});
    QVERIFY(child.waitForStarted());
    const bool finished = child.waitForFinished(120000);
    if (!finished)
        child.kill();
    QVERIFY2(finished, "the window froze on a huge value");
    const QStringList out = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QString joined = out.join('\n');
    QVERIFY2(out.contains("current: beta"), qPrintable(joined));
    QVERIFY2(out.contains(QStringLiteral("memo shows: %1, read-only: 1, notice: 1").arg(ui::FieldLink::kShownLimit)), qPrintable(joined));
    QVERIFY2(out.contains(QStringLiteral("edit shows: %1, read-only: 1, notice: 1").arg(ui::FieldLink::kShownLimit)), qPrintable(joined));
    QVERIFY2(out.contains("other memo read-only: 0"), qPrintable(joined)); // edit mode still works elsewhere
    QVERIFY2(out.contains("boxes: 0"), qPrintable(joined));
    QCOMPARE(tableRows(path, "SELECT length(Definition), length(DefForTest), Example FROM Words WHERE Word = 'beta'"),
             QStringList{"10000000|10000000|example of beta typed"});
}

void TestReliability::hugeInput()
{
    AppFixture f;
    const QString path = f.folder.makeDictionary("Dictionary.mdb", QStringList{"alpha"});
    f.createWindows();
    // A paste of 50 MB.
    QString text;
    text.reserve(50'000'000);
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, again and again; 1234567890.\r\n");
    while (text.size() < 50'000'000)
        text += line;
    f.dialogs.clipboard = text;
    text.clear();
    FScanText->ButtonClipKopyala->click();
    FScanText->ButtonKelimeAyristir->click();
    QCOMPARE(FScanText->ListBoxKelime->count(), 11);
    FScanText->SpeedButton1Click();
    // A word of a megabyte, harvested and stored.
    const QString longWord(1'000'000, QLatin1Char('q'));
    FScanText->MemoKelime->setPlainText(longWord + " end");
    FScanText->ButtonKelimeAyristirClick();
    FScanText->ListBoxKelime->setCurrentRow(FScanText->candidates().indexOf(longWord));
    FScanText->ListBoxKelimeDblClick();
    FScanText->ButtonKaydetClick();
    QCOMPARE(tableRows(path, "SELECT length(Word) FROM Words WHERE Word LIKE 'qqq%'"), QStringList{"1000000"});
    // A definition of a megabyte, added and shown.
    const QString longDefinition = QString(1'000'000, QLatin1Char('d'));
    FAddRemove->WordLabeledEdit->setText("big");
    FAddRemove->DefinitionMemo->setPlainText(longDefinition);
    FAddRemove->ButtonAddWordClick();
    QVERIFY(FMain->WordsADOQuery.locate("Word", "big", {}));
    // Shown up to the display limit, read-only, and stored whole.
    QCOMPARE(FMain->DBMemoDefinition->toPlainText().size(), ui::FieldLink::kShownLimit);
    QVERIFY(FMain->DBMemoDefinition->isCut() && FMain->DBMemoDefinition->isReadOnly());
    QCOMPARE(tableRows(path, "SELECT length(Definition) FROM Words WHERE Word = 'big'"), QStringList{"1000000"});
    QVERIFY(f.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"

