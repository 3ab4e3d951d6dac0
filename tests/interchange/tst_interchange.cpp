// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/Statement.h"
#include "interchange/Delimited.h"
#include "interchange/DelimitedBytes.h"
#include "interchange/Import.h"
#include "interchange/Jet.h"
#include "interchange/Kvtml.h"
#include "support/Fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace interchange;
using namespace testing;

namespace {

// A word as "word|short|definition|example", a null text shown as <null>.
QString row(const WordRecord &w)
{
    // Keeps null and empty apart: the word "w" with an empty short definition, a null definition
    // and the example "x" gives "w||<null>|x".
    QStringList parts;
    for (const QString *t : {&w.word, &w.defForTest, &w.definition, &w.example})
        parts << (t->isNull() ? QStringLiteral("<null>") : *t);
    return parts.join(u'|');
}

// One string per record, so that a failed QCOMPARE names the first row that differs instead of two
// unprintable structs.
QStringList rows(const ReadResult &r)
{
    QStringList out;
    for (const WordRecord &w : r.words)
        out << row(w);
    return out;
}

// Hashes the content alone, so equal values before and after an operation show that no byte of the
// file changed, whatever happened to its times.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Words that every writer must carry through unchanged.
std::vector<WordRecord> awkwardWords()
{
    // Between them these hold a tab, quotes, a blank line, typed markup and entities, a leading
    // '#', letters outside ASCII and outside the BMP, other separators and blanks at both ends. No
    // text is null: the round trips compare through row(), where null and empty differ, and an
    // empty text has to come back empty.
    return {
        {"tab\there", "a \"quoted\" word", "line one\r\nline two\r\n\r\nline four", "<b>not bold</b> & more", 0},
        {"#hash first", "çğıİöşü ÇĞIÖŞÜ", "emoji 😀🇹🇷", "", 0},
        {"plain", "", "ends with a break\r\n", "a;b,c|d:e", 0},
        {"  spaced  ", "&amp; stays &amp;", "<br> typed", "\"", 0},
    };
}

} // namespace

