// SPDX-License-Identifier: GPL-3.0-or-later
// Backup copies of the open dictionary: when they are made, how they are thinned, restoring
// one, and that nothing half-made or listed as a dictionary comes of them.
#include "capture/UAddRemove.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "shell/WindowSet.h"
#include "store/Backups.h"
#include "store/Dictionary.h"
#include "files/UOpenFile.h"
#include "files/URestoreBackup.h"
#include "support/AppFixture.h"
#include "transfer/UImportWords.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <future>
#include <QTreeWidget>
#include <memory>
#include <sched.h>
#include <sqlite3.h>
#include <thread>

using namespace testing;

namespace {

QDateTime g_now;

QStringList copies(const QString &folder)
{
    return QDir(folder + "/Backups").entryList({"*.mdb"}, QDir::Files, QDir::Name);
}

// A word added by hand; the copy made before it, in the background, is waited for.
void addWord(const QString &word)
{
    FAddRemove->WordLabeledEdit->setText(word);
    FAddRemove->ButtonAddWordClick();
    windowSetDictionary()->backups().finish();
}

} // namespace

class TestBackups : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void madeBeforeChanges();
    void madeBeforeEveryImport();
    void laterChangeDoesNotWaitForCopy();
    void copyInStepsKeepsFileAsBefore();
    void waiterTakesStepsLeft();
    void thinningRule();
    void thinnedOnDisk();
    void restoreThroughTheWindow();
    void restoreSameDayAndBack();
    void foreignCopyReplacesNothing_data();
    void foreignCopyReplacesNothing();
    void restoreWhenTheDictionaryCannotBeOpened();
    void neverListedAsDictionaries();
    void unwritableFolderSaidOnce();
    void copyFailureNotSaidForAChangeThatFailed();
    void killedBackupLeavesNoHalfFile();

private:
    void useLargeDictionary();

    std::unique_ptr<AppFixture> f;
    QString path;
};

void TestBackups::init()
{
    f = std::make_unique<AppFixture>();
    path = f->folder.makeDictionary("Dictionary.mdb", QStringList{"apple", "banana"});
    f->createWindows();
    g_now = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    windowSetDictionary()->backups().setClock([] { return g_now; });
}

