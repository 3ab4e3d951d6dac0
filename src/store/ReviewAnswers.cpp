// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReviewAnswers.h"
#include "WordMemory.h"

#include "db/DatabaseError.h"
#include "db/Statement.h"

#include <QDate>
#include <QFileInfo>

namespace store {

bool readReviewAnswers(const QString &path, std::vector<memory::Answer> &answers, QString &why)
{
    if (!QFileInfo(path).isFile()) {
        why = QStringLiteral("%1 is no regular file").arg(path);
        return false;
    }
    try {
        db::FileHandle file(path, db::FileHandle::Mode::ReadOnly);
        db::Statement select(file.get(), QStringLiteral("SELECT Word, Day, Time, Grade FROM ReviewLog ORDER BY Time, rowid"));
        std::int64_t order = 0;
        while (select.step()) {
            int wordLength = 0, dayLength = 0;
            const char *word = select.columnText(0, wordLength);
            const char *dayText = select.columnText(1, dayLength);
            const QDate day = dayText ? QDate::fromString(QString::fromUtf8(dayText, qMin(dayLength, 10)), Qt::ISODate) : QDate();
            if (!word || wordLength == 0 || !day.isValid())
                continue;
            answers.push_back(memory::Answer{std::int64_t(WordMemory::key(word, wordLength) & 0x7fffffffffffffffULL),
                                             day.toJulianDay(), ++order, int(select.columnInt64(3))});
        }
    } catch (const db::DatabaseError &e) {
        why = QStringLiteral("%1 has no review log that can be read (%2)").arg(path, e.message());
        return false;
    }
    return true;
}

} // namespace store
