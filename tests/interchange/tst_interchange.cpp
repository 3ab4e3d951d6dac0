#include "db/Statement.h"
#include "interchange/Delimited.h"
#include "interchange/Import.h"
#include "interchange/Jet.h"
#include "interchange/Kvtml.h"
#include "support/Fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace interchange;
using namespace testing;

namespace {

// A word as "word|short|definition|example", a null text shown as <null>.
QString row(const WordRecord &w)
{
    QStringList parts;
    for (const QString *t : {&w.word, &w.defForTest, &w.definition, &w.example})
        parts << (t->isNull() ? QStringLiteral("<null>") : *t);
    return parts.join(u'|');
}

QStringList rows(const ReadResult &r)
{
    QStringList out;
    for (const WordRecord &w : r.words)
        out << row(w);
    return out;
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Words that every writer must carry through unchanged.
std::vector<WordRecord> awkwardWords()
{
    return {
        {"tab\there", "a \"quoted\" word", "line one\r\nline two\r\n\r\nline four", "<b>not bold</b> & more", 0},
        {"#hash first", "çğıİöşü ÇĞIÖŞÜ", "emoji 😀🇹🇷", "", 0},
        {"plain", "", "ends with a break\r\n", "a;b,c|d:e", 0},
        {"  spaced  ", "&amp; stays &amp;", "<br> typed", "\"", 0},
    };
}

} // namespace

class TestInterchange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void headers_data();
    void headers();
    void guessSeparator_data();
    void guessSeparator();
    void htmlToText();
    void roundTripDelimited();
    void exportQuoting();
    void roundTripKvtml();
    void kvtmlFields();
    void damaged_data();
    void damaged();
    void trainerCsv();
    void duplicates_data();
    void duplicates();
    void duplicatesAmongMany();
    void cancelLeavesFileAlone();
    void backupBeside();
    void formats();
    void accessWords();
    void accessWithoutWords_data();
    void accessWithoutWords();
    void accessDamaged_data();
    void accessDamaged();
    void convertCommand();
};

void TestInterchange::initTestCase()
{
    setJetHelperPath(QStringLiteral(LEXMIRA_JET_READER));
}

void TestInterchange::headers_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("tab, columns by name") << QByteArray("#separator:tab\n#html:false\n#columns:Word\tDefForTest\nw1\td1\n")
                                          << QStringList{"w1|d1|<null>|<null>"};
    QTest::newRow("spreadsheet's stray separators")
        << QByteArray("#separator:Comma,,\n#html:true,,\n#columns:Example,word,,\nex <b>1</b> &amp; 2,w1,\n")
        << QStringList{"w1|<null>|<null>|ex 1 & 2"};
    QTest::newRow("separator as a character") << QByteArray("#separator:;\nw;d;def;ex\n") << QStringList{"w|d|def|ex"};
    QTest::newRow("pipe by name") << QByteArray("#separator:pipe\nw|d\n") << QStringList{"w|d|<null>|<null>"};
    QTest::newRow("unknown column names: by position")
        << QByteArray("#separator:tab\n#columns:Front\tBack\nw\td\n") << QStringList{"w|d|<null>|<null>"};
    QTest::newRow("comments and blank lines") << QByteArray("# made by hand\n\nw1\td1\n# between\n\nw2\td2\n")
                                              << QStringList{"w1|d1|<null>|<null>", "w2|d2|<null>|<null>"};
    QTest::newRow("BOM and CR LF") << QByteArray("\xEF\xBB\xBFw1,d1\r\nw2,d2\r\n")
                                   << QStringList{"w1|d1|<null>|<null>", "w2|d2|<null>|<null>"};
    QTest::newRow("short padded, long cut")
        << QByteArray("a\tb\tc\td\nshort\tx\nlong\t1\t2\t3\t4\t5\nfull\t1\t2\t3\n")
        << QStringList{"a|b|c|d", "short|x||", "long|1|2|3", "full|1|2|3"};
    QTest::newRow("quoted fields") << QByteArray("\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",x\n")
                                   << QStringList{"a,b|say \"hi\"|two\r\nlines|x"};
    QTest::newRow("html off keeps tags") << QByteArray("#html:false\nw\t<b>x</b>&amp;\n") << QStringList{"w|<b>x</b>&amp;|<null>|<null>"};
    QTest::newRow("html on") << QByteArray("#html:true\nw\ta<br>b<BR/>c&lt;\n") << QStringList{"w|a\r\nb\r\nc<|<null>|<null>"};
}

void TestInterchange::headers()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, words);
    const ReadResult r = readDelimited(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(rows(r), words);
}

