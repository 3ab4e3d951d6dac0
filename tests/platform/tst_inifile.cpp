// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"
#include "settings/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>

namespace {

// Opens in binary mode, so line endings and byte-order marks reach the disk exactly as given, and
// truncates, so a second call replaces the whole content. If the open fails, QVERIFY marks the
// running test as failed but by default returns only from this helper; the caller carries on.
void write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// An empty result stands for an empty file as well as for one that could not be opened. Callers
// therefore compare against non-empty content, where both cases show up as a mismatch.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Tests reading, writing and clean-up through IniFile against real files. Each slot that touches
// the disk makes its own QTemporaryDir, removed when the slot ends, so no file passes from one
// test to the next. File content is compared as raw bytes, which catches changes that reading back
// through IniFile would hide. The slots ending in _data only fill the table for the slot of the
// same name.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readRules_data();
    void readRules();
    void integers_data();
    void integers();
    void missingFileGivesDefaults();
    void writeCreatesAndPreserves();
    void writeReplacesCaseInsensitively();
    void writeIntoMissingFolderFails();
    void windowsFileKeepsItsForm();
    void unreadableFileIsNeverWritten();
    void staleTemporariesRemoved();
    void writeKeepsPermissions();
    void garbageGivesDefaults();
};

void TestIniFile::readRules_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Most rows share this content. It holds an empty value, a key and value with blanks around
    // them, and a quoted value, each needed by a row below.
    const QByteArray file = "[StartUp File]\nFileName=Words.mdb\n[Font]\nName=\nSize = 12 \n[Last Used]\nDate=\"3.4.2026\"\n";
    QTest::newRow("plain") << file << "StartUp File" << "FileName" << "Words.mdb";
    QTest::newRow("names ignore case") << file << "startup file" << "FILENAME" << "Words.mdb";
    QTest::newRow("section blanks") << QByteArray("[ StartUp File ]\nFileName=x\n") << "StartUp File" << "FileName" << "x";
    QTest::newRow("empty value is not missing") << file << "Font" << "Name" << "";
    QTest::newRow("blanks trimmed") << file << "Font" << "Size" << "12";
    QTest::newRow("quotes stripped") << file << "Last Used" << "Date" << "3.4.2026";
    // "<default>" is the fallback readRules() passes in, so expecting it means the lookup found
    // nothing. The empty value above expects "" instead, which keeps the two cases apart.
    QTest::newRow("missing key") << file << "Font" << "Colour" << "<default>";
    QTest::newRow("missing section") << file << "Colors" << "WordColor" << "<default>";
    QTest::newRow("key of another section") << file << "Font" << "FileName" << "<default>";
    QTest::newRow("first section wins") << QByteArray("[A]\nk=1\n[A]\nk=2\n") << "A" << "k" << "1";
    QTest::newRow("comment lines") << QByteArray("; note\n[A]\n;k=1\nk=2\n") << "A" << "k" << "2";
    // Unless the mark is skipped, the first line does not begin with a bracket and the section is
    // lost. The row also covers CRLF endings and a UTF-8 value.
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF[Font]\r\nName=Çağ Sans\r\n") << "Font" << "Name" << "Çağ Sans";
    QTest::newRow("long value cut to 2047") << QByteArray("[A]\nk=" + QByteArray(5000, 'x') + "\n") << "A" << "k" << QString(2047, QLatin1Char('x'));
}

void TestIniFile::readRules()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    write(path, content);
    IniFile ini(path);
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
    QCOMPARE(read(path), content); // reading changes nothing
}

void TestIniFile::integers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "255" << 255;
    QTest::newRow("negative") << "-16777201" << -16777201;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("hex 0x") << "0x0C" << 12;
    QTest::newRow("hex 0X") << "0X1f" << 31;
    QTest::newRow("hex dollar") << "$FF" << 255;
    // Hex digits are taken as a 32-bit pattern, so all bits set gives -1, while the decimal
    // 2147483648, one above the largest int, falls back to 10.
    QTest::newRow("hex full 32 bits") << "0xFFFFFFFF" << -1;
    QTest::newRow("letters") << "twelve" << 10;
    QTest::newRow("empty") << "" << 10;
    // The whole value must be a number: leading digits are not salvaged, so the result is the
    // fallback 10 and not 12.
    QTest::newRow("trailing junk") << "12px" << 10;
    QTest::newRow("too large") << "2147483648" << 10;
    // Written as a subtraction because 2147483648 does not fit in an int, so the plain literal
    // would have a wider type.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("hex too long") << "0x100000000" << 10;
    QTest::newRow("bare prefix") << "0x" << 10;
}

