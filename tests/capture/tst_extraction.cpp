/*
 * Exercises ExtractWords, which splits a text into runs of letters and appends to a list the words
 * it does not yet hold, and wordCountText, which formats the total shown to the user. Two
 * table-driven tests cover the splitting rules, one for the default alphabet and one for
 * Alphabet::Every. The others cover what depends on the list's earlier content, on surrogates, on
 * size and on the occurrence counts. Results are read back from the items and counts of a
 * VectorList.
 */
#include "capture/WordExtraction.h"
#include "support/VectorList.h"

#include <QTest>

using testing::VectorList;

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the suffix, so the two must be renamed together.
class TestExtraction : public QObject {
    Q_OBJECT
private slots:
    void examples_data();
    void examples();
    void everyAlphabet_data();
    void everyAlphabet();
    void secondWalkAddsOnlyNew();
    void retypedCandidateCounts();
    void surrogatesSeparate();
    void longWordsAndText();
    void countText();
    void occurrences();
};

void TestExtraction::examples_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("repeat added once") << "Hello, world! Hello again." << QStringList{"Hello", "world", "again"};
    // The default alphabet has no accented letters: é ends "caf", and İ is skipped so that "zmir"
    // remains.
    QTest::newRow("everything else separates") << "don't re-use e-mail x2y café İzmir"
                                               << QStringList{"don", "t", "re", "use", "e", "mail", "x", "y", "caf", "zmir"};
    QTest::newRow("case makes words differ") << "--Go!!  go... GO?" << QStringList{"Go", "go", "GO"};
    QTest::newRow("single letter") << "a" << QStringList{"a"};
    QTest::newRow("leading separators") << ",,ab" << QStringList{"ab"};
    QTest::newRow("one-letter runs") << ".a.b.c" << QStringList{"a", "b", "c"};
    QTest::newRow("two separators") << "a..b" << QStringList{"a", "b"};
    QTest::newRow("no letters") << "42 - 7!" << QStringList{};
    QTest::newRow("lines") << "first line\r\nsecond" << QStringList{"first", "line", "second"};
    QTest::newRow("empty") << "" << QStringList{};
    // ç, ğ and ı all separate here, so "ağaç" yields "a" twice and the second is dropped as a
    // duplicate.
    QTest::newRow("turkish letters") << "çiçek ağaç ılık" << QStringList{"i", "ek", "a", "l", "k"};
    QTest::newRow("digits and underscore") << "abc_def9ghi" << QStringList{"abc", "def", "ghi"};
    QTest::newRow("tabs and nbsp") << "x\ty\u00A0z" << QStringList{"x", "y", "z"};
}

void TestExtraction::examples()
{
    // QFETCH finds a column by the variable's name and type, so both must match the addColumn
    // calls.
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    VectorList list;
    ExtractWords(text, list);
    QCOMPARE(list.items, words);
}

void TestExtraction::everyAlphabet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("turkish whole") << "Şablonlu metin okunacak; numarası ılık."
                                   << QStringList{"Şablonlu", "metin", "okunacak", "numarası", "ılık"};
    // A straight or curly apostrophe stays in the word when a single one stands between two
    // letters.
    QTest::newRow("apostrophe inside") << "Ankara'da kaldık, İzmir’e gittik. don't"
                                       << QStringList{"Ankara'da", "kaldık", "İzmir’e", "gittik", "don't"};
    QTest::newRow("apostrophes at the ends") << "'quoted' words' 'x ''a" << QStringList{"quoted", "words", "x", "a"};
    QTest::newRow("two apostrophes split") << "a''b" << QStringList{"a", "b"};
    QTest::newRow("digits and signs still split") << "x2y re-use e_mail" << QStringList{"x", "y", "re", "use", "e", "mail"};
    // A decomposed letter keeps its mark; a mark alone starts no word.
    QTest::newRow("combining marks") << QString::fromUtf8("café ́x") << QStringList{QString::fromUtf8("café"), "x"};
    // With Alphabet::Every a valid surrogate pair counts as one letter, unlike in
    // surrogatesSeparate.
    QTest::newRow("letters beyond the first plane") << QString::fromUtf8("𐌰𐌱 a") << QStringList{QString::fromUtf8("𐌰𐌱"), "a"};
    QTest::newRow("greek and cyrillic") << "λόγος слово" << QStringList{"λόγος", "слово"};
    QTest::newRow("a lone half of a pair") << QString(QChar(0xD800)) + "ab" << QStringList{"ab"};
}

