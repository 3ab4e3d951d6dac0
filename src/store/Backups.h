// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

struct sqlite3;

namespace store {

// Copies of the dictionaries in Database/Backups, named Name-YYYYMMDD-HHMMSS.mdb: made before
// the first change of a session, then at most every 30 minutes while changes are made, and
// always before an import; thinned to the last 12 daily, 10 weekly and 9 monthly copies.
class Backups {
public:
    using Clock = std::function<QDateTime()>;
    Backups();
    ~Backups(); // waits for a copy being made
    Backups(const Backups &) = delete;
    Backups &operator=(const Backups &) = delete;
    // Tests set the time the copies are named and spaced by.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Tests hold a copy being made with this: it runs on the copy's thread before each step the
    // thread takes, step 0 before anything is copied (the read of the file has begun by then).
    void setCopyHook(std::function<void(int step)> hook) { m_copyHook = std::move(hook); }
    QDateTime now() const { return m_clock(); }

    static constexpr int kMinutesBetween = 30;

    // Before a change to the file: a copy when it is due (or always). It is made in the
    // background from the file as it is now (a read of its own holds that state), so the change
    // goes on at once and the user never waits for the copy of a large dictionary. False, with
    // the reason, when the copy cannot be begun, or when the one before failed.
    bool beforeChange(const QString &dictionaryPath, bool always, QString &error);
    int checks() const { return m_checks; } // how often beforeChange was asked: every change asks once
    // Waits for a copy being made, taking its steps left; false with its reason when it failed.
    bool finish(QString *error = nullptr);
    // A copy now, through this connection, whatever is due; throws db::DatabaseError. Its path.
    // Thinning afterwards leaves the spared copy (one being restored) where it is.
    QString backUp(sqlite3 *db, const QString &dictionaryPath, const QString &spared = QString());

    // A copy of a file no connection can open, byte for byte, named as the copies are; thinned
    // afterwards as backUp does. False with the reason when it cannot be made.
    bool keepFile(const QString &dictionaryPath, const QString &spared, QString &target, QString &error);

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
    // Removes the copies the rule does not keep, never the one just made (target), the spared
    // one, or any copy dated after the one just made (a clock set back would take those for old).
    static void thin(const QString &dictionaryPath, const QString &target, const QString &spared = QString());
    // The name of the next copy, its temporary name, and the folder made and cleared.
    void prepare(const QString &dictionaryPath, QString &target, QString &temporary);
    struct Job;
    std::unique_ptr<Job> m_job; // the copy being made in the background
    Clock m_clock;
    std::function<void(int step)> m_copyHook;
    QMap<QString, QDateTime> m_lastCopy; // this session's, by dictionary
    int m_checks = 0;
};

} // namespace store
