// SPDX-License-Identifier: GPL-3.0-or-later
#include "Review.h"
#include "platform/Translate.h"

#include "platform/IniFile.h"
#include "settings/Settings.h"
#include "store/Dictionary.h"
#include "store/ResultsStore.h"

#include <algorithm>

Review::Review(store::Dictionary &dictionary, store::ResultsStore &results) : m_dictionary(dictionary), m_results(results) {}

memory::Parameters Review::parameters()
{
    memory::Parameters p;
    const int percent = IniFile(settings::filePath()).readInteger(settings::kSchedule, settings::kRetention, settings::kDefaultRetention);
    p.desiredRetention = std::clamp(percent, 70, 97) / 100.0;
    return p;
}

int Review::newWordsPerDay()
{
    return std::max(0, IniFile(settings::filePath()).readInteger(settings::kSchedule, settings::kNewWordsPerDay,
                                                                  settings::kDefaultNewWordsPerDay));
}

int Review::newToday() const
{
    const QString value = IniFile(settings::filePath())
                              .readString(settings::kSchedule, settings::newWordsKey(m_dictionary.fileName()), QString());
    return value.section(QLatin1Char(' '), 0, 0) == m_today.toString(Qt::ISODate) ? value.section(QLatin1Char(' '), 1, 1).toInt() : 0;
}

void Review::countNewWord()
{
    IniFile(settings::filePath())
        .writeString(settings::kSchedule, settings::newWordsKey(m_dictionary.fileName()),
                     QStringLiteral("%1 %2").arg(m_today.toString(Qt::ISODate)).arg(newToday() + 1));
}

bool Review::begin(const QDate &today, QString &why)
{
    finish();
    m_active = false;
    m_today = today;
    m_parameters = parameters();
    try {
        m_results.memory().load();
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
        return false;
    }
    m_active = true;
    return true;
}

DueDraw Review::draw(int n, const std::function<int(int)> &random)
{
    return drawDue(m_results.memory(), m_dictionary.words(), n, std::max(0, newWordsPerDay() - newToday()), m_today, random);
}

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

std::vector<store::TableEdits> Review::takeAnswers()
{
    return std::exchange(m_answers, {});
}

void Review::finish()
{
    if (!m_answers.empty())
        m_dictionary.pushStep(Lexmira::tr("record a review's answers"), takeAnswers());
    m_active = false;
}
