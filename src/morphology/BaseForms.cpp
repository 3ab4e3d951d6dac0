// SPDX-License-Identifier: GPL-3.0-or-later
#include "morphology/BaseForms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <hunspell/hunspell.hxx>

#include <algorithm>

namespace morphology {

namespace {

constexpr qint64 kMaxListFile = 16 << 20;
constexpr qint64 kMaxSpellerFile = 64 << 20;

QString lowerTurkish(const QString &word)
{
    QString s = word;
    s.replace(QChar(0x130), QLatin1Char('i')).replace(QLatin1Char('I'), QChar(0x131));
    return s.toLower();
}

bool usableFile(const QString &path, qint64 limit)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() <= limit;
}

// WordNet's detachment rules: an ending and what replaces it.
struct Ending {
    const char *ending, *replacement;
};
// The likelier first: each is looked up in turn until one is found.
const Ending kEndings[] = {
    {"ies", "y"}, {"ied", "y"},   {"ier", "y"},   {"iest", "y"}, {"s", ""},   {"es", ""},  {"es", "e"},
    {"ses", "s"}, {"xes", "x"},   {"zes", "z"},   {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ing", ""},
    {"ing", "e"}, {"ed", ""},     {"ed", "e"},    {"er", ""},    {"er", "e"}, {"est", ""}, {"est", "e"},
};

// Inflections (-s, -ed, -ing, -er, -est and their spellings) are WordNet's endings below; the
// English speller is asked only for what those do not cover: its other suffixes and prefixes
// (happiness, unhappy). Asked for every word, it took a third of a second for the bench's 4 MB text.
bool mayHaveEnglishAffix(const QString &lower)
{
    static const char *const suffixes[] = {"'s", "ly", "ness", "ment", "able", "ion", "ions", "ive", "th", "en", "ens"};
    static const char *const prefixes[] = {"re", "in", "un", "de", "dis", "con", "pro"};
    for (const char *e : suffixes)
        if (lower.endsWith(QLatin1String(e)))
            return true;
    for (const char *p : prefixes)
        if (lower.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// Turkish is written without q, w and x: a word holding one is not taken apart as Turkish.
bool mayBeTurkish(const QString &lower)
{
    return !lower.contains(QLatin1Char('q')) && !lower.contains(QLatin1Char('w')) && !lower.contains(QLatin1Char('x'));
}

} // namespace

BaseForms::BaseForms() : BaseForms(Files{}) {}

BaseForms::BaseForms(Files files) : m_files(std::move(files)) {}

BaseForms::~BaseForms() = default;

void BaseForms::load()
{
    const QDir hunspell(m_files.hunspellFolder);
    for (const auto &[name, speller] : {std::pair{QStringLiteral("en_US"), &m_english}, std::pair{QStringLiteral("tr_TR"), &m_turkish}}) {
        const QString aff = hunspell.filePath(name + QStringLiteral(".aff")), dic = hunspell.filePath(name + QStringLiteral(".dic"));
        if (usableFile(aff, kMaxSpellerFile) && usableFile(dic, kMaxSpellerFile))
            speller->reset(new Hunspell(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData()));
    }
    const QDir wordnet(m_files.wordnetFolder);
    for (const char *list : {"noun.exc", "verb.exc", "adj.exc", "adv.exc"}) {
        const QString path = wordnet.filePath(QLatin1String(list));
        QFile file(path);
        if (!usableFile(path, kMaxListFile) || !file.open(QIODevice::ReadOnly))
            continue;
        // "form base [base ...]", words joined by underscores.
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine(4096).trimmed().split(' ');
            if (fields.size() < 2)
                continue;
            QStringList &bases = m_irregular[QString::fromUtf8(fields[0]).replace(QLatin1Char('_'), QLatin1Char(' '))];
            for (qsizetype i = 1; i < fields.size(); ++i) {
                const QString base = QString::fromUtf8(fields[i]).replace(QLatin1Char('_'), QLatin1Char(' '));
                if (!bases.contains(base))
                    bases << base;
            }
        }
    }
}

QStringList BaseForms::stems(Hunspell *speller, const QString &word) const
{
    QStringList out;
    if (!speller)
        return out;
    for (const std::string &s : speller->stem(word.toStdString()))
        out << QString::fromStdString(s);
    return out;
}

QString BaseForms::turkishInfinitive(const QString &root)
{
    static const QString front = QStringLiteral("eiöü"), back = QStringLiteral("aıou");
    for (qsizetype i = root.size() - 1; i >= 0; --i) {
        const QChar c = root[i].toLower();
        if (front.contains(c))
            return root + QStringLiteral("mek");
        if (back.contains(c))
            return root + QStringLiteral("mak");
    }
    return {};
}

QStringList BaseForms::of(const QString &typed)
{
    QStringList forms = english(typed);
    for (const QString &form : turkish(typed))
        if (!forms.contains(form))
            forms << form;
    return forms;
}

QStringList BaseForms::english(const QString &typed, Care care)
{
    const QString word = typed.simplified();
    if (word.isEmpty() || word.size() > kMaxWord)
        return {};
    std::call_once(m_loaded, [this] { load(); });
    QStringList forms;
    auto add = [&](const QString &form) {
        if (!form.isEmpty() && form.compare(word, Qt::CaseInsensitive) != 0 && !forms.contains(form))
            forms << form;
    };
    const QString lower = word.toLower();
    for (const QString &base : m_irregular.value(lower))
        add(base);
    const qsizetype irregular = forms.size();
    if (care == Care::Thorough || mayHaveEnglishAffix(lower)) {
        // The speller's stems, the least taken off first: modifications is modification before modify.
        QStringList found = stems(m_english.get(), word);
        std::stable_sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &stem : found)
            add(stem);
    }
    // Doubled consonants before an ending: running → run, stopped → stop.
    for (const char *ending : {"ing", "ed", "er", "est"}) {
        const QLatin1String e(ending);
        const qsizetype stemEnd = lower.size() - e.size();
        if (stemEnd >= 3 && lower.endsWith(e) && lower[stemEnd - 1] == lower[stemEnd - 2])
            add(lower.left(stemEnd - 1));
    }
    // A word the speller knows as it is and that only looks like a comparative is no
    // comparative: user is not us-er, number not numb-er.
    const bool comparative = lower.endsWith(QLatin1String("er")) || lower.endsWith(QLatin1String("est"));
    const bool lemma = comparative && stems(m_english.get(), lower).contains(lower);
    for (const Ending &e : kEndings) {
        const QLatin1String ending(e.ending);
        if (lemma && (ending == QLatin1String("er") || ending == QLatin1String("est")))
            continue;
        if (lower.size() > ending.size() + 1 && lower.endsWith(ending))
            add(lower.left(lower.size() - ending.size()) + QLatin1String(e.replacement));
    }
    // After the irregular ones, the forms that keep the word's beginning first: infringed is
    // infringe before the speller's fringe.
    std::stable_partition(forms.begin() + irregular, forms.end(), [&lower](const QString &form) {
        return form.size() > 1 && lower.startsWith(form.left(form.size() - 1).toLower());
    });
    return forms;
}

QStringList BaseForms::turkish(const QString &typed)
{
    const QString word = typed.simplified();
    if (word.isEmpty() || word.size() > kMaxWord)
        return {};
    const QString lower = lowerTurkish(word);
    if (!mayBeTurkish(lower))
        return {};
    std::call_once(m_loaded, [this] { load(); });
    QStringList forms;
    auto add = [&](const QString &form) {
        if (!form.isEmpty() && form != lower && !forms.contains(form))
            forms << form;
    };
    QStringList spellerStems = stems(m_turkish.get(), lower);
    // A word the speller knows as it is (ayı, a bear) is taken apart only as the speller does, and
    // never into two letters (ay-ı, its moon): the rules' guesses are too likely another word.
    const bool known = spellerStems.contains(lower);
    if (known)
        spellerStems.removeIf([](const QString &stem) { return stem.size() < 3; });
    for (const QString &stem : spellerStems)
        add(stem);
    // A verb root is looked up as dictionaries list verbs: gel → gelmek.
    for (const QString &stem : spellerStems)
        if (!stem.endsWith(QLatin1String("mek")) && !stem.endsWith(QLatin1String("mak")))
            add(turkishInfinitive(stem));
    // What the speller's data does not stem: the endings taken off by rule.
    if (!known)
        for (const QString &form : turkishStems(lower))
            add(form);
    return forms;
}

namespace {

// Turkish endings in every form vowel harmony and the consonant before them give them, the
// longer first. Verbal: tense, mood, ability, negation, person; nominal: plural, case, possession.
const QStringList &turkishEndings()
{
    static const QStringList list = [] {
        QStringList e;
        auto harmony4 = [&e](const QString &pattern) { // I: ı i u ü
            for (const QChar v : {u'ı', u'i', u'u', u'ü'})
                e << QString(pattern).replace(QLatin1Char('I'), v);
        };
        auto harmony2 = [&e](const QString &pattern) { // A: a e
            for (const QChar v : {u'a', u'e'})
                e << QString(pattern).replace(QLatin1Char('A'), v);
        };
        for (const char *p : {"Iyor", "yor", "DI", "mIş", "sIn", "sInIz", "Im", "Iz", "In", "InIz", "ImIz", "sI", "yI", "nIn", "In", "I", "yIn",
                              "lIk", "sIz", "lI", "Ir"})
            for (const QString &d : {QStringLiteral("d"), QStringLiteral("t")})
                harmony4(QString::fromUtf8(p).replace(QLatin1Char('D'), d));
        for (const char *p : {"AcAk", "AcAğ", "yAcAk", "yAcAğ", "lAr", "DA", "DAn", "yA", "A", "lA", "ylA", "mA", "mAk", "mAlI", "sA",
                              "Abil", "yAbil", "Ar", "nA", "nDA", "nDAn", "ken"})
            for (const QString &d : {QStringLiteral("d"), QStringLiteral("t")})
                harmony2(QString::fromUtf8(p).replace(QLatin1Char('D'), d));
        for (const char *p : {"m", "n", "k", "z"})
            e << QLatin1String(p);
        // Only the ones that differ, the longest first: a longer ending is the likelier reading.
        e.removeDuplicates();
        std::stable_sort(e.begin(), e.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        return e;
    }();
    return list;
}

bool hasVowel(const QString &s)
{
    static const QString vowels = QStringLiteral("aeıioöuü");
    return std::any_of(s.begin(), s.end(), [](QChar c) { return vowels.contains(c); });
}

} // namespace

QStringList BaseForms::turkishStems(const QString &lower)
{
    // Endings come off one at a time, up to four deep; each stem met is a candidate, its
    // consonant softened before a vowel hardened back (gid → git, kitab → kitap), a verb's
    // citation form beside it (gid → gitmek). A bounded breadth-first walk.
    constexpr int kDepth = 4;
    constexpr int kMaxStems = 64;
    QStringList stems;
    QStringList layer{lower};
    for (int depth = 0; depth < kDepth && stems.size() < kMaxStems; ++depth) {
        QStringList next;
        for (const QString &form : layer)
            for (const QString &ending : turkishEndings()) {
                if (form.size() - ending.size() < 2 || !form.endsWith(ending))
                    continue;
                const QString stem = form.left(form.size() - ending.size());
                if (!hasVowel(stem) || stems.contains(stem) || stems.size() >= kMaxStems)
                    continue;
                // One vowel off a three-letter word leaves another word as often as its stem:
                // ayı is no ay-ı. Two letters are a stem only after a longer ending (ev-ler-de).
                if (stem.size() < 3 && ending.size() < 2)
                    continue;
                stems << stem;
                next << stem;
            }
        layer = next;
    }
    // The longer stems first: fewer endings taken off is the likelier reading.
    std::stable_sort(stems.begin(), stems.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QStringList out;
    constexpr int kMaxForms = 48; // each is a lookup
    auto add = [&out, &lower](const QString &form) {
        if (!form.isEmpty() && form != lower && !out.contains(form) && out.size() < kMaxForms)
            out << form;
    };
    static const struct {
        QChar soft, hard;
    } alternation[] = {{u'd', u't'}, {u'b', u'p'}, {u'c', u'ç'}, {u'ğ', u'k'}, {u'g', u'k'}};
    for (const QString &stem : stems) {
        QStringList roots{stem};
        for (const auto &a : alternation)
            if (stem.endsWith(a.soft))
                roots << stem.left(stem.size() - 1) + a.hard;
        // A root whose last vowel fell before -iyor: bekl(iyor) → bekle, anl(ıyor) → anla.
        roots << stem + QLatin1Char('e') << stem + QLatin1Char('a');
        for (const QString &root : roots) {
            if (!root.endsWith(QLatin1String("mek")) && !root.endsWith(QLatin1String("mak")))
                add(turkishInfinitive(root));
        }
        for (const QString &root : roots.mid(0, roots.size() - 2))
            add(root);
    }
    return out;
}

} // namespace morphology
