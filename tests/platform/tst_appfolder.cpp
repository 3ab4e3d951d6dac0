// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestAppFolder : public QObject {
    Q_OBJECT
private slots:
    void besideWins();
    void userFolderSeededOnce();
    void databaseNotAFolder();
    void seededUntilComplete();
};

void TestAppFolder::besideWins()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("bin/Database");
    QCOMPARE(chooseDataRoot(dir.path() + "/bin", dir.path() + "/share", dir.path() + "/user"), dir.path() + "/bin");
    QVERIFY(!QFileInfo::exists(dir.path() + "/user"));
}

void TestAppFolder::userFolderSeededOnce()
{
    QTemporaryDir dir;
    const QString installed = dir.path() + "/share/lexmira/Database";
    for (const char *name : {"Template.mdb", "Dictionary.mdb", "Start.ini"})
        write(installed + "/" + name, QByteArray("installed ") + name);
    QFile::setPermissions(installed + "/Dictionary.mdb", QFile::ReadOwner | QFile::ReadOther);
    const QString user = dir.path() + "/user";
    QString error;
    QCOMPARE(chooseDataRoot(dir.path() + "/bin", installed, user, &error), user);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read(user + "/Database/Start.ini"), QByteArray("installed Start.ini"));
    QVERIFY(QFileInfo(user + "/Database/Dictionary.mdb").permissions() & QFile::WriteOwner); // the user's to change

    // Later starts never replace a file, and bring back only a missing template.
    write(user + "/Database/Dictionary.mdb", "my words");
    QFile::remove(user + "/Database/Start.ini");
    QFile::remove(user + "/Database/Template.mdb");
    QCOMPARE(chooseDataRoot(dir.path() + "/bin", installed, user), user);
    QCOMPARE(read(user + "/Database/Dictionary.mdb"), QByteArray("my words"));
    QCOMPARE(read(user + "/Database/Template.mdb"), QByteArray("installed Template.mdb"));
    QVERIFY(!QFileInfo::exists(user + "/Database/Start.ini"));
}

void TestAppFolder::databaseNotAFolder()
{
    QTemporaryDir dir;
    write(dir.path() + "/bin/Database", "a file, not a folder");
    QCOMPARE(chooseDataRoot(dir.path() + "/bin", dir.path() + "/none", dir.path() + "/user"), dir.path() + "/user");
    QVERIFY(QFileInfo(dir.path() + "/user/Database").isDir());
    // A user folder that cannot be made: the program's folder, and a reason.
    write(dir.path() + "/blocked", "a file where the folder would go");
    QString error;
    QCOMPARE(chooseDataRoot(dir.path() + "/bin", dir.path() + "/none", dir.path() + "/blocked", &error), dir.path() + "/bin");
    QVERIFY(error.contains("cannot be made"));
}

// A first start on a full disk copies what fits and says why the rest is missing; the next
// starts bring every missing starter file until all have come once, never replacing one.
void TestAppFolder::seededUntilComplete()
{
    QTemporaryDir dir;
    const QString installed = dir.path() + "/share/lexmira/Database";
    write(installed + "/Dictionary.mdb", QByteArray(200 * 1024, 'd'));
    write(installed + "/Start.ini", "[Colors]\n");
    write(installed + "/Template.mdb", QByteArray(1000, 't'));
    const QString user = dir.path() + "/user";
    QString error;
    {
        // No file may grow past 100 KiB, as on a disk that is nearly full.
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        const auto handler = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100 * 1024, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const QString root = chooseDataRoot(dir.path() + "/bin", installed, user, &error);
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, handler);
        QCOMPARE(root, user);
    }
    QVERIFY2(error.startsWith("Dictionary.mdb could not be copied into"), qPrintable(error));
    QVERIFY2(error.contains("File too large"), qPrintable(error));
    QVERIFY(!QFileInfo::exists(user + "/Database/Dictionary.mdb")); // no half file
    QCOMPARE(read(user + "/Database/Start.ini"), QByteArray("[Colors]\n"));

    // Space again: the next start brings the rest, and keeps what is there.
    write(user + "/Database/Start.ini", "[Colors]\nWordColor=255\n");
    error.clear();
    QCOMPARE(chooseDataRoot(dir.path() + "/bin", installed, user, &error), user);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read(user + "/Database/Dictionary.mdb").size(), 200 * 1024);
    QCOMPARE(read(user + "/Database/Start.ini"), QByteArray("[Colors]\nWordColor=255\n"));

    // Complete now: a dictionary the user removed stays removed.
    QFile::remove(user + "/Database/Dictionary.mdb");
    QCOMPARE(chooseDataRoot(dir.path() + "/bin", installed, user), user);
    QVERIFY(!QFileInfo::exists(user + "/Database/Dictionary.mdb"));

    // A folder that cannot be made: why, in the system's words.
    QDir(dir.path()).mkpath("locked");
    QFile::setPermissions(dir.path() + "/locked", QFile::ReadOwner | QFile::ExeOwner);
    error.clear();
    const bool root = ::geteuid() == 0; // root writes anywhere
    const QString chosen = chooseDataRoot(dir.path() + "/bin", installed, dir.path() + "/locked/user", &error);
    QFile::setPermissions(dir.path() + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!root) {
        QCOMPARE(chosen, dir.path() + "/bin");
        QVERIFY2(error.contains("cannot be made: Permission denied"), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(TestAppFolder)
#include "tst_appfolder.moc"