void TestIniFile::integers()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    write(path, "[Font]\nSize=" + value.toUtf8() + "\n");
    QCOMPARE(IniFile(path).readInteger("Font", "Size", 10), expected);
}

void TestIniFile::missingFileGivesDefaults()
{
    QTemporaryDir dir;
    // The parent folder is missing as well, so the last check can show that reading does not
    // create it.
    IniFile ini(dir.filePath("nothing/Start.ini"));
    QCOMPARE(ini.readString(settings::kStartUpFile, settings::kFileName, settings::kDefaultFileName), QStringLiteral("Dictionary.mdb"));
    QCOMPARE(ini.readInteger(settings::kFont, settings::kFontSize, settings::kDefaultFontSize), 10);
    QVERIFY(!QFile::exists(dir.filePath("nothing")));
}

void TestIniFile::writeCreatesAndPreserves()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    IniFile ini(path);
    ini.writeString("Last Used", "Date", "15.12.2026");
    ini.writeString("Last Used", "Time", "10:11:12");
    QCOMPARE(read(path), QByteArray("[Last Used]\nDate=15.12.2026\nTime=10:11:12\n"));

    // A new key goes after the last key of its section and before the blank line that follows:
    // Size lands under Name, GridColor under WordColor. A section not yet present is added at the
    // end. Comments, blank lines and unrelated sections must survive.
    write(path, "; my settings\n[Font]\nName=Arial\n\n[Colors]\nWordColor=255\n\n[Other]\nKeep=me\n");
    ini.writeInteger("Colors", "GridColor", 65280);
    ini.writeString("Font", "Size", "9");
    ini.writeString("StartUp File", "FileName", "Mine.mdb");
    QCOMPARE(read(path), QByteArray("; my settings\n[Font]\nName=Arial\nSize=9\n\n[Colors]\nWordColor=255\nGridColor=65280\n\n"
                                    "[Other]\nKeep=me\n[StartUp File]\nFileName=Mine.mdb\n"));
    // What was written reads back unchanged.
    QCOMPARE(ini.readInteger("colors", "gridcolor", 0), 65280);
    QCOMPARE(ini.readString("StartUp File", "FileName", ""), QStringLiteral("Mine.mdb"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Start.ini"});
}

void TestIniFile::writeReplacesCaseInsensitively()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    write(path, "[colors]\nwordcolor=1\n");
    IniFile ini(path);
    ini.writeInteger("Colors", "WordColor", -5);
    // The section header keeps the spelling it had in the file, while the replaced key line takes
    // the caller's spelling.
    QCOMPARE(read(path), QByteArray("[colors]\nWordColor=-5\n"));
    // An invisible U+FEFF at the start of a value is part of it, not a byte-order mark.
    ini.writeString("Colors", "Odd", QString(QChar(0xFEFF)) + "Odd");
    QCOMPARE(ini.readString("Colors", "Odd", ""), QString(QChar(0xFEFF)) + "Odd");
    // A value with a line break cannot add a key of its own.
    ini.writeString("StartUp File", "FileName", "a\n[Font]\nName=x");
    QCOMPARE(ini.readString("Font", "Name", "none"), QStringLiteral("none"));
}

void TestIniFile::writeIntoMissingFolderFails()
{
    QTemporaryDir dir;
    // The settings path is relative, so the current folder decides where it points. This empty one
    // has no Database folder, which makes the write fail.
    QDir::setCurrent(dir.path());
    IniFile ini(settings::filePath());
    try {
        ini.writeString("Last Used", "Date", "x");
        QFAIL("no error");
    } catch (const IniFileError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators("Database/Start.ini"));
    }
    QVERIFY(!QFile::exists(dir.filePath("Database")));
}

// Something is there but cannot be read: reads give defaults, a write fails with the usual
// message and leaves it as it was (rewriting it would wipe every setting it holds).
void TestIniFile::unreadableFileIsNeverWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    // A folder in the file's place exists but cannot be read as a file, whatever rights the user
    // has. The inner folder lets the end of the test show that nothing was removed.
    QVERIFY(QDir().mkpath(path + "/inside"));
    IniFile ini(path);
    QString reason;
    QVERIFY(ini.existsUnreadable(&reason));
    QCOMPARE(reason, QStringLiteral("it is a folder"));
    QCOMPARE(ini.readString("Font", "Name", "Verdana"), QStringLiteral("Verdana"));
    QCOMPARE(ini.readInteger("Font", "Size", 10), 10);
    try {
        ini.writeString("Last Used", "Date", "x");
        QFAIL("no error");
    } catch (const IniFileError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unable to write to ") + path);
    }
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(QFileInfo::exists(path + "/inside"));
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would also be
    // noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"Start.ini"});

    // A missing file and a readable one are not unreadable.
    QVERIFY(!IniFile(dir.filePath("Missing.ini")).existsUnreadable());
    write(dir.filePath("Good.ini"), "[A]\nb=c\n");
    QVERIFY(!IniFile(dir.filePath("Good.ini")).existsUnreadable());
}