void TestInterchange::guessSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::newRow("tab") << "a\tb, c\nd\te, f\n" << "\t";
    QTest::newRow("comma") << "a,b\nc,d\ne,f\n" << ",";
    QTest::newRow("semicolon beats a stray comma") << "a;b, c\nd;e\nf;g\n" << ";";
    QTest::newRow("pipe") << "a|b\nc|d\n" << "|";
    QTest::newRow("a time is not a separator") << "meet,at 9:00\nlunch,at 12:30\nleave,at 17:45\n" << ",";
    QTest::newRow("quoted commas do not count") << "\"a,b,c\";x\n\"d,e\";y\n" << ";";
    QTest::newRow("one column") << "alpha\nbeta\n" << "\t";
}

void TestInterchange::guessSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QCOMPARE(QString(interchange::guessSeparator(text)), separator);
}

void TestInterchange::htmlToText()
{
    QCOMPARE(interchange::htmlToText("a<br>b &amp; &lt;c&gt; &#231;&#x1F600; <i>x</i> &bogus; AT&T"),
             QStringLiteral("a\nb & <c> ç😀 x &bogus; AT&T"));
}

void TestInterchange::roundTripDelimited()
{
    const std::vector<WordRecord> words = awkwardWords();
    const QByteArray written = writeDelimited(words);
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
    QVERIFY(written.startsWith("#separator:tab\n#html:true\n#columns:Word\tDefForTest\tDefinition\tExample\n"));
    const ReadResult back = readDelimited(written);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.words.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i)
        QCOMPARE(row(back.words[i]), row(words[i]));
}

void TestInterchange::exportQuoting()
{
    const QByteArray written = writeDelimited({{"#tag", "say \"hi\"", "a\tb", "x<y\r\nz", 0}});
    QCOMPARE(written.split('\n').value(3), QByteArray("\"#tag\"\t\"say \"\"hi\"\"\"\t\"a\tb\"\tx&lt;y<br>z"));
}

void TestInterchange::roundTripKvtml()
{
    const std::vector<WordRecord> words = awkwardWords();
    const ReadResult back = readKvtml(writeKvtml(words, "Mine"));
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.words.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i)
        QCOMPARE(row(back.words[i]), row(words[i]));
}

void TestInterchange::kvtmlFields()
{
    const QByteArray file = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0"><entries>
 <entry id="0"><translation id="0"><text>house</text><example>A big house.</example></translation>
   <translation id="1"><text>ev</text><paraphrase>a building</paraphrase></translation></entry>
 <entry id="1"><translation id="1"><text>orphan</text></translation></entry>
 <entry id="2"><translation id="0"><text>cat</text></translation>
   <translation id="1"><text>kedi</text><comment>an animal</comment><paraphrase>not this</paraphrase></translation></entry>
</entries></kvtml>)";
    const ReadResult r = readKvtml(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(rows(r), (QStringList{"house|ev|a building|A big house.", "cat|kedi|an animal|"}));
    QCOMPARE(r.rowsRead, 3);
    QCOMPARE(r.problems.size(), size_t(1));
    QCOMPARE(r.problems[0].line, 5);
}

void TestInterchange::damaged_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray kvtml = writeKvtml(awkwardWords(), "x");
    QTest::newRow("empty text") << int(Format::Delimited) << QByteArray() << "The file is empty.";
    QTest::newRow("quote left open") << int(Format::Delimited) << QByteArray("a\tb\n\"open\tc\nd\te\n")
                                     << "line 2: a quoted field is not closed";
    QTest::newRow("not UTF-8") << int(Format::Delimited) << QByteArray("caf\xE9\tx\n") << "The file is not UTF-8 text.";
    QTest::newRow("binary") << int(Format::Delimited) << QByteArray("a\0b", 3) << "The file holds NUL bytes: it is not a text file.";
    QTest::newRow("empty kvtml") << int(Format::Kvtml) << QByteArray() << "The file is empty.";
    QTest::newRow("truncated kvtml") << int(Format::Kvtml) << kvtml.left(kvtml.size() * 2 / 3) << "";
    QTest::newRow("not kvtml") << int(Format::Kvtml) << QByteArray("<html/>") << "The file is not a KVTML vocabulary file.";
    QTest::newRow("kvtml 1") << int(Format::Kvtml) << QByteArray("<kvtml><e/></kvtml>")
                             << "Only KVTML version 2 files can be read; this one is version 1.";
}

