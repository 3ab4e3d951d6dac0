// SPDX-License-Identifier: GPL-3.0-or-later
// Base forms from the installed Hunspell dictionaries and WordNet's lists (scripts/setup
// installs them), and without them.
#include "morphology/BaseForms.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using morphology::BaseForms;

// Drives BaseForms in three ways: one object over the installed data, built in initTestCase and
// shared by the slots that need it; the static Turkish rules, which need no object; and an object
// pointed at empty folders. A slot ending in _data fills the table for the slot of the same name,
// which Qt Test then runs once a row.
class TestMorphology : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void baseForms_data();
    void baseForms();
    void turkishInfinitive_data();
    void turkishStemsByRule_data();
    void turkishStemsByRule();
    void turkishInfinitive();
    void formsKeepingTheBeginningFirst();
    void withoutTheFilesOnlyRegularEndings();
    void hugeOrEmptyWords();

private:
    // Null until initTestCase has run. Qt Test calls that slot before the others and skips them
    // when it fails, so they use the pointer without a check.
    std::unique_ptr<BaseForms> m_forms;
};

// The files are looked for before the object is built, so a machine without them is told which one
// is missing instead of failing later on some base form.
void TestMorphology::initTestCase()
{
    for (const char *file : {"/usr/share/hunspell/en_US.dic", "/usr/share/hunspell/tr_TR.dic", "/usr/share/wordnet/verb.exc"})
        QVERIFY2(QFileInfo(QString::fromLatin1(file)).isFile(), qPrintable(QStringLiteral("%1 is not installed (run scripts/setup)").arg(file)));
    m_forms = std::make_unique<BaseForms>();
}

void TestMorphology::baseForms_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("first");   // the likeliest base form
    QTest::addColumn<QString>("among");   // another that must be offered, or empty
    QTest::newRow("irregular verb") << "went" << "go" << "";
    QTest::newRow("irregular plural") << "children" << "child" << "";
    QTest::newRow("irregular, capitals") << "Mice" << "mouse" << "";
    QTest::newRow("regular plural") << "studies" << "study" << "";
    QTest::newRow("doubled consonant") << "running" << "run" << "";
    QTest::newRow("past tense") << "stopped" << "stop" << "";
    QTest::newRow("y before an ending") << "studied" << "study" << "";
    QTest::newRow("derivation, by the speller") << "happiness" << "happy" << "";
    QTest::newRow("Turkish noun with suffixes") << "kitaplarımızdan" << "kitap" << "";
    QTest::newRow("Turkish, capitals the Turkish way") << "EVLERİMİZDE" << "ev" << "";
    QTest::newRow("Turkish verb: root, then citation form") << "geldim" << "gel" << "gelmek";
    QTest::newRow("Turkish back-vowel verb") << "yazdık" << "yaz" << "yazmak";
}

// The order matters as well as the content: a row's first form must head the list. For "geldim"
// that is the root "gel", with "gelmek" found anywhere in it.
void TestMorphology::baseForms()
{
    QFETCH(QString, word);
    QFETCH(QString, first);
    QFETCH(QString, among);
    const QStringList forms = m_forms->of(word);
    // The list is checked for being empty before first() is called, which needs at least one
    // element.
    QVERIFY2(!forms.isEmpty() && forms.first() == first, qPrintable(forms.join(QLatin1Char(','))));
    if (!among.isEmpty())
        QVERIFY2(forms.contains(among), qPrintable(forms.join(QLatin1Char(','))));
    // The word is not offered as its own base form; the comparison is exact, capitals included.
    QVERIFY(!forms.contains(word));
}

// The last vowel picks the ending: e and ö take -mek, a and ı take -mak. A root without a vowel
// gives no infinitive, an empty string.
void TestMorphology::turkishInfinitive_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("infinitive");
    QTest::newRow("front vowel") << "gel" << "gelmek";
    QTest::newRow("back vowel") << "al" << "almak";
    QTest::newRow("dotless ı") << "kır" << "kırmak";
    QTest::newRow("ö") << "gör" << "görmek";
    QTest::newRow("the last vowel decides") << "anlat" << "anlatmak";
    QTest::newRow("no vowel") << "xyz" << "";
}

void TestMorphology::turkishInfinitive()
{
    QFETCH(QString, root);
    QTEST(BaseForms::turkishInfinitive(root), "infinitive");
}

