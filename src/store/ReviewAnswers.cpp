// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReviewAnswers.h"

#include "db/DatabaseError.h"
#include "db/Statement.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>

namespace store {

std::vector<memory::Answer> answersOf(const std::vector<WordMemory::LogRow> &rows)
{
    std::vector<memory::Answer> answers;
    std::int64_t order = 0;
    for (const WordMemory::LogRow &row : rows)
        if (row.day.isValid() && !row.word.isEmpty())
            answers.push_back({std::int64_t(WordMemory::key(row.word) & 0x7fffffffffffffffULL), row.day.toJulianDay(), ++order,
                               int(row.grade)});
    return answers;
}

bool readReviewAnswers(const QString &path, std::vector<memory::Answer> &answers, QString &why)
{
    if (!QFileInfo(path).isFile()) {
        why = QStringLiteral("%1 is no regular file").arg(path);
        return false;
    }
    try {
        db::FileHandle file(path, db::FileHandle::Mode::ReadOnly);
        // rowid settles the order of answers with the same Time.
        db::Statement select(file.get(), QStringLiteral("SELECT Word, Day, Time, Grade FROM ReviewLog ORDER BY Time, rowid"));
        std::vector<WordMemory::LogRow> rows;
        while (select.step()) {
            int wordLength = 0, dayLength = 0;
            const char *word = select.columnText(0, wordLength);
            const char *dayText = select.columnText(1, dayLength);
            WordMemory::LogRow row;
            row.word = word ? QString::fromUtf8(word, wordLength) : QString();
            // Only the date part is read: "2024-03-05T10:20" gives 2024-03-05. A text that is no
            // date gives an invalid day, and answersOf passes over that row.
            row.day = dayText ? QDate::fromString(QString::fromUtf8(dayText, qMin(dayLength, 10)), Qt::ISODate) : QDate();
            // Clamped before the cast, so a stored 7 becomes grade 5 and -1 becomes 0.
            row.grade = memory::Grade(std::clamp<qint64>(select.columnInt64(3), 0, 5));
            rows.push_back(std::move(row));
        }
        // Set only once every row is read: after an error the caller's list is as it was.
        answers = answersOf(rows);
    } catch (const db::DatabaseError &e) {
        why = QStringLiteral("%1 has no review log that can be read (%2)").arg(path, e.message());
        return false;
    }
    return true;
}

} // namespace store