// A dictionary of some megabytes, so that its copy takes many steps.
void TestBackups::useLargeDictionary()
{
    f.reset(); // one window set at a time
    f = std::make_unique<AppFixture>();
    QList<WordRow> rows;
    for (int i = 0; i < 6000; ++i)
        rows.append({QStringLiteral("word%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("short"), QString(500, u'd'), QString()});
    path = f->folder.makeDictionary("Dictionary.mdb", rows);
    f->createWindows();
    windowSetDictionary()->backups().setClock([] { return g_now; });
}

void TestBackups::cleanup()
{
    f.reset();
}

// Before the first change of a session, then once the last copy is 30 minutes old.
void TestBackups::madeBeforeChanges()
{
    QVERIFY(copies(f->folder.databaseFolder()).isEmpty());
    addWord("cherry");
    QCOMPARE(copies(f->folder.databaseFolder()), QStringList{"Dictionary-20261216-090000.mdb"});
    // The copy is the dictionary before the change.
    QCOMPARE(tableRows(f->folder.file("Backups/Dictionary-20261216-090000.mdb"), "SELECT Word FROM Words"),
             (QStringList{"apple", "banana"}));
    g_now = g_now.addSecs(29 * 60);
    addWord("damson");
    QCOMPARE(copies(f->folder.databaseFolder()).size(), 1);
    g_now = g_now.addSecs(2 * 60);
    addWord("elder");
    // A new copy; the day keeps its newest one only.
    QCOMPARE(copies(f->folder.databaseFolder()), QStringList{"Dictionary-20261216-093100.mdb"});
    QCOMPARE(tableRows(f->folder.file("Backups/Dictionary-20261216-093100.mdb"), "SELECT count(*) FROM Words"), QStringList{"4"});
    // The next day's first change: a copy of its own beside yesterday's.
    g_now = g_now.addDays(1);
    addWord("fig");
    QCOMPARE(copies(f->folder.databaseFolder()), (QStringList{"Dictionary-20261216-093100.mdb", "Dictionary-20261217-093100.mdb"}));
    // Words still in the write-ahead log are in the copy.
    QVERIFY(QFile::exists(path + "-wal"));
}

void TestBackups::madeBeforeEveryImport()
{
    addWord("cherry");
    g_now = g_now.addSecs(60);
    f->folder.writeFile("in.tsv", "kiwi\tgreen\n");
    f->dialogs.fileAnswers << f->folder.path() + "/in.tsv";
    FMain->ImportWords1->trigger();
    QTest::mouseClick(FImportWords->ButtonImport, Qt::LeftButton);
    windowSetDictionary()->backups().finish();
    // A minute after the last copy, one all the same, of the dictionary before the import.
    QCOMPARE(copies(f->folder.databaseFolder()), QStringList{"Dictionary-20261216-090100.mdb"});
    QCOMPARE(tableRows(f->folder.file("Backups/Dictionary-20261216-090100.mdb"), "SELECT count(*) FROM Words"), QStringList{"3"});
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"4"});
}

// A change that needs no copy of its own goes on while the copy before the first change is
// still being made (of a large dictionary that takes seconds); the copy keeps the file as it
// was before the first change.
void TestBackups::laterChangeDoesNotWaitForCopy()
{
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> heldUntilReleased{false};
    windowSetDictionary()->backups().setCopyHook([released, &heldUntilReleased](int step) {
        if (step == 0)
            heldUntilReleased = released.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    });
    FAddRemove->WordLabeledEdit->setText("cherry");
    FAddRemove->ButtonAddWordClick();
    g_now = g_now.addSecs(60);
    FAddRemove->WordLabeledEdit->setText("damson");
    FAddRemove->ButtonAddWordClick(); // waiting here for the copy held would time the hold out
    QCOMPARE(tableRows(path, "SELECT Word FROM Words"), (QStringList{"apple", "banana", "cherry", "damson"}));
    release.set_value();
    QVERIFY(windowSetDictionary()->backups().finish());
    QVERIFY(heldUntilReleased);
    QCOMPARE(tableRows(f->folder.file("Backups/Dictionary-20261216-090000.mdb"), "SELECT Word FROM Words"),
             (QStringList{"apple", "banana"}));
}

// The copy's thread takes it a few pages at a time, at idle priority; a change committed
// between its steps, by this program or another, is not in the copy.
void TestBackups::copyInStepsKeepsFileAsBefore()
{
    useLargeDictionary();
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> policy{-1}, reached{0};
    windowSetDictionary()->backups().setCopyHook([&, released](int step) {
        if (step == 0)
            policy = sched_getscheduler(0);
        reached = step;
        if (step == 2)
            released.wait_for(std::chrono::seconds(20));
    });
    FAddRemove->WordLabeledEdit->setText("cherry");
    FAddRemove->ButtonAddWordClick();
    // The thread at idle priority gets a core only when nothing else wants it: a loaded machine
    // may make it wait seconds.
    QTRY_COMPARE_WITH_TIMEOUT(reached.load(), 2, 60000);
    // Another program rewrites every row while two steps of the copy are made.
    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    QCOMPARE(sqlite3_exec(other, "UPDATE Words SET Definition = 'changed'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    release.set_value();
    // The thread itself takes the steps after the change.
    const QString copy = f->folder.file("Backups/Dictionary-20261216-090000.mdb");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 60000);
    QVERIFY(reached.load() > 2);
    QVERIFY(windowSetDictionary()->backups().finish());
#ifdef Q_OS_LINUX
    QCOMPARE(policy.load(), SCHED_IDLE);
#endif
    QCOMPARE(tableRows(copy, "PRAGMA integrity_check"), QStringList{"ok"});
    QCOMPARE(tableRows(copy, "SELECT count(*), min(Word), max(Word), count(DISTINCT Definition), max(length(Definition)) FROM Words"),
             QStringList{"6000|word0000|word5999|1|500"});
    QCOMPARE(tableRows(path, "SELECT count(*), count(DISTINCT Definition) FROM Words"), QStringList{"6001|1"});
}

// Whoever waits for a copy (the window closing, the next copy due) takes the steps left itself
// rather than waiting for a thread that a busy machine gives no time.
void TestBackups::waiterTakesStepsLeft()
{
    useLargeDictionary();
    const QString copy = f->folder.file("Backups/Dictionary-20261216-090000.mdb");
    std::atomic<int> reached{0};
    std::atomic<bool> copiedWhileHeld{false};
    windowSetDictionary()->backups().setCopyHook([&, copy](int step) {
        reached = step;
        if (step != 1)
            return;
        QDeadlineTimer deadline(20000);
        while (!QFile::exists(copy) && !deadline.hasExpired())
            std::this_thread::yield();
        copiedWhileHeld = QFile::exists(copy);
    });
    FAddRemove->WordLabeledEdit->setText("cherry");
    FAddRemove->ButtonAddWordClick();
    QTRY_COMPARE_WITH_TIMEOUT(reached.load(), 1, 60000); // the thread at idle priority, as above
    QVERIFY(windowSetDictionary()->backups().finish());
    QVERIFY(copiedWhileHeld);
    QCOMPARE(reached.load(), 1); // the thread took no step after it was held
    QCOMPARE(tableRows(copy, "PRAGMA integrity_check"), QStringList{"ok"});
    QCOMPARE(tableRows(copy, "SELECT count(*) FROM Words"), QStringList{"6000"});
}

// The newest copy of each of the last 12 days, 10 weeks and 9 months that have one, and the
// newest copy always.
void TestBackups::thinningRule()
{
    QList<QDateTime> made;
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
    for (int day = 0; day < 400; ++day)
        for (int hour : {0, 5, 10})
            made << start.addDays(day).addSecs(hour * 3600);
    const QList<QDateTime> kept = store::Backups::kept(made);
    const QDateTime newest = start.addDays(399).addSecs(10 * 3600);
    QCOMPARE(kept.first(), newest);
    // Daily: the last copy of each of the last 12 days.
    for (int day = 388; day < 400; ++day)
        QVERIFY2(kept.contains(start.addDays(day).addSecs(10 * 3600)), qPrintable(start.addDays(day).toString()));
    QVERIFY(!kept.contains(start.addDays(399).addSecs(5 * 3600)));
    // Weekly and monthly: no two kept copies older than the daily ones share a week or a month
    // unless another rule keeps them.
    QSet<int> weeks, months;
    for (const QDateTime &k : kept) {
        int year = 0;
        const int week = k.date().weekNumber(&year);
        weeks << year * 100 + week;
        months << k.date().year() * 100 + k.date().month();
        QCOMPARE(k.time(), QTime(18, 0)); // always the last of its day
    }
    QVERIFY(weeks.size() >= 10);
    QVERIFY(months.size() == 9 || months.size() == 10);
    QVERIFY(kept.size() <= 12 + 10 + 9);
    QCOMPARE(kept.size(), QSet<QDateTime>(kept.begin(), kept.end()).size());
    // The oldest kept is the newest copy of the ninth month back: the copies end on 4 February
    // 2026, so June 2025.
    QCOMPARE(kept.last().date(), QDate(2025, 6, 30));
    QCOMPARE(store::Backups::kept({}), QList<QDateTime>{});
}

void TestBackups::thinnedOnDisk()
{
    // A change every day for 40 days, four copies a day (every 30 minutes or more).
    for (int day = 0; day < 40; ++day) {
        for (int copy = 0; copy < 4; ++copy) {
            g_now = QDateTime(QDate(2026, 10, 1).addDays(day), QTime(9 + copy, 0));
            addWord(QStringLiteral("w%1x%2").arg(day).arg(copy));
        }
    }
    const QStringList left = copies(f->folder.databaseFolder());
    QList<QDateTime> made;
    for (int day = 0; day < 40; ++day)
        for (int copy = 0; copy < 4; ++copy)
            made << QDateTime(QDate(2026, 10, 1).addDays(day), QTime(9 + copy, 0));
    QCOMPARE(left.size(), int(store::Backups::kept(made).size()));
    QVERIFY(left.contains("Dictionary-20261109-120000.mdb")); // the newest
    QVERIFY(!left.contains("Dictionary-20261109-110000.mdb"));
}

// The copies are listed with their dates and word counts; one restored after a Yes replaces
// the dictionary, which is kept as a copy first; the history starts afresh.
void TestBackups::restoreThroughTheWindow()
{
    addWord("cherry"); // copy of apple, banana
    g_now = g_now.addDays(1);
    addWord("damson"); // copy of apple, banana, cherry
    QCOMPARE(copies(f->folder.databaseFolder()).size(), 2);
    g_now = g_now.addSecs(60);
    FMain->show();
    FMain->ActionRestoreBackup->trigger();
    QVERIFY(FRestoreBackup->isVisible());
    QCOMPARE(FRestoreBackup->ListBackups->topLevelItemCount(), 2);
    QCOMPARE(FRestoreBackup->ListBackups->topLevelItem(0)->text(1), QStringLiteral("3"));
    QCOMPARE(FRestoreBackup->ListBackups->topLevelItem(1)->text(1), QStringLiteral("2"));
    FRestoreBackup->ListBackups->setCurrentItem(FRestoreBackup->ListBackups->topLevelItem(1));
    f->dialogs.setNextAnswer(ui::Button::No);
    QTest::mouseClick(FRestoreBackup->ButtonRestore, Qt::LeftButton);
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"4"});
    f->dialogs.setNextAnswer(ui::Button::Yes);
    QTest::mouseClick(FRestoreBackup->ButtonRestore, Qt::LeftButton);
    QVERIFY(f->dialogs.texts().filter("Replace 'Dictionary.mdb' with its copy of").size() == 2);
    QCOMPARE(tableRows(path, "SELECT Word FROM Words"), (QStringList{"apple", "banana"}));
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 2);
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 2"));
    QVERIFY(!FRestoreBackup->isVisible());
    QVERIFY(!FMain->ActionUndo->isEnabled());
    // The dictionary as it was before the restore is the newest copy (the day keeps its newest).
    const QStringList all = copies(f->folder.databaseFolder());
    QCOMPARE(all.size(), 2);
    QCOMPARE(tableRows(f->folder.file("Backups/" + all.first()), "SELECT count(*) FROM Words"), QStringList{"2"});
    QCOMPARE(tableRows(f->folder.file("Backups/" + all.last()), "SELECT count(*) FROM Words"), QStringList{"4"});
}

