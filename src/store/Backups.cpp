// SPDX-License-Identifier: GPL-3.0-or-later
#include "Backups.h"
#include "platform/Translate.h"

#include "db/DatabaseError.h"
#include "db/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <future>
#include <sqlite3.h>
#include <atomic>
#include <thread>

namespace store {

namespace {

const QLatin1String kPartSuffix(".part");

QString baseName(const QString &dictionaryPath) { return QFileInfo(dictionaryPath).completeBaseName(); }

QRegularExpression copyPattern(const QString &base)
{
    return QRegularExpression(QStringLiteral("^%1-(\\d{8}-\\d{6})\\.mdb$").arg(QRegularExpression::escape(base)));
}

bool processRuns(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid)
    return true;
#endif
}

// A copy that was being written when its writer died is half a file: it goes.
void removeLeftovers(const QDir &folder)
{
    for (const QFileInfo &part : folder.entryInfoList({QStringLiteral("*") + kPartSuffix}, QDir::Files | QDir::Hidden)) {
        const QString name = part.fileName().chopped(kPartSuffix.size());
        bool ok = false;
        const qint64 pid = name.section(QLatin1Char('.'), -1).toLongLong(&ok);
        if (!ok || !processRuns(pid))
            QFile::remove(part.absoluteFilePath());
    }
}

int wordCount(const QString &path)
{
    sqlite3 *db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Words", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return count;
}

// Copies the source connection's database into a new file under the temporary name, then
// renames it; an empty string, or why it failed (nothing is left behind then).
QString copyDatabase(sqlite3 *source, const QString &target, const QString &temporary)
{
    QFile::remove(temporary);
    sqlite3 *copy = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(temporary).constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        const QString why = copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : Lexmira::tr("out of memory");
        sqlite3_close(copy);
        QFile::remove(temporary);
        return why;
    }
    // Through the source connection: words still in its write-ahead log are in the copy.
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy);
    if (backup)
        rc = sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(copy);
    // A plain file, as a dictionary file is, not one in write-ahead-log mode.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    const QString why = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(copy));
    sqlite3_close(copy);
    if (rc != SQLITE_OK) {
        QFile::remove(temporary);
        return why;
    }
    QFile::remove(target); // a copy made in the same second
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return Lexmira::tr("it cannot be renamed");
    }
    return QString();
}

QString cannotBeMade(const QString &target, const QString &why)
{
    return Lexmira::tr("The backup copy %1 cannot be made: %2").arg(QDir::toNativeSeparators(target), why);
}

} // namespace

// A copy made by a thread of its own, from a read of the file it holds until the copy is done.
struct Backups::Job {
    std::thread thread;
    QString error; // read once the thread is joined
    std::atomic<bool> done{false};
};

Backups::Backups() : m_clock([] { return QDateTime::currentDateTime(); }) {}

Backups::~Backups()
{
    finish();
}

bool Backups::finish(QString *error)
{
    if (!m_job)
        return true;
    m_job->thread.join();
    const QString failure = m_job->error;
    m_job.reset();
    if (error)
        *error = failure;
    return failure.isEmpty();
}