void TestInterchange::damaged()
{
    QFETCH(int, format);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const ReadResult r = Format(format) == Format::Kvtml ? readKvtml(file) : readDelimited(file);
    QVERIFY(!r.ok());
    QVERIFY(r.words.empty()); // nothing of a damaged file is imported
    if (!message.isEmpty())
        QCOMPARE(r.error, message);
    else
        QVERIFY(r.error.startsWith("line "));
}

void TestInterchange::trainerCsv()
{
    DelimitedOptions o;
    o.plainCsv = true;
    const ReadResult r = readDelimited("Title: Animals\nAuthor: me\n\ncat,\"kedi\"\n#dog,köpek\n", o);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(rows(r), (QStringList{"cat|\"kedi\"|<null>|<null>", "#dog|köpek|<null>|<null>"}));
}

void TestInterchange::duplicates_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("counts"); // added, updated, skipped
    QTest::newRow("skip") << int(Duplicates::Skip)
                          << QStringList{"Apple|old|kept|<null>", "ırmak|<null>|<null>|<null>", "Kiwi|new|<null>|<null>"}
                          << QList<int>{1, 0, 3};
    QTest::newRow("update") << int(Duplicates::Update)
                            << QStringList{"Apple|fruit|kept|<null>", "ırmak|river|<null>|<null>", "Kiwi|green|<null>|<null>"}
                            << QList<int>{1, 3, 0};
    QTest::newRow("add") << int(Duplicates::Add)
                         << QStringList{"Apple|old|kept|<null>", "ırmak|<null>|<null>|<null>", "apple|fruit||<null>",
                                        "IRMAK|river|<null>|<null>", "Kiwi|new|<null>|<null>", "kiwi|green|<null>|<null>"}
                         << QList<int>{4, 0, 0};
}

// Held words are compared as the dictionary compares them: "apple" is Apple, "IRMAK" is
// ırmak (dotless), and a word twice in the file ("Kiwi", "kiwi") is held the second time.
void TestInterchange::duplicates()
{
    QFETCH(int, choice);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, counts);
    TempDatabaseFolder folder;
    const QString path = folder.makeDictionary("D.mdb", QList<WordRow>{{"Apple", "old", "kept", QString()}, {"ırmak", QString(), QString(), QString()}});
    ReadResult data;
    data.words = {{"apple", "fruit", "", QString(), 1}, {"IRMAK", "river", QString(), QString(), 2},
                  {"Kiwi", "new", QString(), QString(), 3}, {"kiwi", "green", QString(), QString(), 4}};
    data.rowsRead = 5;
    data.problems = {{5, "no word"}};
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    const Summary s = importInto(file.get(), data, Duplicates(choice));
    QCOMPARE((QList<int>{s.added, s.updated, s.skipped}), counts);
    QCOMPARE(s.read, 5);
    QCOMPARE(tableRows(path, "SELECT * FROM Words"), after);
    QVERIFY(s.text().contains(QStringLiteral("Rows read: 5\nAdded: %1\nUpdated: %2\nSkipped: %3").arg(counts[0]).arg(counts[1]).arg(counts[2])));
    QVERIFY(s.text().contains("line 5: no word"));
}