namespace {

// Every row of the dictionary's own tables, columns and all.
QStringList everyRow(const QString &path)
{
    return tableRows(path, "SELECT * FROM Words ORDER BY Word") + tableRows(path, "SELECT * FROM Results ORDER BY 1");
}

// Restores the copy at that path through the window, answering Yes.
void restoreCopy(AppFixture &f, const QString &copyPath)
{
    FMain->ActionRestoreBackup->trigger();
    QVERIFY(FRestoreBackup->isVisible());
    QTreeWidgetItem *chosen = nullptr;
    for (int i = 0; i < FRestoreBackup->ListBackups->topLevelItemCount(); ++i)
        if (FRestoreBackup->ListBackups->topLevelItem(i)->data(0, Qt::UserRole).toString() == copyPath)
            chosen = FRestoreBackup->ListBackups->topLevelItem(i);
    QVERIFY2(chosen, qPrintable(copyPath + " is not listed"));
    FRestoreBackup->ListBackups->setCurrentItem(chosen);
    f.dialogs.setNextAnswer(ui::Button::Yes);
    QTest::mouseClick(FRestoreBackup->ButtonRestore, Qt::LeftButton);
}

} // namespace

// A copy of the same day is restored (the copy made first would thin it away), then the
// copy made before that restore: each time the dictionary is that copy, row for row.
void TestBackups::restoreSameDayAndBack()
{
    const QString backups = f->folder.databaseFolder() + "/Backups/";
    FAddRemove->DefForTestLabeledEdit->setText("a fruit");
    addWord("cherry"); // 09:00: apple, banana
    const QStringList before = everyRow(f->folder.file("Backups/Dictionary-20261216-090000.mdb"));
    const QStringList withCherry = everyRow(path);
    QCOMPARE(withCherry.size(), 3);
    FMain->show();

    g_now = g_now.addSecs(60);
    restoreCopy(*f, QDir::cleanPath(backups + "Dictionary-20261216-090000.mdb"));
    QCOMPARE(f->dialogs.texts().filter("cannot be read").size(), 0);
    QCOMPARE(everyRow(path), before);
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 2);
    // Both stay: the one restored, and the one made before the restore.
    QCOMPARE(copies(f->folder.databaseFolder()),
             (QStringList{"Dictionary-20261216-090000.mdb", "Dictionary-20261216-090100.mdb"}));
    QCOMPARE(everyRow(f->folder.file("Backups/Dictionary-20261216-090100.mdb")), withCherry);

    g_now = g_now.addSecs(60);
    restoreCopy(*f, QDir::cleanPath(backups + "Dictionary-20261216-090100.mdb"));
    QCOMPARE(f->dialogs.texts().filter("cannot be read").size(), 0);
    QCOMPARE(everyRow(path), withCherry);
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 3);
    QCOMPARE(FMain->statusPanelText(0), QStringLiteral(" Word Count : 3"));
    QVERIFY(copies(f->folder.databaseFolder()).contains("Dictionary-20261216-090200.mdb"));
    QCOMPARE(everyRow(f->folder.file("Backups/Dictionary-20261216-090200.mdb")), before);
    QCOMPARE(tableRows(path, "PRAGMA integrity_check"), QStringList{"ok"});
}