// With words of every alphabet, a Turkish text is harvested in whole words; without, as always.
void TestExtraction::everyAlphabet()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    VectorList list;
    ExtractWords(text, list, Alphabet::Every);
    QCOMPARE(list.items, words);
}

void TestExtraction::secondWalkAddsOnlyNew()
{
    VectorList list;
    list.items = QStringList{"again", "Hello", "world"};
    // "hello" is new because case matters, while "world" is already held, so three items grow to
    // five.
    ExtractWords("hello there, world", list);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(list.items, (QStringList{"again", "Hello", "world", "hello", "there"}));
    QCOMPARE(wordCountText(list.count()), QStringLiteral("Kelime sayısı : 5"));
}

void TestExtraction::retypedCandidateCounts()
{
    VectorList list;
    ExtractWords("teh cat", list);
    list.items[0] = QStringLiteral("the"); // the user retyped it
    // Duplicates must be judged by the items' present text: "the" is now found, and "teh" is new
    // again although the first walk had added it.
    ExtractWords("the teh", list);
    QCOMPARE(list.items, (QStringList{"the", "cat", "teh"}));
}

void TestExtraction::surrogatesSeparate()
{
    // U+1D400 (mathematical bold A) is a surrogate pair; each half separates.
    const QString text = QStringLiteral("ab") + QString::fromUcs4(U"\U0001D400") + QStringLiteral("cd")
        + QChar(0xD835) + QStringLiteral("ef") + QChar(0xDC00) + QStringLiteral("gh");
    VectorList list;
    ExtractWords(text, list);
    QCOMPARE(list.items, (QStringList{"ab", "cd", "ef", "gh"}));
}

void TestExtraction::longWordsAndText()
{
    VectorList list;
    const QString word(100000, QLatin1Char('q'));
    // The second long run repeats the first, so only it and "z" are kept.
    ExtractWords(word + "!" + word + " z", list);
    QCOMPARE(list.items.size(), 2);
    QCOMPARE(list.items[0].size(), 100000);
    // Many distinct words, in the order of their first occurrence.
    QString text;
    QStringList expected;
    for (int i = 0; i < 20000; ++i) {
        QString w;
        // Writes i in base 26, lowest digit first: 0 gives "a", 26 gives "ab", 27 gives "bb". No
        // two values share a spelling, so every word is distinct.
        for (int n = i; ; n /= 26) {
            w += QChar('a' + n % 26);
            if (n < 26)
                break;
        }
        expected << w;
        // Each word appears twice in a row, so the expected list also proves that repeats are
        // dropped at this size.
        text += w + QLatin1Char(' ') + w + QLatin1Char(',');
    }
    VectorList many;
    ExtractWords(text, many);
    QCOMPARE(many.items, expected);
}

void TestExtraction::countText()
{
    QCOMPARE(wordCountText(0), QStringLiteral("Kelime sayısı : 0"));
    QCOMPARE(wordCountText(12345), QStringLiteral("Kelime sayısı : 12345"));
}

QTEST_GUILESS_MAIN(TestExtraction)
#include "tst_extraction.moc"

// Each item the text holds is told how often, by its index; added words are numbered on
// from the items already there. Items the text lacks are not told.
void TestExtraction::occurrences()
{
    VectorList list;
    list.items = QStringList{"world", "absent", "Hello"};
    ExtractWords("Hello, world! Hello again. hello HELLO Hello", list);
    QCOMPARE(list.items, (QStringList{"world", "absent", "Hello", "again", "hello", "HELLO"}));
    // Maps item index to occurrences: "Hello" at index 2 occurs three times, its other casings
    // count separately, and index 1, "absent", has no entry at all.
    const std::map<int, int> expected{{0, 1}, {2, 3}, {3, 1}, {4, 1}, {5, 1}};
    QCOMPARE(list.counts, expected);

    VectorList empty;
    ExtractWords("", empty);
    QVERIFY(empty.counts.empty());
}