// Enough held words that the lookup table grows while the dictionary is read and again while
// the file's words are added, a held word off the fast path (an accent), and a row whose
// rowid is 0 (another tool may store one): every held word is still found.
void TestInterchange::duplicatesAmongMany()
{
    TempDatabaseFolder folder;
    QList<WordRow> held;
    for (int i = 0; i < 2000; ++i)
        held << WordRow{QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')), "old", QString(), QString()};
    const QString path = folder.makeDictionary("D.mdb", held);
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    db::execute(file.get(), "INSERT INTO Words (rowid, Word, DefForTest) VALUES (0, 'zéro', 'old')");
    ReadResult data;
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 == 0) {
            data.words.push_back({QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0')), "new", QString(), QString(), i + 1});
        } else {
            data.words.push_back({QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')), "first", QString(), QString(), i + 1});
            data.words.push_back({QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), "again", QString(), QString(), i + 1});
        }
    }
    data.words.push_back({"ZÉRO", "new", QString(), QString(), 1001});
    data.rowsRead = int(data.words.size());
    const Summary s = importInto(file.get(), data, Duplicates::Skip);
    QCOMPARE((QList<int>{s.added, s.updated, s.skipped}), (QList<int>{500, 0, 1001}));
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words"), QStringList{"2501"});
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words WHERE DefForTest = 'old'"), QStringList{"2001"});
    QCOMPARE(tableRows(path, "SELECT count(*) FROM Words WHERE DefForTest = 'first'"), QStringList{"500"});
}

void TestInterchange::cancelLeavesFileAlone()
{
    TempDatabaseFolder folder;
    const QString path = folder.makeDictionary("D.mdb", QStringList{"one", "two"});
    const QByteArray before = fileHash(path);
    ReadResult data;
    for (int i = 0; i < 5000; ++i)
        data.words.push_back({QStringLiteral("w%1").arg(i), "d", QString(), QString(), i + 1});
    data.results.push_back({10, 7, "2026-12-01", "D"});
    {
        db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
        int calls = 0;
        const Summary s = importInto(file.get(), data, Duplicates::Skip, [&calls](int done, int total) {
            Q_UNUSED(total)
            ++calls;
            return done < 3000;
        });
        QVERIFY(s.cancelled);
        QCOMPARE(s.added, 0);
        QCOMPARE(calls, 4);
        QVERIFY(s.text().startsWith("The import was cancelled"));
    }
    QCOMPARE(fileHash(path), before);
    QCOMPARE(tableRows(path, "SELECT Word FROM Words"), (QStringList{"one", "two"}));
    {
        db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
        const Summary s = importInto(file.get(), data, Duplicates::Skip, [](int, int) { return true; });
        QCOMPARE(s.added, 5000);
        QCOMPARE(s.results, 1);
    }
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM Words"), QStringList{"5002"});
    QCOMPARE(tableRows(path, "SELECT * FROM Results"), QStringList{"10|7|2026-12-01|D"});
}

void TestInterchange::backupBeside()
{
    TempDatabaseFolder folder;
    const QString path = folder.makeDictionary("D.mdb", QStringList{"one"});
    folder.writeFile("Database/D.mdb.bak", "an older copy");
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    db::execute(file.get(), "PRAGMA journal_mode=WAL; INSERT INTO Words (Word) VALUES ('in the log')");
    interchange::backupBeside(file.get(), path);
    QCOMPARE(tableRows(path + ".bak", "SELECT Word FROM Words"), (QStringList{"one", "in the log"}));
    QVERIFY(!QFile::exists(path + ".bak.part"));
}

void TestInterchange::formats()
{
    TempDatabaseFolder folder;
    const QString dictionary = folder.makeDictionary("Mine.mdb", QStringList{"b", "A"});
    QCOMPARE(formatFor(dictionary, true), Format::Dictionary);
    QCOMPARE(formatFor(LEXMIRA_JET_FIXTURES "/words_true_patched.mdb", true), Format::Access);
    QCOMPARE(formatFor(LEXMIRA_JET_FIXTURES "/words_true_patched.mdb", false), Format::Dictionary);
    QCOMPARE(formatFor("x.CSV", true), Format::Delimited);
    QCOMPARE(formatFor("x.tsv", true), Format::Delimited);
    QCOMPARE(formatFor("x.txt", false), Format::Delimited);
    QCOMPARE(formatFor("x.kvtml", false), Format::Kvtml);
    QCOMPARE(formatFor("x.doc", true), Format::Unknown);
    // A program dictionary reads in the order the file holds its words.
    const ReadResult r = readFile(dictionary, Format::Dictionary);
    QCOMPARE(r.words.size(), size_t(2));
    QCOMPARE(r.words[0].word, QStringLiteral("b"));
    QCOMPARE(r.words[1].definition, QStringLiteral("definition of A"));
    // The extension does not make a file a Jet file.
    QVERIFY(!isJetFile(dictionary));
}

void TestInterchange::accessWords()
{
    const ReadResult r = readFile(LEXMIRA_JET_FIXTURES "/words_true_patched.mdb", Format::Access);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(rows(r), (QStringList{"Nuintun|<null>|<null>|<null>", "Angela|<null>|<null>|<null>", "张三|<null>|<null>|<null>"}));
    TempDatabaseFolder folder;
    const QString path = folder.makeDictionary("D.mdb", QStringList{"angela"});
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    const Summary s = importInto(file.get(), r, Duplicates::Skip);
    QCOMPARE((QList<int>{s.read, s.added, s.skipped}), (QList<int>{3, 2, 1}));
    QCOMPARE(tableRows(path, "SELECT Word FROM Words"), (QStringList{"angela", "Nuintun", "张三"}));
}

void TestInterchange::accessWithoutWords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("Jet 3") << "fp_testodbc.mdb" << "The Access file has no table Words. Its tables: FPdev.";
    QTest::newRow("Jet 4") << "npm_node-adodb_5.0.3_examples_node-adodb.mdb" << "The Access file has no table Words. Its tables: Users.";
}

void TestInterchange::accessWithoutWords()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QString path = QStringLiteral(LEXMIRA_JET_FIXTURES "/") + file;
    QCOMPARE(formatFor(path, true), Format::Access);
    const ReadResult r = readFile(path, Format::Access, {}, "windows-1254");
    QCOMPARE(r.error, message);
    QVERIFY(r.words.empty());
}