void TestBackups::foreignCopyReplacesNothing_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("said");
    QTest::newRow("Words with other columns") << "ALTER TABLE Words RENAME COLUMN DefForTest TO Other" << "no column DefForTest";
    QTest::newRow("Words a view") << "ALTER TABLE Words RENAME TO W; CREATE VIEW Words AS SELECT * FROM W"
                                  << "no table Words";
    QTest::newRow("no Results") << "DROP TABLE Results" << "no table Results";
    QTest::newRow("a corrupt index") << "CREATE INDEX ByShort ON Words(DefForTest); PRAGMA writable_schema=ON; "
                                        "UPDATE sqlite_master SET sql = 'CREATE INDEX ByShort ON Words(Definition)' "
                                        "WHERE name = 'ByShort'"
                                     << "is damaged";
}

// A copy that is no whole dictionary is refused before anything is made or replaced.
void TestBackups::foreignCopyReplacesNothing()
{
    QFETCH(QString, damage);
    QFETCH(QString, said);
    FAddRemove->DefForTestLabeledEdit->setText("a fruit");
    addWord("cherry");
    const QString copy = f->folder.file("Backups/Dictionary-20261216-090000.mdb");
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(copy).constData(), &db), SQLITE_OK);
        char *error = nullptr;
        const int rc = sqlite3_exec(db, damage.toUtf8().constData(), nullptr, nullptr, &error);
        QVERIFY2(rc == SQLITE_OK, error);
        sqlite3_close(db);
    }
    const QStringList now = everyRow(path);
    FMain->show();
    g_now = g_now.addSecs(60);
    restoreCopy(*f, QDir::cleanPath(copy));
    QCOMPARE(f->dialogs.texts().filter(said).size(), 1);
    QCOMPARE(everyRow(path), now);
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 3);
    QVERIFY(FMain->ActionUndo->isEnabled()); // the history stays too
    QCOMPARE(copies(f->folder.databaseFolder()).size(), 1); // no copy made for nothing
    QVERIFY(!QFile::exists(path + ".restoring"));
}

