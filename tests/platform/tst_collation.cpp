/*
 * Checks the Turkish comparison, its keys, the folding and the prefix match, first on fixed
 * examples and then on random texts. ICU, reached through turkishCompareIcu, is the reference: the
 * table-driven comparison and both kinds of key have to agree with it. The random slots draw from
 * generators with fixed seeds, so a pair that fails comes up again on the next run. The slots
 * share no state and can run alone.
 */
#include "db/Collation.h"

#include <QRandomGenerator>
#include <QTest>

using namespace db;

class TestCollation : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void fastPathAgreesWithIcu();
    void prefixKeyAgreesWithIcu();
    void fold_data();
    void fold();
    void foldedPrefix_data();
    void foldedPrefix();
};

// Leaves only the direction of a comparison, so that a result of -7 and one of -1 count as the
// same answer.
static int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Two random texts of up to maxPieces pieces of the alphabet; half the time the second begins
// with a part of the first, since shared prefixes are the hard case.
static std::pair<QString, QString> randomPair(QRandomGenerator &rng, const QStringList &alphabet, int maxPieces)
{
    QString a, b;
    // The upper bound of bounded is exclusive, hence the + 1: with maxPieces 5 each length is 0 to
    // 5, so empty texts are drawn too.
    const int la = rng.bounded(0, maxPieces + 1), lb = rng.bounded(0, maxPieces + 1);
    for (int i = 0; i < la; ++i)
        a += alphabet[rng.bounded(int(alphabet.size()))];
    for (int i = 0; i < lb; ++i)
        b += alphabet[rng.bounded(int(alphabet.size()))];
    // With a = "abc" the cut is 0 to 3 characters, so b may begin with nothing of a or with all of
    // it. The part is put in front of b, which can therefore reach twice maxPieces pieces.
    if (rng.bounded(2))
        b = a.left(rng.bounded(int(a.size()) + 1)) + b;
    return {a, b};
}

void TestCollation::order_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("c before ç") << "cam" << "çam" << -1;
    QTest::newRow("ç before d") << "çam" << "dam" << -1;
    QTest::newRow("ı before i") << "ılık" << "ilik" << -1;
    QTest::newRow("I is capital ı") << "Ilık" << "ılık" << 0;
    QTest::newRow("İ is capital i") << "İzmir" << "izmir" << 0;
    QTest::newRow("I before i") << "Ice" << "ice" << -1;
    QTest::newRow("case ignored") << "Hello" << "hello" << 0;
    QTest::newRow("g before ğ") << "dag" << "dağ" << -1;
    QTest::newRow("ö after o") << "öz" << "oz" << 1;
    QTest::newRow("ş before t") << "şu" << "tu" << -1;
    QTest::newRow("ü before v") << "üç" << "vc" << -1;
    QTest::newRow("prefix first") << "app" << "apple" << -1;
    QTest::newRow("accent counts") << "cafe" << "café" << -1;
    QTest::newRow("q after p") << "quiz" << "pz" << 1;
}

void TestCollation::order()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(sign(turkishCompare(a, b)), expected);
    // Swapping the texts must turn the sign round; for equal texts -0 is still 0.
    QCOMPARE(sign(turkishCompare(b, a)), -expected);
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    // The lengths are bytes of UTF-8, not characters: "çam" is passed as 4.
    QCOMPARE(sign(turkishCompareIcu(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()))), expected);
}

void TestCollation::fastPathAgreesWithIcu()
{
    // The table lookup for letters, digits and marks must order exactly as ICU does.
    // Letters of the table, their capitals, digits, blanks and ASCII marks, and what must send
    // the comparison to ICU: an accent, a combining cedilla and dot, a soft hyphen, a tab, DEL.
    QRandomGenerator rng(1234);
    QStringList alphabet = QString::fromUtf8("a b c ç d e f g ğ h ı i j k l m n o ö p q r s ş t u ü v w x y z "
                                             "A C Ç G Ğ I İ O Ö S Ş U Ü Z - ' 1 9 . , é \u0327 \u0307 \u00AD \u2019 "
                                             "! ? ( ) / & + : ; _ ~ * \" # @ % $ [ ] 0 5 \x7f \t")
                               .split(' ');
    // The list above is split at blanks, so a blank cannot come out of it and is added by hand.
    alphabet << QStringLiteral(" "); // a blank, as in phrasal verbs
    for (int n = 0; n < 40000; ++n) {
        const auto [a, b] = randomPair(rng, alphabet, 5);
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        const int fast = sign(turkishCompare(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())));
        const int icu = sign(turkishCompareIcu(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())));
        if (fast != icu)
            QFAIL(qPrintable(QStringLiteral("'%1' vs '%2': fast %3, ICU %4").arg(a, b).arg(fast).arg(icu)));
        // Texts that compare equal have equal keys, whichever kind of key each can have.
        quint64 ka, kb;
        // ka and kb are set by these calls and looked at below only when both returned true. Equal
        // keys of texts that differ are no failure here; only equal texts with different keys are.
        const bool fastA = turkishKey(ua.constData(), int(ua.size()), ka);
        const bool fastB = turkishKey(ub.constData(), int(ub.size()), kb);
        if (icu == 0 && fastA && fastB && ka != kb)
            QFAIL(qPrintable(QStringLiteral("'%1' and '%2' are equal but their keys differ").arg(a, b)));
        // Unlike turkishKey, the sort key hash has no way to decline, so it is compared for each
        // equal pair.
        if (icu == 0 && turkishSortKeyHash(ua.constData(), int(ua.size())) != turkishSortKeyHash(ub.constData(), int(ub.size())))
            QFAIL(qPrintable(QStringLiteral("'%1' and '%2' are equal but their sort keys differ").arg(a, b)));
    }
}