// A temporary file left by a write that was killed goes at the next start, however fresh:
// its writer no longer runs. One whose writer still runs (another copy of the program, in
// the middle of a write) stays, unless a minute old; other files stay.
void TestIniFile::staleTemporariesRemoved()
{
    // Two real processes supply the ids: one must outlive the clean-up call, the other must have
    // ended before it.
    QProcess running, ended;
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ended.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(running.waitForStarted() && ended.waitForStarted());
    const QString alive = QString::number(running.processId());
    const QString gone = QString::number(ended.processId()); // known only while it runs
    ended.kill();
    // Waiting matters: a killed process can keep its id until its parent has collected it, and
    // would then still look alive.
    QVERIFY(ended.waitForFinished());
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    write(path, "[A]\nb=c\n");
    // Only the second of these goes, as its writer has ended. The first has a live writer, the
    // third is no temporary file, and the last belongs to another ini file.
    const QStringList fresh = {"Start.ini." + alive + "-3.lexmira-tmp", "Start.ini." + gone + "-1.lexmira-tmp",
                               "Start.ini.backup", "Other.ini." + gone + "-1.lexmira-tmp"};
    // Both go: an hour is well past the minute allowed, even for the live writer, and the second
    // name carries no process id.
    const QStringList old = {"Start.ini." + alive + "-2.lexmira-tmp", "Start.ini.nopid.lexmira-tmp"};
    for (const QString &n : fresh + old) {
        write(dir.filePath(n), "[A]\nb=");
        QFile f(dir.filePath(n));
        // setFileTime() needs an open file, and ReadWrite opens it without truncating.
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (old.contains(n))
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    // Has to run before the process is killed below, or the fresh file of the live writer would
    // lose its protection.
    IniFile(path).removeStaleTemporaries();
    running.kill();
    running.waitForFinished();
    QStringList kept = {"Other.ini." + gone + "-1.lexmira-tmp", "Start.ini", "Start.ini." + alive + "-3.lexmira-tmp",
                        "Start.ini.backup"};
    // Both lists are in name order, so the comparison does not depend on how the file system
    // returns entries.
    kept.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), kept);
    QCOMPARE(read(path), QByteArray("[A]\nb=c\n"));
}

void TestIniFile::writeKeepsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    write(path, "[A]\nb=c\n");
    // Owner-only rights are narrower than a newly created file usually gets, so a write that
    // swapped in a new file without copying them would show.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    IniFile(path).writeString("A", "d", "e");
    QCOMPARE(read(path), QByteArray("[A]\nb=c\nd=e\n"));
    // The mask leaves out the other bits Qt reports, such as those for the current user, which
    // would break an exact comparison.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ReadOwner | QFile::WriteOwner),
             QFile::ReadOwner | QFile::WriteOwner);
}

void TestIniFile::windowsFileKeepsItsForm()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    write(path, "\xEF\xBB\xBF[Font]\r\nName=Tahoma\r\n");
    IniFile ini(path);
    ini.writeInteger("Font", "Size", 8);
    // The added line must end in CRLF like the others, and the mark must stay at the front, once.
    QCOMPARE(read(path), QByteArray("\xEF\xBB\xBF[Font]\r\nName=Tahoma\r\nSize=8\r\n"));
}

void TestIniFile::garbageGivesDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Start.ini");
    QByteArray junk;
    // 7919 is odd, so the products run through all 256 byte values before repeating, 16 times in
    // 4096 steps. That includes zero bytes, line breaks and brackets, and the junk is the same on
    // every run.
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 7919) % 256);
    // "[Font" lacks its closing bracket and opens no section, so Size=12 must not be found and the
    // read below gives 10.
    write(path, junk + "\n=\n[[[\n" + QByteArray(100000, 'z') + "\n[Font\nSize=12\n");
    IniFile ini(path);
    QCOMPARE(ini.readInteger("Font", "Size", 10), 10);
    QCOMPARE(ini.readString("Colors", "WordColor", "d"), QStringLiteral("d"));
    ini.writeString("Font", "Name", "Verdana"); // the rest is kept byte for byte
    QVERIFY(read(path).startsWith(junk));
    QCOMPARE(ini.readString("Font", "Name", ""), QStringLiteral("Verdana"));
}

// Supplies a main() with a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