// A dictionary damaged past opening: Restore still lists its copies and puts one back; the
// damaged file is kept among the copies, byte for byte.
void TestBackups::restoreWhenTheDictionaryCannotBeOpened()
{
    FAddRemove->DefForTestLabeledEdit->setText("a fruit");
    addWord("cherry"); // 09:00: apple, banana
    const QStringList before = everyRow(f->folder.file("Backups/Dictionary-20261216-090000.mdb"));
    f->destroyWindows();
    const QByteArray damaged = "SQLite format 3" + QByteArray(4096, '\x5a');
    f->folder.writeFile("Database/Dictionary.mdb", damaged);
    f->createWindows();
    windowSetDictionary()->backups().setClock([] { return g_now; });
    QVERIFY(!FMain->WordsADOQuery.isActive());
    f->dialogs.shown.clear();
    g_now = g_now.addSecs(60);
    FMain->show();
    restoreCopy(*f, QDir::cleanPath(f->folder.databaseFolder() + "/Backups/Dictionary-20261216-090000.mdb"));
    QCOMPARE(f->dialogs.texts().filter("No dictionary is open").size(), 0);
    QCOMPARE(everyRow(path), before);
    QVERIFY(FMain->WordsADOQuery.isActive());
    QCOMPARE(FMain->WordsADOQuery.recordCount(), 2);
    QCOMPARE(f->folder.readFile("Database/Backups/Dictionary-20261216-090100.mdb"), damaged);
    QVERIFY(QFile::exists(f->folder.file("Backups/Dictionary-20261216-090000.mdb")));
}