void TestInterchange::accessDamaged_data()
{
    QTest::addColumn<int>("length"); // of the good file kept; -1 for random bytes after a Jet header
    QTest::newRow("zero bytes") << 0;
    QTest::newRow("header only") << 19;
    QTest::newRow("first page") << 2048;
    QTest::newRow("half") << 100352;
    QTest::newRow("garbage after header") << -1;
}

void TestInterchange::accessDamaged()
{
    QFETCH(int, length);
    TempDatabaseFolder folder;
    QFile good(LEXMIRA_JET_FIXTURES "/words_true_patched.mdb");
    QVERIFY(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    if (length >= 0) {
        bytes.truncate(length);
    } else {
        bytes.truncate(4096);
        for (qsizetype i = 64; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) & 0xFF);
    }
    folder.writeFile("Database/broken.mdb", bytes);
    const ReadResult r = readJet(folder.file("broken.mdb"));
    QVERIFY(!r.ok());
    QVERIFY(!r.error.isEmpty());
    if (length == 100352) // the catalogue survives: the words may or may not, but never half of them silently
        QVERIFY(r.words.empty());
}

namespace {
struct Run {
    int code;
    QString out, err;
};
Run convert(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(LEXMIRA_CONVERT), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

void TestInterchange::convertCommand()
{
    TempDatabaseFolder folder;
    const QString tsv = folder.file("in.tsv");
    folder.writeFile("Database/in.tsv", "#columns:Word\tDefForTest\nkiwi\tfruit\nKiwi\tagain\n\tno word\n");
    const QString mdb = folder.file("new.mdb");
    // A missing dictionary is made from the template beside the program.
    Run r = convert({tsv, mdb});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Rows read: 3\nAdded: 1\nUpdated: 0\nSkipped: 1\n\nProblems (1):\nline 4: no word\n"));
    QCOMPARE(tableRows(mdb, "SELECT Word, DefForTest FROM Words"), QStringList{"kiwi|fruit"});
    QVERIFY(!QFile::exists(mdb + ".bak"));
    // Into an existing one: a backup first, then the chosen handling of held words.
    r = convert({"--duplicates", "update", tsv, mdb});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains("Updated: 2"));
    QCOMPARE(tableRows(mdb + ".bak", "SELECT Word, DefForTest FROM Words"), QStringList{"kiwi|fruit"});
    QCOMPARE(tableRows(mdb, "SELECT Word, DefForTest FROM Words"), QStringList{"kiwi|again"});
    // Out again, and from Access.
    r = convert({mdb, folder.file("out.kvtml")});
    QCOMPARE(r.code, 0);
    QCOMPARE(rows(readKvtml(folder.readFile("Database/out.kvtml"))), QStringList{"kiwi|again||"});
    r = convert({LEXMIRA_JET_FIXTURES "/words_true_patched.mdb", folder.file("people.csv")});
    QCOMPARE(r.code, 0);
    QVERIFY(folder.readFile("Database/people.csv").contains("张三"));
    // Failures: a message on standard error, a non-zero code, nothing written.
    const QByteArray before = fileHash(mdb);
    const struct {
        QStringList args;
        int code;
        const char *message;
    } failures[] = {
        {{}, 2, "usage:"},
        {{"--duplicates", "merge", tsv, mdb}, 2, "usage:"},
        {{folder.file("none.tsv"), mdb}, 1, "does not exist"},
        {{tsv, folder.file("x.doc")}, 1, "known by the name"},
        {{LEXMIRA_JET_FIXTURES "/fp_testodbc.mdb", mdb}, 1, "no table Words. Its tables: FPdev."},
        {{tsv, LEXMIRA_JET_FIXTURES "/fp_testodbc.mdb"}, 1, "is an Access file"},
        {{mdb, mdb}, 1, "the same file"},
    };
    for (const auto &f : failures) {
        r = convert(f.args);
        QCOMPARE(r.code, f.code);
        QVERIFY2(r.err.contains(QLatin1String(f.message)), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }
    QCOMPARE(fileHash(mdb), before);
}

QTEST_GUILESS_MAIN(TestInterchange)
#include "tst_interchange.moc"