// The names say which rule a row exercises. In "gidiyorum" -iyor-um comes off to leave "gid", its
// d goes back to t, and "git" takes -mek. In "bekliyor" the e lost before -iyor returns, giving
// "beklemek".
void TestMorphology::turkishStemsByRule_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("form");
    QTest::newRow("-iyor-um, d/t") << "gidiyorum" << "gitmek";
    QTest::newRow("-iyor") << "gidiyor" << "gitmek";
    QTest::newRow("-ti") << "gitti" << "gitmek";
    QTest::newRow("-abil-ir") << "kullanabilir" << "kullanmak";
    QTest::newRow("-ebil-ir, d/t") << "edebilir" << "etmek";
    QTest::newRow("-ecek") << "gelecek" << "gelmek";
    QTest::newRow("-miş") << "okumuş" << "okumak";
    QTest::newRow("vowel dropped before -iyor") << "bekliyor" << "beklemek";
    QTest::newRow("b/p before a vowel") << "kitabı" << "kitap";
    QTest::newRow("plural and locative") << "evlerde" << "ev";
    QTest::newRow("ablative after t") << "sepetten" << "sepet";
}

// Turkish endings taken off by rule, past what the speller's data stems.
void TestMorphology::turkishStemsByRule()
{
    QFETCH(QString, word);
    QFETCH(QString, form);
    // The expected form may stand anywhere in the list, as several readings of the endings can be
    // offered. The limit of 48 below keeps a caller that tries each form from endless work.
    const QStringList forms = BaseForms::turkishStems(word);
    QVERIFY2(forms.contains(form), qPrintable(forms.join(QLatin1Char(' '))));
    QVERIFY(!forms.contains(word));
    QVERIFY(forms.size() <= 48);
}

// A prefix the speller takes off makes another word: infringed is infringe before fringe, used
// use before us, and a lookup takes the first it finds.
void TestMorphology::formsKeepingTheBeginningFirst()
{
    // Thorough care is asked for here, and the order is checked by index: "fringe" may be missing,
    // but if it is there it has to stand behind "infringe".
    const QStringList infringed = m_forms->english(QStringLiteral("infringed"), BaseForms::Care::Thorough);
    QVERIFY2(infringed.contains(QStringLiteral("infringe")), qPrintable(infringed.join(QLatin1Char(','))));
    QVERIFY2(!infringed.contains(QStringLiteral("fringe")) || infringed.indexOf(QStringLiteral("infringe")) < infringed.indexOf(QStringLiteral("fringe")),
             qPrintable(infringed.join(QLatin1Char(','))));
    const QStringList used = m_forms->english(QStringLiteral("used"), BaseForms::Care::Thorough);
    QVERIFY2(!used.isEmpty() && used.first() == QStringLiteral("use"), qPrintable(used.join(QLatin1Char(','))));
    // A word the speller knows that only looks like a comparative is none.
    QVERIFY(!m_forms->english(QStringLiteral("user"), BaseForms::Care::Thorough).contains(QStringLiteral("us")));
}

void TestMorphology::withoutTheFilesOnlyRegularEndings()
{
    QTemporaryDir empty;
    // Both folders are empty, so neither speller nor exception lists are found and only what the
    // rules can do remains.
    BaseForms bare({empty.path(), empty.path()});
    // No regular ending leads from "went" to "go", while "houses" below loses its ending by rule.
    QVERIFY(bare.of(QStringLiteral("went")).isEmpty());
    QCOMPARE(bare.of(QStringLiteral("houses")).first(), QStringLiteral("house"));
    // Turkish endings come off by rule without the speller's data.
    QVERIFY(bare.turkish(QStringLiteral("kitaplarımızdan")).contains(QStringLiteral("kitap")));
    // The English side finds nothing in the same word, so the form above came from the Turkish
    // rules.
    QVERIFY(bare.english(QStringLiteral("kitaplarımızdan")).isEmpty());
}

void TestMorphology::hugeOrEmptyWords()
{
    QVERIFY(m_forms->of(QString()).isEmpty());
    // Blanks alone count as no word.
    QVERIFY(m_forms->of(QStringLiteral("   ")).isEmpty());
    // A hundred thousand letters must give an empty answer, not a long search through endings.
    QVERIFY(m_forms->of(QString(100000, QLatin1Char('a'))).isEmpty());
}

QTEST_GUILESS_MAIN(TestMorphology)
#include "tst_morphology.moc"