namespace {
// What one run of the command line gave: its exit code, or -1 when the process crashed, and its
// two output streams as text.
struct Run {
    int code;
    QString out, err;
};
// Runs the converter as a process of its own and waits up to a minute. The arguments go to it as a
// list, with no shell between, so paths need no quoting.
Run convert(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(LEXMIRA_CONVERT), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

// Every slot but initTestCase is a test or, with the suffix _data, the table whose rows the test
// of that name fetches with QFETCH. Tests make their own temporary folders; what they share is the
// path of the Access helper, a setting of the whole process. A test that puts the fake helper
// there must put the real one back before its first check.
class TestInterchange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void headers_data();
    void headers();
    void bytesMatchRecords_data();
    void bytesMatchRecords();
    void guessSeparator_data();
    void guessSeparator();
    void htmlToText();
    void roundTripDelimited();
    void exportQuoting();
    void roundTripKvtml();
    void kvtmlFields();
    void kvtmlEveryText();
    void kvtmlDeepNesting();
    void leftOutTextReported();
    void sourceFilesBounded();
    void accessHelperBounded_data();
    void accessHelperBounded();
    void accessRowsDamaged();
    void accessTurkishSuggested();
    void failedImportRollsBack();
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
    void convertFills();
};

void TestInterchange::initTestCase()
{
    // Runs once before the tests: from here on readJet starts the real helper unless a test swaps
    // it.
    setJetHelperPath(QStringLiteral(LEXMIRA_JET_READER));
}

void TestInterchange::headers_data()
{
    // Each row pairs a file's bytes with the records expected from it, written as row() shows
    // them: <null> stands for a field the file has no column for.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("tab, columns by name") << QByteArray("#separator:tab\n#html:false\n#columns:Word\tDefForTest\nw1\td1\n")
                                          << QStringList{"w1|d1|<null>|<null>"};
    // A spreadsheet pads the header lines with separators to the width of the table; they must not
    // become part of "Comma" or "true". The columns are matched by name whatever their case:
    // column 1 is the example, column 2 the word.
    QTest::newRow("spreadsheet's stray separators")
        << QByteArray("#separator:Comma,,\n#html:true,,\n#columns:Example,word,,\nex <b>1</b> &amp; 2,w1,\n")
        << QStringList{"w1|<null>|<null>|ex 1 & 2"};
    QTest::newRow("separator as a character") << QByteArray("#separator:;\nw;d;def;ex\n") << QStringList{"w|d|def|ex"};
    QTest::newRow("pipe by name") << QByteArray("#separator:pipe\nw|d\n") << QStringList{"w|d|<null>|<null>"};
    // Front and Back name no field, so the first column becomes the word and the second the short
    // definition.
    QTest::newRow("unknown column names: by position")
        << QByteArray("#separator:tab\n#columns:Front\tBack\nw\td\n") << QStringList{"w|d|<null>|<null>"};
    QTest::newRow("comments and blank lines") << QByteArray("# made by hand\n\nw1\td1\n# between\n\nw2\td2\n")
                                              << QStringList{"w1|d1|<null>|<null>", "w2|d2|<null>|<null>"};
    // Without the header lines the separator is guessed. A byte-order mark left in place would
    // become part of the first word.
    QTest::newRow("BOM and CR LF") << QByteArray("\xEF\xBB\xBFw1,d1\r\nw2,d2\r\n")
                                   << QStringList{"w1|d1|<null>|<null>", "w2|d2|<null>|<null>"};
    // The first row sets four columns. The row with two fields gets empty texts, not null ones,
    // because the file does have those columns; of the row with six, fields 5 and 6 are dropped.
    QTest::newRow("short padded, long cut")
        << QByteArray("a\tb\tc\td\nshort\tx\nlong\t1\t2\t3\t4\t5\nfull\t1\t2\t3\n")
        << QStringList{"a|b|c|d", "short|x||", "long|1|2|3", "full|1|2|3"};
    // A flash-card program's export: the columns of the notes' own data are no fields.
    QTest::newRow("metadata columns")
        << QByteArray("#separator:tab\n#html:true\n#notetype:Basic\n#deck:Words\n#tags:english\n#if matches:update current\n"
                      "#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\n"
                      "e}8x!P\tBasic\tWords\tcat\tkedi\tanimal\nQ7#pRc\tBasic\tWords\tdog\tköpek\t\n")
        << QStringList{"cat|kedi|<null>|<null>", "dog|köpek|<null>|<null>"};
    // The guid column is listed among the names as well, so Word is still the second column and
    // DefForTest the third: the names count positions in the file, not positions after the notes'
    // data is taken out.
    QTest::newRow("metadata columns named")
        << QByteArray("#separator:,\n#guid column:1\n#columns:guid,Word,DefForTest\nx1,cat,kedi\n")
        << QStringList{"cat|kedi|<null>|<null>"};
    // As spreadsheets save "Unicode text" (made UTF-16 below).
    QTest::newRow("UTF-16LE") << QByteArray("kedi\tcat\r\nağaç\ttree\r\n")
                              << QStringList{"kedi|cat|<null>|<null>", "ağaç|tree|<null>|<null>"};
    QTest::newRow("UTF-16BE") << QByteArray("kedi\tcat\n") << QStringList{"kedi|cat|<null>|<null>"};
    // Inside quotes the separator and a line break belong to the text, and a doubled quote is one
    // quote. The bare line feed comes out as CR LF, the form the records keep line breaks in.
    QTest::newRow("quoted fields") << QByteArray("\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",x\n")
                                   << QStringList{"a,b|say \"hi\"|two\r\nlines|x"};
    QTest::newRow("html off keeps tags") << QByteArray("#html:false\nw\t<b>x</b>&amp;\n") << QStringList{"w|<b>x</b>&amp;|<null>|<null>"};
    // A break tag in either case becomes CR LF, and &lt; becomes a plain character that is not
    // read as the start of a tag.
    QTest::newRow("html on") << QByteArray("#html:true\nw\ta<br>b<BR/>c&lt;\n") << QStringList{"w|a\r\nb\r\nc<|<null>|<null>"};
}

void TestInterchange::headers()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, words);
    const QByteArray tag = QTest::currentDataTag();
    // The tag of the row decides the encoding: these files are written as UTF-8 in the table and
    // encoded here, byte-order mark included. Renaming such a row changes what it tests.
    if (tag.startsWith("UTF-16")) {
        QStringEncoder encoder(tag.endsWith("LE") ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                               QStringEncoder::Flag::WriteBom);
        file = encoder.encode(QString::fromUtf8(file));
    }
    const ReadResult r = readDelimited(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(rows(r), words);
}

namespace {
QByteArray utf16(const QByteArray &utf8, bool little)
{
    // The decoder would drop a leading mark by default. With ConvertInitialBom it is kept as
    // U+FEFF, so a file that starts with a mark ends up with two.
    QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    // Any mark in the text stays a character of it, after the one the encoder writes.
    return encoder.encode(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(utf8));
}

QStringList problemLines(const std::vector<Problem> &problems)
{
    QStringList out;
    for (const Problem &p : problems)
        out << QStringLiteral("%1: %2").arg(p.line).arg(p.text);
    return out;
}
} // namespace

void TestInterchange::bytesMatchRecords_data()
{
    headers_data(); // every file of the headers' table (its columns too), then the awkward ones
    // The expected words stay empty, since bytesMatchRecords does not fetch that column: it
    // compares two readers with each other, not with a fixed answer.
    auto add = [](const char *name, const QByteArray &file) { QTest::newRow(name) << file << QStringList(); };
    add("left out, long rows, metadata", "#separator:tab\n#guid column:1\nid1\tcat\tkedi\tpet\nid2\tdog\tköpek\t\n"
                                         "id3\tfish\tbalık\tfood\tswims\textra\n");
    // Words made of a no-break space, of a space, of nothing and of an empty pair of quotes: both
    // readers must agree on which of them count as blank.
    add("blank words", "\xC2\xA0\tnbsp\n \tspace\n\t\tnone\nreal\tx\n\"\"\tquoted\n");
    // The first row is longer than the second, and its extra fields hold a no-break space, empty
    // quotes and a space: both readers must agree on whether such text is worth a problem.
    add("blank left-out texts", "w\ta\tb\tc\t\xC2\xA0\t\"\"\t \nv\ta\tb\tc\n");
    // A carriage return alone ends a line here, and one stands inside a quoted field too; the line
    // numbers of rows and problems depend on counting both alike.
    add("lone CR lines", "w1\td1\rw2\t\"two\rlines\"\r\rw3\td3");
    // Text goes on after the closing quote, so the field is neither wholly quoted nor wholly
    // plain.
    add("text after a closing quote", "\"a\"b\tc\n\"x\"\"y\" z\tq\n");
    add("line breaks stored", "w\tone\r\ntwo\n\"a\nb\r\nc\rd\"\t\"\r\r\n\"\n");
    add("html with breaks", "#html:true\nw\t<b>a</b>\nb &amp; c\t\"x<br>y\ny\"\n");
    // The first mark belongs to the encoding and the second is a character of the first word.
    add("two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBFw\td\n");
    add("byte-order marks within", "#html:true\n\xEF\xBB\xBFw\td\nv\t\xEF\xBB\xBFi<b>x</b>\n");
    // The sign § is one UTF-16 unit but two bytes in UTF-8, so the reader of bytes has to match a
    // sequence, not a single byte.
    add("separator of two bytes", "#separator:§\nw§d§def\nv§e§f\n");
    // The emoji takes two UTF-16 units and a separator is a single QChar, so this header names no
    // usable one.
    add("emoji is no separator", "#separator:😀\nw\t😀d\nv\te\n");
    // The same word in two cases, once with the dotless ı: the import straight from bytes must
    // fold letters as the one from records does.
    add("duplicates in the file", "Kiwi\ta\nkiwi\tb\nIRMAK\tc\nırmak\td\n");
    // Each row's unquoted texts outlive the reading of the next one.
    add("quoted rows in a row", "\"ab\"\"c\"\t\"one\"\"\"\n\"AB\"\"C\"\t\"2\"\n\"x\"\t\"three, longer\"\n\"ab\"\"c\"\t\"\"\n");
    add("quote left open", "w\td\n\"open\tx\ny\tz\n");
    add("quote left open in a later field", "a,b\n\"c,d\ne,\"x,\"#h");
    add("UTF-16LE with a second mark", "\xEF\xBB\xBFw,d\n");
    add("empty quoted field last", "\nd,c,\nd,c,\"\"\n");
    // 0xC3 starts a character of two bytes and the file ends before the second.
    add("cut-off character", "w\td\xC3");
    add("not UTF-8", "w\t\xFF\xFE\xFD\n");
    // The length is given because a QByteArray made from a plain literal would stop at the NUL.
    add("NUL bytes", QByteArray("w\td\0x\n", 7));
    add("empty", "");
    add("header only", "#separator:tab\n#columns:Word\tDefForTest\n");
    // The header alone is 12000 lines of 29 bytes, 348000 bytes, and the first row adds over
    // 100000 more, so a reader that looks at a limited stretch at the start has to go beyond it.
    add("long header, long first line",
        QByteArray("# comment line of the header\n").repeated(12000) + "w\t" + QByteArray(100000, 'x') + "\nv,\td\n");
}

// The import straight from the bytes gives what reading the texts first gives: the same rows,
// problems and errors, and the same dictionary after the import, for files of every kind.
void TestInterchange::bytesMatchRecords()
{
    QFETCH(QByteArray, file);
    const QByteArray tag = QTest::currentDataTag();
    if (tag.startsWith("UTF-16"))
        file = utf16(file, tag.endsWith("LE"));
    TempDatabaseFolder folder;
    // Each file is read both as a word list and as plain CSV, since the second mode treats quotes
    // and '#' lines differently.
    for (bool plain : {false, true}) {
        DelimitedOptions options;
        options.plainCsv = plain;
        const ReadResult records = readDelimited(file, options);
        const DelimitedBytes bytes(file, options);
        QCOMPARE(bytes.error(), records.error);
        // A file that cannot be read has served once both errors are equal: there are no rows to
        // compare and nothing to import.
        if (!records.ok())
            continue;
        DelimitedBytes::Rows it(bytes, bytes.columns());
        DelimitedBytes::Row row;
        QStringList got;
        while (it.next(row)) {
            QStringList parts;
            // A null data pointer is the byte reader's form of a null text, so it is shown with
            // the same mark as in row().
            for (const DelimitedBytes::Text &t : row.texts)
                parts << (t.data ? DelimitedBytes::string(t) : QStringLiteral("<null>"));
            got << parts.join(u'|');
        }
        // The counters and problems are compared after the loop, because the walk gathers them as
        // it goes.
        QCOMPARE(got, rows(records));
        QCOMPARE(it.read(), records.rowsRead);
        QCOMPARE(problemLines(it.problems()), problemLines(records.problems));

        // Two dictionaries with the same content take the import, one from the records and one
        // from the bytes, so a difference afterwards comes from the reader. The held words meet
        // "Kiwi" and "w" of the table's files, which brings the handling of duplicates into play.
        for (Duplicates d : {Duplicates::Skip, Duplicates::Update, Duplicates::Add}) {
            const QList<WordRow> held{{"kiwi", "held", "kept", QString()}, {"W", QString(), "x", QString()}};
            // Both loop values go into the name, so that every import of this row starts from a
            // fresh dictionary: plain CSV with a choice of value 2 gives "12a.mdb" and "12b.mdb".
            const QString name = QStringLiteral("%1%2").arg(plain).arg(int(d));
            const QString a = folder.makeDictionary(name + "a.mdb", held), b = folder.makeDictionary(name + "b.mdb", held);
            const Summary fromRecords = importIntoFile(a, records, d);
            const Summary fromBytes = importIntoFile(b, bytes, bytes.columns(), d);
            QCOMPARE(fromBytes.text(), fromRecords.text());
            // The summaries could agree while the stored texts differ, so the whole tables are
            // compared as well, in the order of their rows.
            QCOMPARE(tableRows(b, "SELECT * FROM Words"), tableRows(a, "SELECT * FROM Words"));
        }
    }
}

void TestInterchange::guessSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    // Tab and comma both stand once in each line, and the tab wins.
    QTest::newRow("tab") << "a\tb, c\nd\te, f\n" << "\t";
    QTest::newRow("comma") << "a,b\nc,d\ne,f\n" << ",";
    // The semicolon is in all three lines, the comma in one.
    QTest::newRow("semicolon beats a stray comma") << "a;b, c\nd;e\nf;g\n" << ";";
    QTest::newRow("pipe") << "a|b\nc|d\n" << "|";
    // The colon also stands once in each line, as regularly as the comma, yet it must lose.
    QTest::newRow("a time is not a separator") << "meet,at 9:00\nlunch,at 12:30\nleave,at 17:45\n" << ",";
    // Counted blindly, the commas would win with two and one against one semicolon a line; inside
    // quotes they do not count.
    QTest::newRow("quoted commas do not count") << "\"a,b,c\";x\n\"d,e\";y\n" << ";";
    // With no separator in the text the answer is a tab, which leaves each line as one field.
    QTest::newRow("one column") << "alpha\nbeta\n" << "\t";
}