void TestBackups::neverListedAsDictionaries()
{
    addWord("cherry");
    QCOMPARE(copies(f->folder.databaseFolder()).size(), 1);
    FOpenFile->show();
    QStringList listed = FOpenFile->listedNames();
    listed.sort();
    QCOMPARE(listed, (QStringList{"Dictionary.mdb", "Template.mdb"}));
}

// A backups folder that cannot be made: one notice a session, and the change goes through.
void TestBackups::unwritableFolderSaidOnce()
{
    f->folder.writeFile("Database/Backups", "a file where the folder would go");
    addWord("cherry");
    g_now = g_now.addSecs(3600);
    addWord("damson");
    QCOMPARE(f->dialogs.texts().filter("cannot be made").size(), 1);
    QVERIFY(f->dialogs.texts().filter("cannot be made").first().contains("The change is made all the same"));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"4"});
}

// A copy that cannot be made is said once the change is in, never for a change that failed:
// there "the change is made all the same" would be false, and the box for the change says why.
void TestBackups::copyFailureNotSaidForAChangeThatFailed()
{
    f->folder.writeFile("Database/Backups", "a file where the folder would go");
    runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON Words BEGIN SELECT RAISE(ABORT, 'refused by a rule of the file'); END");
    addWord("cherry");
    QCOMPARE(f->dialogs.texts(), QStringList{"Problem var abi...\n\nThe word was not stored: refused by a rule of the file"});
    QCOMPARE(FAddRemove->WordLabeledEdit->text(), QStringLiteral("cherry")); // kept for another try
    runSql(path, "DROP TRIGGER refuse");
    f->dialogs.shown.clear();
    FAddRemove->ButtonAddWordClick();
    QCOMPARE(f->dialogs.texts().size(), 1);
    QVERIFY2(f->dialogs.texts().first().contains("The change is made all the same"), qPrintable(f->dialogs.texts().first()));
    QCOMPARE(tableRows(path, "SELECT Word FROM Words WHERE Word = 'cherry'"), QStringList{"cherry"});
}

// A backup killed half-way leaves no file that passes for a copy; the next backup clears what
// it left.
void TestBackups::killedBackupLeavesNoHalfFile()
{
    f.reset();
    TempDatabaseFolder folder;
    QList<WordRow> rows;
    for (int i = 0; i < 60000; ++i)
        rows.append({QStringLiteral("word%1").arg(i), QString(200, u'x'), QString(200, u'y'), QString()});
    folder.makeDictionary("Dictionary.mdb", rows);
    QProcess probe;
    probe.start(QStringLiteral(LEXMIRA_PROBE), {"backup", folder.path()});
    QVERIFY(probe.waitForStarted());
    // Killed while it copies: after it has said it began the second copy.
    QByteArray out;
    while (!out.contains("started 2") && probe.waitForReadyRead(30000))
        out += probe.readAllStandardOutput();
    QVERIFY2(out.contains("started 2"), out.constData());
    probe.kill();
    probe.waitForFinished();
    const QDir backups(folder.databaseFolder() + "/Backups");
    for (const QString &name : backups.entryList({"Dictionary-*.mdb"})) {
        QCOMPARE(tableRows(backups.filePath(name), "PRAGMA integrity_check"), QStringList{"ok"});
        QCOMPARE(tableRows(backups.filePath(name), "SELECT count(*) FROM Words"), QStringList{"60000"});
    }
    // The next backup removes whatever the killed one left under its temporary name, the
    // journal beside it too (made here, as a copy killed in its last step leaves one).
    const QStringList parts = backups.entryList({"*.part"}, QDir::Files | QDir::Hidden);
    const QString journal = backups.filePath((parts.isEmpty() ? QStringLiteral("Dictionary-20260101-000000.mdb.999999.part") : parts.first())
                                             + "-journal");
    QFile stray(journal);
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("a journal left behind");
    stray.close();
    QProcess again;
    again.start(QStringLiteral(LEXMIRA_PROBE), {"backup", folder.path(), "1"});
    QVERIFY(again.waitForFinished(60000));
    QVERIFY2(backups.entryList({"*.part", "*.part-*"}, QDir::Files | QDir::Hidden).isEmpty(), qPrintable(backups.entryList().join(' ')));
}

QTEST_MAIN(TestBackups)
#include "tst_backups.moc"
