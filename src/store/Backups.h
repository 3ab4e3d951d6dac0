// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

struct sqlite3;

namespace store {

// Copies of the dictionaries in Database/Backups, named Name-YYYYMMDD-HHMMSS.mdb: made before
// the first change of a session, then at most every 30 minutes while changes are made, and
// always before an import; thinned to the last 12 daily, 10 weekly and 9 monthly copies.
class Backups {
public:
    using Clock = std::function<QDateTime()>;
    Backups();
    // Tests set the time the copies are named and spaced by.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }

    static constexpr int kMinutesBetween = 30;

    // Before a change to the open file: a copy when it is due (or always). False, with the
    // reason, when the copy could not be made; the change may go on all the same.
    bool beforeChange(sqlite3 *db, const QString &dictionaryPath, bool always, QString &error);
    // A copy now, whatever is due; throws db::DatabaseError. Returns its path.
    QString backUp(sqlite3 *db, const QString &dictionaryPath);

    struct Copy {
        QString path;
        QDateTime made;
        int words = -1; // -1: the copy cannot be read
    };
    // A dictionary's copies, newest first (with their word counts when asked).
    static QList<Copy> copiesOf(const QString &dictionaryPath, bool counted = true);
    static QString folderFor(const QString &dictionaryPath);
    // Which copies the rule keeps, given when each was made (any order): the newest always,
    // and the newest of each of the last 12 days, 10 weeks and 9 months that have one.
    static QList<QDateTime> kept(QList<QDateTime> made);

private:
    void thin(const QString &dictionaryPath);
    Clock m_clock;
    QMap<QString, QDateTime> m_lastCopy; // this session's, by dictionary
};

} // namespace store