void TestInterchange::guessSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    // The namespace is spelled out because the test of the same name hides the function inside
    // this class.
    QCOMPARE(QString(interchange::guessSeparator(text)), separator);
}

void TestInterchange::htmlToText()
{
    // Covers named, decimal and hexadecimal entities, one of them beyond the BMP. An unknown
    // entity and a bare '&' stay as typed. A break is a plain line feed at this level; the records
    // of a file hold CR LF.
    QCOMPARE(interchange::htmlToText("a<br>b &amp; &lt;c&gt; &#231;&#x1F600; <i>x</i> &bogus; AT&T"),
             QStringLiteral("a\nb & <c> ç😀 x &bogus; AT&T"));
    // The rule between a card's sides, with a template's blank lines or breaks around it.
    QCOMPARE(interchange::htmlToText("Front\n\n<hr id=answer>\n\nBack"), QStringLiteral("Front\nBack"));
    // The same rule with its tag in capitals, a quoted attribute and breaks in two spellings:
    // everything around it shrinks to one line break.
    QCOMPARE(interchange::htmlToText("Front<br><br><HR id=\"answer\"><br /><br>Back"), QStringLiteral("Front\nBack"));
}

// Text the mapping leaves out is named in the problems: a column by the rows that hold text
// in it, a row longer than the rest by its line, the notes' own data once.
void TestInterchange::leftOutTextReported()
{
    const QString text = QStringLiteral("#separator:tab\n#guid column:1\nid1\tcat\tkedi\tpet\nid2\tdog\tköpek\t\n"
                                        "id3\tfish\tbalık\tfood\tswims\textra\n");
    const DelimitedTable table = parseDelimited(text);
    // Two widths are kept apart: 4 is what the file's rows normally have, 6 is the longest row,
    // that of "fish". The difference is what the mapping may offer beyond the regular columns.
    QCOMPARE(fieldCount(table), 4);
    QCOMPARE(columnCount(table), 6);
    ColumnMap map = mapColumns(table);
    // The map holds positions counted from 0, with -1 for a field that gets no column. Position 0
    // is the guid, so the word starts at 1, and the four columns run out before the example.
    QCOMPARE((QList<int>{map.word, map.defForTest, map.definition, map.example}), (QList<int>{1, 2, 3, -1}));
    map.definition = -1; // the user leaves the third field out
    const ReadResult r = toRecords(table, map);
    QCOMPARE(rows(r), (QStringList{"cat|kedi|<null>|<null>", "dog|köpek|<null>|<null>", "fish|balık|<null>|<null>"}));
    QStringList problems;
    for (const Problem &p : r.problems)
        problems << QStringLiteral("%1: %2").arg(p.line).arg(p.text);
    QCOMPARE(problems, (QStringList{"0: column 1 (guid): the notes' own data, not imported",
                                    "0: column 4 is not imported: 2 rows hold text in it",
                                    "5: 6 fields where the file has 4 columns: the text of field 5, 6 is not imported"}));
    // Offered in the mapping, the extra field is imported and no longer reported.
    map.example = 4;
    // Position 4 is field 5, "swims", which now lands in the example. "extra" in field 6 still has
    // no place, so the row's problem shrinks to that one field.
    const ReadResult mapped = toRecords(table, map);
    QCOMPARE(rows(mapped).last(), QStringLiteral("fish|balık|<null>|swims"));
    QVERIFY(mapped.problems.back().text.contains("field 6 is not"));
    // Filled in by hand, to check that the problems reach the text shown to the user, with their
    // line numbers.
    const Summary summary{3, 3, 0, 0, 0, r.problems, false};
    QVERIFY(summary.text().contains("line 5: 6 fields where the file has 4 columns"));
}

