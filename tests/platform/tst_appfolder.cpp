#include "platform/AppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestAppFolder)
#include "tst_appfolder.moc"