// Two exact prefix keys that differ order their texts as ICU does: over texts longer than the
// eight letters a key holds, with control characters (which ICU ignores), a tilde and DEL.
void TestCollation::prefixKeyAgreesWithIcu()
{
    QRandomGenerator rng(4321);
    QStringList alphabet = QString::fromUtf8("a b c ç d g ğ h ı i o ö s ş u ü z A C Ç I İ O Ö S Ş U Ü - ' 1 9 . ~ é "
                                             "\u0327 \u0307 \u00AD \u2019")
                               .split(' ');
    alphabet << QStringLiteral(" ") << QStringLiteral("\t") << QStringLiteral("\x01") << QStringLiteral("\x7f");
    int decided = 0;
    for (int n = 0; n < 40000; ++n) {
        // Eleven pieces at most, and up to twice that with a shared beginning, so many texts run
        // past the eighth letter.
        const auto [a, b] = randomPair(rng, alphabet, 11);
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        bool exactA, exactB;
        const quint64 ka = turkishPrefixKey(ua.constData(), int(ua.size()), exactA);
        const quint64 kb = turkishPrefixKey(ub.constData(), int(ub.size()), exactB);
        // An inexact key decides nothing, and equal keys leave open what follows the eighth
        // letter; such pairs are passed over.
        if (!exactA || !exactB || ka == kb)
            continue;
        ++decided;
        const int icu = sign(turkishCompareIcu(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())));
        // The keys differ here, so the smaller one must belong to the earlier text. An answer of 0
        // from ICU fails as well: equal texts may not have different exact keys.
        if (icu != (ka < kb ? -1 : 1))
            QFAIL(qPrintable(QStringLiteral("'%1' vs '%2': keys say %3, ICU %4").arg(a, b).arg(ka < kb ? -1 : 1).arg(icu)));
    }
    // Without this count the loop would pass even if no key were ever exact.
    QVERIFY2(decided > 5000, "too few pairs decided by their keys to tell anything");
    // A combining cedilla just past the eighth letter makes that letter ç.
    const QByteArray a = QString::fromUtf8("aaaaaaac\u0327z").toUtf8(), b = QString::fromUtf8("aaaaaaaça").toUtf8();
    bool exactA, exactB;
    const quint64 ka = turkishPrefixKey(a.constData(), int(a.size()), exactA);
    const quint64 kb = turkishPrefixKey(b.constData(), int(b.size()), exactB);
    // Both texts have ç in eighth place, and then z comes after a, so the first is the later one.
    // A key that read the eighth letter as a plain c and called itself exact would put it first.
    QVERIFY(!(exactA && exactB && ka < kb));
    QCOMPARE(sign(turkishCompareIcu(a.constData(), int(a.size()), b.constData(), int(b.size()))), 1);
}

void TestCollation::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("I to ı") << "ISTANBUL" << "ıstanbul";
    // The result is a plain i; the default Unicode lower case of İ would leave a combining dot
    // behind it.
    QTest::newRow("İ to i") << "İSTANBUL" << "istanbul";
    QTest::newRow("Ç to ç") << "ÇAY" << "çay";
    QTest::newRow("plain") << "Word" << "word";
}

void TestCollation::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(turkishFold(text), folded);
}

void TestCollation::foldedPrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("matches");
    QTest::newRow("ascii") << "Hello" << "he" << true;
    QTest::newRow("ascii upper key") << "hello" << "HEL" << true;
    QTest::newRow("no match") << "hello" << "hx" << false;
    QTest::newRow("longer key") << "he" << "hello" << false;
    QTest::newRow("empty key") << "abc" << "" << true;
    QTest::newRow("I matches ı") << "ılık" << "I" << true;
    QTest::newRow("I not i") << "ice" << "I" << false;
    QTest::newRow("İ matches i") << "izmir" << "İz" << true;
    QTest::newRow("stored I vs typed ı") << "Ilık" << "ıl" << true;
    QTest::newRow("ç") << "Çay" << "ça" << true;
    QTest::newRow("c is not ç") << "çay" << "c" << false;
}

void TestCollation::foldedPrefix()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(bool, matches);
    // The key is folded once, before the match, while the text goes in as stored: "HEL" becomes
    // "hel" and then matches "hello". The folded key is handed over in both encodings.
    const QString folded = turkishFold(prefix);
    const QByteArray t = text.toUtf8();
    QCOMPARE(foldedStartsWith(t.constData(), int(t.size()), folded, folded.toUtf8()), matches);
}

QTEST_GUILESS_MAIN(TestCollation)
#include "tst_collation.moc"