void Backups::prepare(const QString &dictionaryPath, QString &target, QString &temporary)
{
    const QDir folder(folderFor(dictionaryPath));
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        throw db::DatabaseError(Lexmira::tr("The folder %1 for backups cannot be made.").arg(QDir::toNativeSeparators(folder.path())));
    removeLeftovers(folder);
    target = folder.filePath(QStringLiteral("%1-%2.mdb").arg(baseName(dictionaryPath), now().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    // Written under a name no listing takes for a copy, and renamed once whole.
    temporary = target + QStringLiteral(".%1").arg(QCoreApplication::applicationPid()) + kPartSuffix;
}

QString Backups::folderFor(const QString &dictionaryPath)
{
    return QFileInfo(dictionaryPath).absolutePath() + QStringLiteral("/Backups");
}

bool Backups::beforeChange(const QString &dictionaryPath, bool always, QString &error)
{
    const QString key = QFileInfo(dictionaryPath).absoluteFilePath();
    const auto last = m_lastCopy.constFind(key);
    const bool due = always || last == m_lastCopy.constEnd() || last->secsTo(now()) >= kMinutesBetween * 60;
    // A change that needs no new copy does not wait for the one still being made (of a large
    // dictionary, seconds after the first change): that copy reads the file as it was through
    // a read of its own, which the write-ahead log keeps. Its outcome is told at a later change.
    if (!due && m_job && !m_job->done)
        return true;
    if (!finish(&error))
        return false;
    if (!due)
        return true;
    // Not tried again at every change when it fails: the next try comes when the next copy is due.
    m_lastCopy.insert(key, now());
    QString target, temporary;
    try {
        prepare(dictionaryPath, target, temporary);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
    auto job = std::make_unique<Job>();
    std::promise<QString> snapshot;
    std::future<QString> taken = snapshot.get_future();
    Job *state = job.get();
    const QByteArray file = QFile::encodeName(dictionaryPath);
    job->thread = std::thread([state, file, target, temporary, dictionaryPath, snapshot = std::move(snapshot),
                               hook = m_copyHook]() mutable {
        sqlite3 *source = nullptr;
        QString why;
        if (sqlite3_open_v2(file.constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            why = source ? QString::fromUtf8(sqlite3_errmsg(source)) : Lexmira::tr("out of memory");
        } else {
            sqlite3_busy_timeout(source, 5000);
            // A read begun now holds the file as it is before the change, for the whole copy.
            if (sqlite3_exec(source, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
                why = QString::fromUtf8(sqlite3_errmsg(source));
        }
        snapshot.set_value(why);
        if (why.isEmpty()) {
            if (hook)
                hook();
            why = copyDatabase(source, target, temporary);
            sqlite3_exec(source, "COMMIT", nullptr, nullptr, nullptr);
            if (why.isEmpty())
                thin(dictionaryPath);
            else
                state->error = cannotBeMade(target, why);
        }
        sqlite3_close(source);
        state->done = true;
    });
    m_job = std::move(job);
    const QString why = taken.get();
    if (!why.isEmpty()) {
        finish();
        error = cannotBeMade(target, why);
        return false;
    }
    return true;
}

QString Backups::backUp(sqlite3 *db, const QString &dictionaryPath)
{
    finish();
    QString target, temporary;
    prepare(dictionaryPath, target, temporary);
    const QString why = copyDatabase(db, target, temporary);
    if (!why.isEmpty())
        throw db::DatabaseError(cannotBeMade(target, why));
    m_lastCopy.insert(QFileInfo(dictionaryPath).absoluteFilePath(), now());
    thin(dictionaryPath);
    return target;
}

QList<Backups::Copy> Backups::copiesOf(const QString &dictionaryPath, bool counted)
{
    QList<Copy> copies;
    const QDir folder(folderFor(dictionaryPath));
    const QRegularExpression pattern = copyPattern(baseName(dictionaryPath));
    for (const QString &name : folder.entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        const QDateTime made = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
        if (!made.isValid())
            continue;
        copies.append(Copy{folder.filePath(name), made, counted ? wordCount(folder.filePath(name)) : -1});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) { return a.made > b.made; });
    return copies;
}

QList<QDateTime> Backups::kept(QList<QDateTime> made)
{
    std::sort(made.begin(), made.end(), std::greater<>());
    QSet<QDateTime> keep;
    if (!made.isEmpty())
        keep.insert(made.first());
    // The newest copy of each period, for the last so many periods that have a copy.
    auto byPeriod = [&](int periods, const std::function<qint64(const QDate &)> &period) {
        QSet<qint64> seen;
        for (const QDateTime &m : made) {
            const qint64 p = period(m.date());
            if (seen.contains(p))
                continue;
            if (seen.size() == periods)
                break;
            seen.insert(p);
            keep.insert(m);
        }
    };
    byPeriod(12, [](const QDate &d) { return d.toJulianDay(); });
    byPeriod(10, [](const QDate &d) {
        int year = 0;
        const int week = d.weekNumber(&year);
        return qint64(year) * 100 + week;
    });
    byPeriod(9, [](const QDate &d) { return qint64(d.year()) * 100 + d.month(); });
    QList<QDateTime> out;
    for (const QDateTime &m : made)
        if (keep.contains(m))
            out.append(m);
    return out;
}

void Backups::thin(const QString &dictionaryPath)
{
    const QList<Copy> copies = copiesOf(dictionaryPath, false);
    QList<QDateTime> made;
    for (const Copy &c : copies)
        made.append(c.made);
    const QList<QDateTime> keep = kept(made);
    for (const Copy &c : copies)
        if (!keep.contains(c.made))
            QFile::remove(c.path);
}

} // namespace store
