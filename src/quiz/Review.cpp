// SPDX-License-Identifier: GPL-3.0-or-later
#include "Review.h"
#include "platform/Translate.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "store/Dictionary.h"
#include "store/ResultsStore.h"
#include "store/ReviewAnswers.h"

#include <algorithm>

// Both stores are held by reference, so they must outlive the review.
Review::Review(store::Dictionary &dictionary, store::ResultsStore &results) : m_dictionary(dictionary), m_results(results) {}

// Starts from the model's defaults and replaces what the settings give: the retention in any case,
// the 21 weights only as a whole set and only for a named dictionary.
memory::Parameters Review::parameters(const QString &dictionary)
{
    memory::Parameters p;
    const IniFile ini(settings::filePath());
    const int percent = ini.readInteger(settings::kSchedule, settings::kRetention, settings::kDefaultRetention);
    // A setting of 90 becomes 0.90; 99 is held at 0.97 and 50 at 0.70.
    p.desiredRetention = std::clamp(percent, 70, 97) / 100.0;
    if (dictionary.isEmpty())
        return p;
    // Fitted parameters as kept; any that are no number or out of range leave the defaults.
    const QStringList w = ini.readString(settings::kSchedule, settings::parametersKey(dictionary), QString()).split(QLatin1Char(','));
    if (w.size() != 21)
        return p;
    std::array<double, 21> fitted{};
    for (size_t k = 0; k < 21; ++k) {
        bool ok = false;
        fitted[k] = w[qsizetype(k)].trimmed().toDouble(&ok);
        // Written as a negated range so that NaN, which compares false with both bounds, is
        // refused too. One bad value gives up the whole set; p.w is untouched until all 21 have
        // passed.
        if (!ok || !(fitted[k] >= memory::kBounds[k][0] && fitted[k] <= memory::kBounds[k][1]))
            return p;
    }
    p.w = fitted;
    return p;
}

// The fit starts from the weights parameters() gives now, so "better" means better than what the
// schedule uses today. Without a better fit nothing is written and kept stays false.
Review::ScheduleFit Review::fitSchedule(store::Dictionary &dictionary, store::WordMemory &memory)
{
    ScheduleFit result;
    std::vector<memory::Answer> answers = store::answersOf(memory.log());
    // Counted here because the answers are moved into the fit below.
    result.answers = qsizetype(answers.size());
    const memory::Parameters current = parameters(dictionary.fileName());
    result.fit = memory::fit(memory::histories(std::move(answers)), current.w);
    if (result.fit.extent != memory::Fit::Extent::None && result.fit.better()) {
        QStringList w;
        for (double x : result.fit.w)
            w << QString::number(x, 'g', 8);
        IniFile(settings::filePath()).writeString(settings::kSchedule, settings::parametersKey(dictionary.fileName()),
                                                  w.join(QLatin1Char(',')));
        result.kept = true;
    }
    return result;
}

// A negative setting counts as 0, which means no new words.
int Review::newWordsPerDay()
{
    return std::max(0, IniFile(settings::filePath()).readInteger(settings::kSchedule, settings::kNewWordsPerDay,
                                                                  settings::kDefaultNewWordsPerDay));
}

int Review::newToday() const
{
    const QString value = IniFile(settings::filePath())
                              .readString(settings::kSchedule, settings::newWordsKey(m_dictionary.fileName()), QString());
    // The value is a date and a count, as in "2024-05-03 7". A count kept under another date reads
    // as 0, so a new day starts afresh without any reset.
    return value.section(QLatin1Char(' '), 0, 0) == m_today.toString(Qt::ISODate) ? value.section(QLatin1Char(' '), 1, 1).toInt() : 0;
}

// On the first new word of a day newToday() gives 0, so the old entry is overwritten with today's
// date and 1.
void Review::countNewWord()
{
    IniFile(settings::filePath())
        .writeString(settings::kSchedule, settings::newWordsKey(m_dictionary.fileName()),
                     QStringLiteral("%1 %2").arg(m_today.toString(Qt::ISODate)).arg(newToday() + 1));
}

bool Review::begin(const QDate &today, QString &why)
{
    // Answers still held from an earlier test become their own step before the date and parameters
    // change.
    finish();
    m_active = false;
    m_today = today;
    m_parameters = parameters(m_dictionary.fileName());
    try {
        m_results.memory().load();
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
        return false;
    }
    m_active = true;
    return true;
}

// The draw may bring only what is left of the daily limit: with 10 allowed and 4 brought today, 6.
// If the limit was lowered to 3 meanwhile, the difference of -1 is held at 0.
DueDraw Review::draw(int n, const std::function<int(int)> &random)
{
    return drawDue(m_results.memory(), m_dictionary.words(), n, std::max(0, newWordsPerDay() - newToday()), m_today, random);
}

// A true result from the word's memory adds one to today's new words. The changes gather in
// m_answers until takeAnswers() or finish() hands them on.
void Review::record(const QString &word, const store::WordMemory::Answer &answer)
{
    if (m_results.memory().record(word, answer, m_today, m_parameters, m_answers)) {
        try {
            countNewWord();
        } catch (const std::exception &) {
            // A settings file that cannot be written only loses the count of new words.
        }
    }
}

QString Review::describe(const ScheduleFit &f)
{
    if (f.fit.extent == memory::Fit::Extent::None)
        return Lexmira::tr("This dictionary's log holds %1 answers, of %2 words answered again on a later day; the fit needs "
                           "%3 such words. The schedule stays as it is.")
            .arg(f.answers)
            .arg(f.fit.words)
            .arg(memory::kFitFromWords);
    auto figure = [](double x) { return QString::number(x, 'f', 4); };
    const QString head = f.fit.extent == memory::Fit::Extent::All
                             ? Lexmira::tr("Fitted to %1 answers of %2 words.").arg(f.answers).arg(f.fit.words)
                             : Lexmira::tr("Fitted to %1 answers of %2 words: only the first stabilities, as fewer than %3 "
                                           "words were answered again.")
                                   .arg(f.answers)
                                   .arg(f.fit.words)
                                   .arg(memory::kFitAllFromWords);
    return head + QLatin1Char('\n')
           + Lexmira::tr("Log loss: %1 now, %2 fitted.").arg(figure(f.fit.current.logLoss), figure(f.fit.fitted.logLoss))
           + QLatin1Char('\n')
           + Lexmira::tr("RMSE (bins): %1 now, %2 fitted.").arg(figure(f.fit.current.rmseBins), figure(f.fit.fitted.rmseBins))
           + QLatin1Char('\n')
           + (f.kept ? Lexmira::tr("The fitted parameters are kept for this dictionary.")
                     : Lexmira::tr("The fitted parameters predict the answers no better; the schedule stays as it is."));
}

// Leaves the list empty, so a finish() after the result was stored adds no second step.
std::vector<store::TableEdits> Review::takeAnswers()
{
    return std::exchange(m_answers, {});
}

// May be called again at no cost: with no answers held it only clears the active flag.
void Review::finish()
{
    if (!m_answers.empty())
        m_dictionary.pushStep(Lexmira::tr("record a review's answers"), takeAnswers());
    m_active = false;
}