// Only a regular file is read, and no more of it than the limit: a link to an endless
// device named like a word list is refused at once.
void TestInterchange::sourceFilesBounded()
{
    TempDatabaseFolder folder;
    const QString endless = folder.file("endless.csv");
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), endless));
    // The check belongs to every format: reading the device would go on without end, so the
    // refusal has to come before the first read.
    for (Format format : {Format::Delimited, Format::Kvtml, Format::Access}) {
        const ReadResult r = readFile(endless, format);
        QVERIFY(!r.ok());
        QVERIFY2(r.error.contains("is not a regular file"), qPrintable(r.error));
    }
    QCOMPARE(formatFor(folder.file("endless.mdb"), true), Format::Dictionary); // no such file; and a device is never opened
    // This link does exist, unlike the name asked for just before, so the test for a Jet header
    // must itself turn the device away.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.file("zero.mdb")));
    QVERIFY(!isJetFile(folder.file("zero.mdb")));
    const QByteArray text = "word\tdefinition\n";
    folder.writeFile("Database/small.tsv", text.repeated(100));
    QByteArray bytes;
    QString error;
    // The limit is inclusive: the file is 100 lines of 16 bytes, so a limit of 1600 lets it
    // through and 1599 refuses it.
    QVERIFY(readSourceFile(folder.file("small.tsv"), bytes, error, text.size() * 100));
    QCOMPARE(bytes.size(), text.size() * 100);
    QVERIFY(!readSourceFile(folder.file("small.tsv"), bytes, error, text.size() * 100 - 1));
    QCOMPARE(error, QStringLiteral("%1 holds more than %2 bytes, the most that is imported at once.")
                        .arg(folder.file("small.tsv"))
                        .arg(text.size() * 100 - 1));
    // The buffer still held the 1600 bytes of the successful call, so a refusal must clear it: a
    // caller that overlooked the result would otherwise go on with old content.
    QVERIFY(bytes.isEmpty());
    // The same refusal through the command line, which must not leave behind a new dictionary it
    // had begun to make.
    const Run run = convert({endless, folder.file("out.mdb")});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("is not a regular file"), qPrintable(run.err));
    QVERIFY(!QFile::exists(folder.file("out.mdb")));
}

void TestInterchange::accessHelperBounded_data()
{
    // The behaviour is the word the fake helper looks for in the file. Two rows use "spin"; the
    // name of the row tells the one that times out from the one that is cancelled.
    QTest::addColumn<QByteArray>("behaviour");
    QTest::addColumn<QString>("message");
    QTest::newRow("writes without end") << QByteArray("flood") << "The Access reader gave more than 4 MiB of text; the file may be damaged.";
    QTest::newRow("never ends") << QByteArray("spin") << "Reading the Access file took too long; it may be damaged.";
    // Stopped by its memory limit long before the time limit.
    QTest::newRow("grows without end") << QByteArray("grow") << "The Access file could not be read; it may be damaged.";
    QTest::newRow("cancelled") << QByteArray("spin") << "Reading the Access file was cancelled.";
}

// A damaged file can make the helper write, spin or grow for ever: each is stopped at its
// limit, and the caller can cancel while it waits.
void TestInterchange::accessHelperBounded()
{
    QFETCH(QByteArray, behaviour);
    QFETCH(QString, message);
    TempDatabaseFolder folder;
    // A Jet signature of 20 bytes, so that the file is taken for an Access file, followed by the
    // word that chooses the misbehaviour. The length is given because the signature holds NUL
    // bytes.
    folder.writeFile("Database/odd.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\0", 20) + behaviour);
    setJetHelperPath(QStringLiteral(LEXMIRA_FAKE_JET_READER));
    // The limits are far enough apart that the one under test strikes first. The fake takes 8 MiB
    // about every 5 ms, so 64 MiB are used up after some 40 ms, long before the minute allowed.
    JetLimits limits;
    limits.outputBytes = qint64(4) << 20;
    limits.memoryBytes = qint64(64) << 20;
    const bool cancel = QByteArray(QTest::currentDataTag()) == "cancelled";
    // The short time is for the row that must run into it. The cancelled row spins as well, but
    // gets a minute, so that the callback and not the clock ends it.
    limits.timeoutMs = behaviour == "spin" && !cancel ? 500 : 60000;
    int asked = 0;
    // Asked while the helper runs, and false means stop. In the cancelled row the first two calls
    // return true and the third false; in the others the answer is always true.
    const ReadResult r = readJet(folder.file("odd.mdb"), "windows-1252", limits, [&] { return ++asked < 3 || !cancel; });
    // Put back before the checks: a failed QCOMPARE leaves the function at once, and the tests
    // after it would run with the fake helper.
    setJetHelperPath(QStringLiteral(LEXMIRA_JET_READER));
    QCOMPARE(r.error, message);
    QVERIFY(r.words.empty());
    // Exactly three calls: after the refusal the callback is not asked again.
    if (cancel)
        QCOMPARE(asked, 3);
}

// Pages of a real file zeroed: rows the table says it has but that cannot be read, or a list
// of tables without even the system's own, are damage, not an empty dictionary.
void TestInterchange::accessRowsDamaged()
{
    QFile good(LEXMIRA_JET_FIXTURES "/words_true_patched.mdb");
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    constexpr int page = 4096; // Jet 4
    // Blanks the page that holds the given offset. The integer division rounds down to its start:
    // offset 10000 gives 10000 / 4096 = 2, so bytes 8192 to 12287. The size stays the same, so
    // other pages keep their places and the damage is confined to this one.
    auto zeroed = [&](qsizetype at) {
        QByteArray copy = bytes;
        copy.replace(at / page * page, page, QByteArray(page, '\0'));
        return copy;
    };
    // Looks for the first page whose type byte is 1 and whose four bytes at offset 4 are the
    // number 2, lowest byte first. Page 0 is left out, and the loop ends at the first hit; -1
    // means that the fixture has no such page.
    qsizetype catalogPage = -1; // the first data page of the system's list of objects (table definition on page 2)
    for (qsizetype p = 1; p * page < bytes.size() && catalogPage < 0; ++p)
        if (bytes[p * page] == 1 && bytes.mid(p * page + 4, 4) == QByteArray("\x02\0\0\0", 4))
            catalogPage = p * page;
    QVERIFY(catalogPage > 0);
    TempDatabaseFolder folder;
    // "Angela" is one of the three words in the fixture, so blanking the page it stands on takes
    // away rows of Words while the table's definition still announces them.
    folder.writeFile("Database/rows.mdb", zeroed(bytes.indexOf("Angela")));
    folder.writeFile("Database/catalog.mdb", zeroed(catalogPage));
    ReadResult r = readJet(folder.file("rows.mdb"));
    QCOMPARE(r.error, QStringLiteral("The Access file is damaged: its table Words has 3 rows, of which 0 could be read."));
    r = readJet(folder.file("catalog.mdb"));
    QCOMPARE(r.error, QStringLiteral("The Access file's list of tables is damaged: it names no table at all."));
    // A failure the helper gives no words for is a failure still.
    QCOMPARE(parseJetOutput("W\t=early\t-\t-\t-\nE\t\n", 2, "windows-1252").error,
             QStringLiteral("The Access file could not be read; it may be damaged."));
    // The damage must also reach the command line's user as an error, with no summary printed as
    // if the conversion had worked.
    const Run run = convert({folder.file("rows.mdb"), folder.file("out.tsv")});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("is damaged"), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

// Turkish text of a Jet 3 file read as Western is full of ý, þ and ð: windows-1254 is
// suggested. Western text, a Jet 4 file (Unicode) or a code page chosen already is left be.
void TestInterchange::accessTurkishSuggested()
{
    // The helper's output, one item a line: V the Jet version, N the number of rows, W a row of
    // four texts. '=' comes before a text, so that an empty one differs from '-', which marks
    // none.
    const QByteArray turkishAsWestern = "V\t3\nN\t2\nW\t=kýrmýzý\t=þeker\t-\t-\nW\t=aðaç\t=-\t-\t-\n";
    QCOMPARE(parseJetOutput(turkishAsWestern, 0, "windows-1252").suggestedCodePage, QStringLiteral("windows-1254"));
    QCOMPARE(parseJetOutput(turkishAsWestern, 0, "windows-1254").suggestedCodePage, QString());
    // The same words under version 4: the letters are then really ý, þ and ð, since that text was
    // Unicode from the start, and no code page could improve them.
    QByteArray jet4 = turkishAsWestern;
    jet4.replace("V\t3", "V\t4");
    QCOMPARE(parseJetOutput(jet4, 0, "windows-1252").suggestedCodePage, QString());
    // One Ý among Western words is not enough to suggest Turkish.
    const QByteArray western = "V\t3\nN\t2\nW\t=café\t=crème brûlée\t-\t-\nW\t=Ýsland\t=island\t-\t-\n";
    QCOMPARE(parseJetOutput(western, 0, "windows-1252").suggestedCodePage, QString());
    // The command line says so on standard error and converts as told.
    TempDatabaseFolder folder;
    // The word "turkish" makes the fake give the misread letters for windows-1252, so that the
    // suggestion is seen to come through readJet as well.
    folder.writeFile("Database/old.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\0", 20) + "turkish");
    setJetHelperPath(QStringLiteral(LEXMIRA_FAKE_JET_READER));
    const ReadResult r = readJet(folder.file("old.mdb"), "windows-1252");
    // Restored before the check, which may leave the function.
    setJetHelperPath(QStringLiteral(LEXMIRA_JET_READER));
    QCOMPARE(r.suggestedCodePage, QStringLiteral("windows-1254"));
}

namespace {
// Runs the command line with a limit on the size of any file it writes, as a full disk would
// stop it: its writes past the limit fail (EFBIG) instead of ending it.
Run convertOnFullDisk(const QStringList &args, rlim_t bytes)
{
    // Like convert(), but with a limit on the process.
    QProcess p;
    // Runs in the child between fork and exec, so it is kept to plain system calls. Both the
    // ignored signal and the limit last through exec. Without ignoring SIGXFSZ the first write
    // past the limit would kill the converter, and its own clean-up would not be tested.
    p.setChildProcessModifier([bytes] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The soft and the hard limit are equal, so the child cannot raise it again. It counts for
        // each file by itself, not for their sum.
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(LEXMIRA_CONVERT), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

// An import stopped by a full disk leaves no journal behind: into an existing dictionary the
// file is rolled back before the program ends; a new one goes with its journal, so that a
// dictionary made later under its name is not rolled back into an empty one at its first open.
void TestInterchange::failedImportRollsBack()
{
    TempDatabaseFolder folder;
    QByteArray tsv;
    // Nearly 90 bytes a line, about 1.7 MB in all, against a limit of 409600 bytes for a file: the
    // import must fail part of the way, after pages have been written.
    for (int i = 0; i < 20000; ++i)
        tsv += QStringLiteral("word%1\tdefinition %1 %2\n").arg(i).arg(QString(60, u'x')).toUtf8();
    folder.writeFile("Database/many.tsv", tsv);
    QStringList held;
    // Words that are there beforehand, so that a rollback has something to bring back.
    for (int i = 0; i < 1000; ++i)
        held << QStringLiteral("held%1").arg(i);
    const QString existing = folder.makeDictionary("Existing.mdb", held);
    const QByteArray before = fileHash(existing);

    // An existing dictionary first: the import is stopped inside its transaction.
    Run r = convertOnFullDisk({folder.file("many.tsv"), existing}, 400 * 1024);
    QCOMPARE(r.code, 1);
    QVERIFY(!r.err.isEmpty());
    for (const char *suffix : {"-journal", "-wal"})
        QVERIFY2(!QFile::exists(existing + suffix), suffix);
    // The same bytes, not just the same words: the rollback has to undo the growth of the file
    // too.
    QCOMPARE(fileHash(existing), before);

    // Now a target that does not exist yet. The empty suffix in the loop below stands for the
    // dictionary itself, which must be gone along with its side files.
    const QString fresh = folder.file("Fresh.mdb");
    r = convertOnFullDisk({folder.file("many.tsv"), fresh}, 400 * 1024);
    QCOMPARE(r.code, 1);
    for (const char *suffix : {"", "-journal", "-wal"})
        QVERIFY2(!QFile::exists(fresh + suffix), suffix);
    // A dictionary copied under that name later keeps its words.
    QVERIFY(QFile::copy(existing, fresh));
    // The 1000 held words are all there: nothing left from the failed import was applied to the
    // copy.
    QCOMPARE(tableRows(fresh, "SELECT count(*) FROM Words"), QStringList{"1000"});
}

void TestInterchange::roundTripDelimited()
{
    const std::vector<WordRecord> words = awkwardWords();
    const QByteArray written = writeDelimited(words);
    // No byte-order mark, as it would stand before the '#' of the first header line.
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
    // The exact header matters, as the reading below gets no options and learns the separator, the
    // html setting and the columns from it.
    QVERIFY(written.startsWith("#separator:tab\n#html:true\n#columns:Word\tDefForTest\tDefinition\tExample\n"));
    const ReadResult back = readDelimited(written);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.words.size(), words.size());
    // Compared through row(), so an empty text that came back null would fail.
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
    // The same awkward words as for delimited text, here against the rules of XML: markup
    // characters, blanks at both ends and CR LF must all survive the parser.
    const ReadResult back = readKvtml(writeKvtml(words, "Mine"));
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.words.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i)
        QCOMPARE(row(back.words[i]), row(words[i]));
}

void TestInterchange::kvtmlFields()
{
    // The translation with id 0 gives the word and the example, the one with id 1 the short
    // definition and the definition. Entry 1 has no translation 0 and so no word.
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
    // A comment and a paraphrase are both kept, joined by CR LF. Missing texts come back empty,
    // not null.
    QCOMPARE(rows(r), (QStringList{"house|ev|a building|A big house.", "cat|kedi|an animal\r\nnot this|"}));
    QCOMPARE(r.rowsRead, 3);
    QCOMPARE(r.problems.size(), size_t(1));
    QCOMPARE(r.problems[0].line, 5);
}

// Every text of an entry lands in a field or is named among the problems: a hint on the word
// (the first translation's comment) is the short definition where nothing else gives one,
// else it joins the definition; the second translation's example follows the first's.
void TestInterchange::kvtmlEveryText()
{
    const QByteArray file = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0"><entries>
 <entry id="0"><inactive>false</inactive><inquery>false</inquery><translation id="0"><text>bear</text><comment>Large heavy animal with thick fur</comment></translation></entry>
 <entry id="1"><inactive>true</inactive><translation id="0"><text>run</text><comment>a verb</comment><example>I run.</example></translation>
   <translation id="1"><text>koşmak</text><example>Ben koşarım.</example><grade><currentgrade>2</currentgrade></grade></translation></entry>
 <entry id="2"><translation id="0"><text>sun</text><pronunciation>sʌn</pronunciation></translation>
   <translation id="1"><text>güneş</text></translation><translation id="2"><text>Sonne</text></translation></entry>
</entries></kvtml>)";
    const ReadResult r = readKvtml(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    // "bear" has one translation, so its comment becomes the short definition. "run" already has
    // koşmak there, so "a verb" moves on to the definition, and the two examples are joined in
    // order.
    QCOMPARE(rows(r), (QStringList{"bear|Large heavy animal with thick fur||", "run|koşmak|a verb|I run.\r\nBen koşarım.",
                                   "sun|güneş||"}));
    // The learning statistics (<grade>) and flags at their default value are no text of the
    // user's; the rest is reported.
    QCOMPARE(r.problems.size(), size_t(2));
    QCOMPARE(r.problems[0].line, 4);
    // The value true is not the default, so dropping it is reported. The first entry has the same
    // element with false and gives no problem.
    QCOMPARE(r.problems[0].text, QStringLiteral("<inactive>: not imported (no field holds it)"));
    QCOMPARE(r.problems[1].line, 6);
    // One problem covers the whole entry: the third translation, known by its id 2, and the
    // pronunciation.
    QCOMPARE(r.problems[1].text, QStringLiteral("translation 2, <pronunciation>: not imported (no field holds it)"));
}

// Nesting inside a text is read without recursion: tens of thousands of levels, built
// here, once overflowed the stack.
void TestInterchange::kvtmlDeepNesting()
{
    constexpr int depth = 60000;
    QByteArray file = "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\"><text>";
    // A level takes 7 bytes, 3 to open and 4 to close; reserving 8 for each keeps the loops from
    // growing the array again and again.
    file.reserve(file.size() + depth * 8 + 200);
    for (int i = 0; i < depth; ++i)
        file += "<b>";
    file += "deep";
    for (int i = 0; i < depth; ++i)
        file += "</b>";
    file += "</text></translation></entry></entries></kvtml>";
    const ReadResult r = readKvtml(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    // The tags inside a text are dropped and the characters between them kept, at whatever depth.
    QCOMPARE(rows(r), QStringList{"deep|||"});
    // The command line reads it the same way, in a process of its own.
    TempDatabaseFolder folder;
    // A process of its own has its own stack size, and a crash there shows as an exit status
    // instead of ending the whole test run.
    folder.writeFile("Database/deep.kvtml", file);
    QProcess p;
    p.start(QStringLiteral(LEXMIRA_CONVERT), {folder.file("deep.kvtml"), folder.file("deep.tsv")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(folder.readFile("Database/deep.tsv").contains("deep"));
}

void TestInterchange::damaged_data()
{
    // The format travels as an int, which QTest can hold and print without further registration.
    // An empty message means that the wording comes from elsewhere and just its start is checked.
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray kvtml = writeKvtml(awkwardWords(), "x");
    QTest::newRow("empty text") << int(Format::Delimited) << QByteArray() << "The file is empty.";
    // The line named is the one where the quote was opened, not the end of the file, where its
    // absence is noticed.
    QTest::newRow("quote left open") << int(Format::Delimited) << QByteArray("a\tb\n\"open\tc\nd\te\n")
                                     << "line 2: a quoted field is not closed";
    // 0xE9 is é in Latin-1; in UTF-8 it would have to be followed by two more bytes of the same
    // character.
    QTest::newRow("not UTF-8") << int(Format::Delimited) << QByteArray("caf\xE9\tx\n") << "The file is not UTF-8 text.";
    QTest::newRow("binary") << int(Format::Delimited) << QByteArray("a\0b", 3) << "The file holds NUL bytes: it is not a text file.";
    // Every second byte is NUL. That pattern gets advice on how to save the file, where the stray
    // NUL of the row before is called binary.
    QTest::newRow("UTF-16 without its mark") << int(Format::Delimited) << QByteArray("a\0\t\0b\0\n\0", 8)
                                             << "The file seems to be UTF-16 text without a byte-order mark; save it as "
                                                "UTF-8 or as Unicode text with one.";
    // After the mark come the units 0x0077 and 0xDC00: a "w" and a low surrogate with no high one
    // before it.
    QTest::newRow("UTF-16 with half a surrogate pair") << int(Format::Delimited) << QByteArray("\xFF\xFEw\0\0\xDC", 6)
                                                       << "The file is not UTF-16 text, though it starts as such.";
    // Three bytes follow the mark: one whole unit and half of another.
    QTest::newRow("UTF-16 cut in half a character") << int(Format::Delimited) << QByteArray("\xFE\xFF\0a\0", 5)
                                                    << "The file is not UTF-16 text, though it starts as such.";
    QTest::newRow("empty kvtml") << int(Format::Kvtml) << QByteArray() << "The file is empty.";
    // Two thirds of a good document, so the parser runs out inside an entry after it has read some
    // whole ones. The message is the parser's own, hence no fixed text here.
    QTest::newRow("truncated kvtml") << int(Format::Kvtml) << kvtml.left(kvtml.size() * 2 / 3) << "";
    QTest::newRow("not kvtml") << int(Format::Kvtml) << QByteArray("<html/>") << "The file is not a KVTML vocabulary file.";
    // The root element has no version attribute, which is taken for version 1.
    QTest::newRow("kvtml 1") << int(Format::Kvtml) << QByteArray("<kvtml><e/></kvtml>")
                             << "Only KVTML version 2 files can be read; this one is version 1.";
}

void TestInterchange::damaged()
{
    QFETCH(int, format);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    // Both readers report failure in the same way, so one set of checks serves for every row.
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
    // Plain CSV takes quotes and '#' as ordinary characters: "kedi" keeps its quotes and #dog is a
    // word, not a comment. The title lines, the author and the blank line before the words give no
    // records.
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
    // Apple and ırmak are held, Kiwi is added, and kiwi then finds it: one added, three skipped.
    QTest::newRow("skip") << int(Duplicates::Skip)
                          << QStringList{"Apple|old|kept|<null>", "ırmak|<null>|<null>|<null>", "Kiwi|new|<null>|<null>"}
                          << QList<int>{1, 0, 3};
    // A held word keeps its spelling and takes the new texts, but an empty text in the file does
    // not wipe one that is there: "kept" stays. Kiwi is added, then updated by kiwi from "new" to
    // "green", so the counts are 1 and 3.
    QTest::newRow("update") << int(Duplicates::Update)
                            << QStringList{"Apple|fruit|kept|<null>", "ırmak|river|<null>|<null>", "Kiwi|green|<null>|<null>"}
                            << QList<int>{1, 3, 0};
    // Nothing is looked up: four rows are added behind the two held ones. The definition of
    // "apple" is stored as an empty text, those that are null as NULL.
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
    // The row without a word is in none of these counts: with each choice they add up to 4 while 5
    // rows were read.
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
    // The words w0000 to w1999, of equal length thanks to the padding with zeros.
    for (int i = 0; i < 2000; ++i)
        held << WordRow{QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')), "old", QString(), QString()};
    const QString path = folder.makeDictionary("D.mdb", held);
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    db::execute(file.get(), "INSERT INTO Words (rowid, Word, DefForTest) VALUES (0, 'zéro', 'old')");
    ReadResult data;
    for (int i = 0; i < 1000; ++i) {
        // An even number gives a held word in capitals, 500 of them in all. An odd one gives a new
        // word twice, in two cases: the first must be added and the second must find it.
        if (i % 2 == 0) {
            data.words.push_back({QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0')), "new", QString(), QString(), i + 1});
        } else {
            data.words.push_back({QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')), "first", QString(), QString(), i + 1});
            data.words.push_back({QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), "again", QString(), QString(), i + 1});
        }
    }
    // Differs from the held word in the case of an accented letter, so a comparison that folds
    // ASCII letters alone would miss it.
    data.words.push_back({"ZÉRO", "new", QString(), QString(), 1001});
    data.rowsRead = int(data.words.size());
    const Summary s = importInto(file.get(), data, Duplicates::Skip);
    // Added are the 500 new words. Skipped are 500 held ones, 500 repeated ones and ZÉRO, 1001
    // together.
    QCOMPARE((QList<int>{s.added, s.updated, s.skipped}), (QList<int>{500, 0, 1001}));
    // 2000 words and zéro were there, and 500 have come: 2501. The 2001 with "old" show that no
    // held word was touched.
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
    // A test result goes along with the words, to show that a cancelled import keeps it out too.
    data.results.push_back({10, 7, "2026-12-01", "D"});
    {
        // The braces close the database before the file is hashed.
        db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
        int calls = 0;
        // Says no as soon as 3000 rows are done, well into the 5000, when words have already been
        // inserted.
        const Summary s = importInto(file.get(), data, Duplicates::Skip, [&calls](int done, int total) {
            Q_UNUSED(total)
            ++calls;
            return done < 3000;
        });
        QVERIFY(s.cancelled);
        // The words inserted before the stop do not count, as they are taken back.
        QCOMPARE(s.added, 0);
        // The exact number ties down how often the import reports its progress; a change of that
        // step changes it.
        QCOMPARE(calls, 4);
        QVERIFY(s.text().startsWith("The import was cancelled"));
    }
    QCOMPARE(fileHash(path), before);
    QCOMPARE(tableRows(path, "SELECT Word FROM Words"), (QStringList{"one", "two"}));
    {
        // The same data into the same file, this time to the end: the cancelled attempt has left
        // nothing that blocks the next one or makes its words duplicates.
        db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
        const Summary s = importInto(file.get(), data, Duplicates::Skip, [](int, int) { return true; });
        QCOMPARE(s.added, 5000);
        QCOMPARE(s.results, 1);
    }
    // The 2 words from before and the 5000 new ones.
    QCOMPARE(tableRows(path, "SELECT COUNT(*) FROM Words"), QStringList{"5002"});
    QCOMPARE(tableRows(path, "SELECT * FROM Results"), QStringList{"10|7|2026-12-01|D"});
}

void TestInterchange::backupBeside()
{
    TempDatabaseFolder folder;
    const QString path = folder.makeDictionary("D.mdb", QStringList{"one"});
    // A backup from earlier is in the way and must be replaced.
    folder.writeFile("Database/D.mdb.bak", "an older copy");
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    // In WAL mode the new row sits in a side file while the handle is open, so copying the main
    // file alone would miss it. The backup has to be taken through the open database.
    db::execute(file.get(), "PRAGMA journal_mode=WAL; INSERT INTO Words (Word) VALUES ('in the log')");
    interchange::backupBeside(file.get(), path);
    QCOMPARE(tableRows(path + ".bak", "SELECT Word FROM Words"), (QStringList{"one", "in the log"}));
    // The temporary name must be gone once the backup is complete.
    QVERIFY(!QFile::exists(path + ".bak.part"));
}

void TestInterchange::formats()
{
    TempDatabaseFolder folder;
    const QString dictionary = folder.makeDictionary("Mine.mdb", QStringList{"b", "A"});
    // With true, the content of an .mdb file that exists is looked at, which tells a program
    // dictionary from an Access file of the same extension. With false the name alone decides, so
    // the Access fixture counts as a dictionary two lines further on.
    QCOMPARE(formatFor(dictionary, true), Format::Dictionary);
    QCOMPARE(formatFor(LEXMIRA_JET_FIXTURES "/words_true_patched.mdb", true), Format::Access);
    QCOMPARE(formatFor(LEXMIRA_JET_FIXTURES "/words_true_patched.mdb", false), Format::Dictionary);
    // The extension is compared without regard to case; one that is not known gives Unknown.
    QCOMPARE(formatFor("x.CSV", true), Format::Delimited);
    QCOMPARE(formatFor("x.tsv", true), Format::Delimited);
    QCOMPARE(formatFor("x.txt", false), Format::Delimited);
    QCOMPARE(formatFor("x.kvtml", false), Format::Kvtml);
    QCOMPARE(formatFor("x.doc", true), Format::Unknown);
    // A program dictionary reads in the order the file holds its words.
    const ReadResult r = readFile(dictionary, Format::Dictionary);
    // "b" was stored before "A", so an order by word would turn them round.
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
    // The fixture has words and no other texts, and these come as null, not empty. The Chinese
    // name shows that the Unicode text gets through the helper whole.
    QCOMPARE(rows(r), (QStringList{"Nuintun|<null>|<null>|<null>", "Angela|<null>|<null>|<null>", "张三|<null>|<null>|<null>"}));
    TempDatabaseFolder folder;
    // Held in small letters, so Angela from the file is a duplicate and is skipped: 3 read, 2
    // added, 1 skipped.
    const QString path = folder.makeDictionary("D.mdb", QStringList{"angela"});
    db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
    const Summary s = importInto(file.get(), r, Duplicates::Skip);
    QCOMPARE((QList<int>{s.read, s.added, s.skipped}), (QList<int>{3, 2, 1}));
    QCOMPARE(tableRows(path, "SELECT Word FROM Words"), (QStringList{"angela", "Nuintun", "张三"}));
}

void TestInterchange::accessWithoutWords_data()
{
    // The message lists the tables that are there, so that the user can see what kind of file it
    // is.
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
    // A code page is given for both files; it concerns the Jet 3 one, as Jet 4 keeps its text in
    // Unicode.
    const ReadResult r = readFile(path, Format::Access, {}, "windows-1254");
    QCOMPARE(r.error, message);
    QVERIFY(r.words.empty());
}

void TestInterchange::accessDamaged_data()
{
    QTest::addColumn<int>("length"); // of the good file kept; -1 for random bytes after a Jet header
    QTest::newRow("zero bytes") << 0;
    // 19 bytes reach to the end of the name in the signature, without the NUL that closes it.
    QTest::newRow("header only") << 19;
    QTest::newRow("first page") << 2048;
    // 24 pages of 4096 bytes and 2048 more, so the cut falls inside a page.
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
        // The first 64 bytes stay, so the file still passes for a Jet file and gets as far as the
        // helper. The rest is filled by a formula, the same in every run: byte 64 becomes 64 *
        // 7919 & 0xFF = 192.
        for (qsizetype i = 64; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) & 0xFF);
    }
    folder.writeFile("Database/broken.mdb", bytes);
    const ReadResult r = readJet(folder.file("broken.mdb"));
    // Whatever the length, there must be an error with a text; an empty result that passes as
    // success would look like a dictionary without words.
    QVERIFY(!r.ok());
    QVERIFY(!r.error.isEmpty());
    if (length == 100352) // the catalogue survives: the words may or may not, but never half of them silently
        QVERIFY(r.words.empty());
}


// --fill fills only the empty texts, from a folder given besides where the program looks, in
// the language asked for; a dictionary's words go through the same fill.
void TestInterchange::convertFills()
{
    TempDatabaseFolder folder;
    // Apart from the dictionaries' folder, so what is found here comes through the --dictionaries
    // option.
    const QString dictionaries = folder.path() + "/More";
    QVERIFY(QDir().mkpath(dictionaries));
    // Writes a small dictd dictionary, the .index and the .dict side by side. A QVERIFY that fails
    // in here marks the test as failed but returns from the lambda alone.
    auto dictd = [&](const QString &name, const QList<QPair<QByteArray, QByteArray>> &words) {
        QByteArray index, text;
        for (const auto &[headword, article] : words) {
            // An index line is the headword, the offset of its article and its length, in dictd's
            // own digits. The line has to be made before the article is appended, while
            // text.size() is still the offset where it will start: 0 for the first.
            index += headword + '\t' + testing::dictdNumber(quint64(text.size())) + '\t' + testing::dictdNumber(quint64(article.size())) + '\n';
            text += article;
        }
        QFile i(dictionaries + "/" + name + ".index"), d(dictionaries + "/" + name + ".dict");
        QVERIFY(i.open(QIODevice::WriteOnly) && i.write(index) == index.size());
        QVERIFY(d.open(QIODevice::WriteOnly) && d.write(text) == text.size());
    };
    // The same headword in a Turkish and an English dictionary, so that --definitions decides
    // between them. It is unlikely to be in a dictionary installed on the machine, which is
    // searched as well.
    dictd("quokkas-eng-tur", {{"quokkaz", "quokkaz\nküçük bir kanguru\n"}});
    dictd("quokkas", {{"quokkaz", "quokkaz\n     n 1: a small wallaby; \"the quokkaz smiled\"\n"}});
    // Three cases: nothing but the word, a short definition already there, and a word that no
    // dictionary here has.
    folder.writeFile("Database/in.tsv", "#columns:Word\tDefForTest\nquokkaz\t\nQuokkaz\tmine\nzzzqqq\t\n");
    const QString out = folder.file("out.tsv");
    Run r = convert({"--fill", "--definitions", "english", "--dictionaries", dictionaries, folder.file("in.tsv"), out});
    QCOMPARE(r.code, 0);
    // Two words got something, the second of them in its other fields; zzzqqq is not counted.
    QVERIFY2(r.out.contains("Filled: 2\n"), qPrintable(r.out));
    const QStringList english = rows(readDelimited(folder.readFile("Database/out.tsv")));
    // One article fills three fields: the bare meaning as the short definition, the numbered entry
    // with its part of speech as the definition, and the quoted sentence as the example.
    QCOMPARE(english.value(0), QStringLiteral("quokkaz|a small wallaby|1. (noun) a small wallaby; \"the quokkaz smiled\"|the quokkaz smiled"));
    QVERIFY2(english.value(1).startsWith("Quokkaz|mine|1. (noun) a small wallaby"), qPrintable(english.value(1))); // what is there stays
    QCOMPARE(english.value(2), QStringLiteral("zzzqqq|||"));
    // Over the same output file, which is replaced. The Turkish article has no quoted sentence, so
    // the example stays empty.
    r = convert({"--fill", "--definitions", "turkish", "--dictionaries", dictionaries, folder.file("in.tsv"), out});
    QCOMPARE(r.code, 0);
    QCOMPARE(rows(readDelimited(folder.readFile("Database/out.tsv"))).value(0), QStringLiteral("quokkaz|küçük bir kanguru|küçük bir kanguru|"));
    // Into a dictionary, through the same fill.
    r = convert({"--fill", "--dictionaries", dictionaries, folder.file("in.tsv"), folder.file("filled.mdb")});
    QCOMPARE(r.code, 0);
    // Without --definitions the Turkish meaning is taken.
    QCOMPARE(tableRows(folder.file("filled.mdb"), "SELECT DefForTest FROM Words WHERE Word = 'quokkaz'"), QStringList{"küçük bir kanguru"});
    // The fill's options without --fill, or a language it does not know, are refused.
    QCOMPARE(convert({"--definitions", "english", folder.file("in.tsv"), out}).code, 2);
    // Exit code 2 is that of a wrong call, as against 1 for a conversion that failed.
    QCOMPARE(convert({"--fill", "--definitions", "klingon", folder.file("in.tsv"), out}).code, 2);
}

void TestInterchange::convertCommand()
{
    TempDatabaseFolder folder;
    const QString tsv = folder.file("in.tsv");
    // The header, a word, the same word in another case, and a row with a text but no word.
    folder.writeFile("Database/in.tsv", "#columns:Word\tDefForTest\nkiwi\tfruit\nKiwi\tagain\n\tno word\n");
    const QString mdb = folder.file("new.mdb");
    // A missing dictionary is made from the template beside the program.
    Run r = convert({tsv, mdb});
    QCOMPARE(r.code, 0);
    // Held words are skipped unless told otherwise, so Kiwi is. The row without a word counts as
    // read and not as skipped; it is named as a problem with its line in the file, header
    // included.
    QCOMPARE(r.out, QStringLiteral("Rows read: 3\nAdded: 1\nUpdated: 0\nSkipped: 1\n\nProblems (1):\nline 4: no word\n"));
    QCOMPARE(tableRows(mdb, "SELECT Word, DefForTest FROM Words"), QStringList{"kiwi|fruit"});
    // The dictionary was new, so there was nothing to back up.
    QVERIFY(!QFile::exists(mdb + ".bak"));
    // Into an existing one: a backup first, then the chosen handling of held words.
    r = convert({"--duplicates", "update", tsv, mdb});
    QCOMPARE(r.code, 0);
    // Both rows find the held kiwi and update it one after the other, so the later text, "again",
    // stays.
    QVERIFY(r.out.contains("Updated: 2"));
    // The backup shows the state before the import, with "fruit".
    QCOMPARE(tableRows(mdb + ".bak", "SELECT Word, DefForTest FROM Words"), QStringList{"kiwi|fruit"});
    QCOMPARE(tableRows(mdb, "SELECT Word, DefForTest FROM Words"), QStringList{"kiwi|again"});
    // Out again, and from Access.
    r = convert({mdb, folder.file("out.kvtml")});
    QCOMPARE(r.code, 0);
    // The definition and the example were null in the dictionary and come back from KVTML as empty
    // texts.
    QCOMPARE(rows(readKvtml(folder.readFile("Database/out.kvtml"))), QStringList{"kiwi|again||"});
    r = convert({LEXMIRA_JET_FIXTURES "/words_true_patched.mdb", folder.file("people.csv")});
    QCOMPARE(r.code, 0);
    QVERIFY(folder.readFile("Database/people.csv").contains("张三"));
    // Failures: a message on standard error, a non-zero code, nothing written.
    const QByteArray before = fileHash(mdb);
    // Code 2 and the usage text stand for a wrong call, 1 for a proper call that could not be
    // carried out.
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
        // The message goes to standard error alone, so a script that reads the output does not
        // take it for a summary.
        QVERIFY(r.out.isEmpty());
    }
    // Checked once after all the calls: a single one that wrote to the dictionary would show here.
    QCOMPARE(fileHash(mdb), before);
}

// A main with a QCoreApplication, so no display is needed. The .moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestInterchange)
#include "tst_interchange.moc"
