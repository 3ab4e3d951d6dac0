// SPDX-License-Identifier: GPL-3.0-or-later
#include "Backups.h"
#include "platform/Translate.h"

#include "db/DatabaseError.h"
#include "db/SharedFile.h"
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
#include <atomic>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>
#include <thread>

namespace store {

namespace {

const QLatin1String kPartSuffix(".part");
// Half a megabyte of 4 KiB pages: a waiter takes over from the copy's thread within one step.
constexpr int kPagesPerStep = 128;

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

// A copy that was being written when its writer died is half a file: it goes, and so does
// the journal SQLite kept beside it (a full disk or a kill leaves one).
void removeLeftovers(const QDir &folder)
{
    const QStringList patterns{QStringLiteral("*") + kPartSuffix, QStringLiteral("*") + kPartSuffix + QStringLiteral("-*")};
    for (const QFileInfo &part : folder.entryInfoList(patterns, QDir::Files | QDir::Hidden)) {
        const QString file = part.fileName();
        const QString name = file.left(file.lastIndexOf(kPartSuffix));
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

// A copy of a connection's database into a new file, some pages at a time: written under the
// temporary name and renamed once whole. Nothing is left behind when it fails.
class Copier {
public:
    Copier(sqlite3 *source, QString target, QString temporary)
        : m_source(source), m_target(std::move(target)), m_temporary(std::move(temporary))
    {
    }
    ~Copier()
    {
        if (m_backup)
            sqlite3_backup_finish(m_backup);
        if (m_copy) {
            sqlite3_close(m_copy);
            db::removeDatabaseFile(m_temporary);
        }
    }
    Copier(const Copier &) = delete;
    Copier &operator=(const Copier &) = delete;

    // Copies up to so many pages (-1: all that are left); true once the copy is whole and
    // renamed, or has failed (error() says why).
    bool step(int pages)
    {
        if (m_finished)
            return true;
        if (!m_copy && !open())
            return finishWith(m_error);
        // Through the source connection: words still in its write-ahead log are in the copy.
        const int rc = sqlite3_backup_step(m_backup, pages);
        if (rc == SQLITE_OK)
            return false;
        const bool copied = sqlite3_backup_finish(m_backup) == SQLITE_OK && rc == SQLITE_DONE;
        m_backup = nullptr;
        // A plain file, as a dictionary file is, not one in write-ahead-log mode.
        if (!copied || sqlite3_exec(m_copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return finishWith(QString::fromUtf8(sqlite3_errmsg(m_copy)));
        sqlite3_close(m_copy);
        m_copy = nullptr;
        QFile::remove(m_target); // a copy made in the same second
        if (!QFile::rename(m_temporary, m_target)) {
            db::removeDatabaseFile(m_temporary);
            return finishWith(Lexmira::tr("it cannot be renamed"));
        }
        return finishWith(QString());
    }
    QString error() const { return m_error; }

private:
    bool open()
    {
        db::removeDatabaseFile(m_temporary);
        if (sqlite3_open_v2(QFile::encodeName(m_temporary).constData(), &m_copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr)
            == SQLITE_OK)
            m_backup = sqlite3_backup_init(m_copy, "main", m_source, "main");
        if (m_backup)
            return true;
        m_error = m_copy ? QString::fromUtf8(sqlite3_errmsg(m_copy)) : Lexmira::tr("out of memory");
        return false;
    }
    bool finishWith(const QString &error)
    {
        m_error = error;
        m_finished = true;
        if (m_copy && !error.isEmpty()) {
            sqlite3_close(m_copy);
            m_copy = nullptr;
            db::removeDatabaseFile(m_temporary);
        }
        return true;
    }

    sqlite3 *m_source;
    QString m_target, m_temporary, m_error;
    sqlite3 *m_copy = nullptr;
    sqlite3_backup *m_backup = nullptr;
    bool m_finished = false;
};

struct CloseConnection {
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Source = std::unique_ptr<sqlite3, CloseConnection>;

QString cannotBeMade(const QString &target, const QString &why)
{
    return Lexmira::tr("The backup copy %1 cannot be made: %2").arg(QDir::toNativeSeparators(target), why);
}

} // namespace

// A copy made in the background, from a read of the file begun before the change and held
// until the copy is done. Its thread takes the copy's steps at idle priority, so a copy of a
// large dictionary leaves the processor to the window; whoever waits for the copy takes the
// steps left at its own priority, so a busy machine never makes that wait long.
struct Backups::Job {
    Job(Source source, const QString &dictionaryPath, const QString &target, const QString &temporary)
        : source(std::move(source)), dictionaryPath(dictionaryPath), target(target), copier(this->source.get(), target, temporary)
    {
    }
    // Under the lock: one step, and once the copy is whole the read ends and the copies are thinned.
    void advance(int pages)
    {
        if (done || !copier.step(pages))
            return;
        sqlite3_exec(source.get(), "COMMIT", nullptr, nullptr, nullptr);
        if (copier.error().isEmpty())
            thin(dictionaryPath, target);
        else
            error = cannotBeMade(target, copier.error());
        done = true;
    }

    Source source; // closed after the copier reading through it
    const QString dictionaryPath, target;
    std::thread thread;
    std::mutex stepping; // one taker of the copy's steps at a time
    Copier copier;
    QString error; // read once the copy is done
    std::atomic<bool> done{false}, waited{false};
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
    m_job->waited = true;
    {
        const std::lock_guard<std::mutex> lock(m_job->stepping);
        m_job->advance(-1);
    }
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
    ++m_checks;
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
    // The read that holds the file as it is before the change, for the whole copy.
    sqlite3 *opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(dictionaryPath).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    Source source(opened);
    if (rc != SQLITE_OK || sqlite3_busy_timeout(opened, 5000) != SQLITE_OK
        || sqlite3_exec(opened, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = cannotBeMade(target, opened ? QString::fromUtf8(sqlite3_errmsg(opened)) : Lexmira::tr("out of memory"));
        return false;
    }
    m_job = std::make_unique<Job>(std::move(source), dictionaryPath, target, temporary);
    m_job->thread = std::thread([job = m_job.get(), hook = m_copyHook] {
#ifdef Q_OS_LINUX
        const sched_param idle{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
        for (int step = 0;; ++step) {
            if (hook)
                hook(step);
            const std::lock_guard<std::mutex> lock(job->stepping);
            if (job->done || job->waited)
                return;
            job->advance(kPagesPerStep);
        }
    });
    return true;
}

QString Backups::backUp(sqlite3 *db, const QString &dictionaryPath, const QString &spared)
{
    finish();
    QString target, temporary;
    prepare(dictionaryPath, target, temporary);
    Copier copier(db, target, temporary);
    copier.step(-1);
    if (!copier.error().isEmpty())
        throw db::DatabaseError(cannotBeMade(target, copier.error()));
    m_lastCopy.insert(QFileInfo(dictionaryPath).absoluteFilePath(), now());
    thin(dictionaryPath, target, spared);
    return target;
}

bool Backups::keepFile(const QString &dictionaryPath, const QString &spared, QString &target, QString &error)
{
    finish();
    QString temporary;
    try {
        prepare(dictionaryPath, target, temporary);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
    QFile::remove(temporary);
    if (const db::CopyResult copied = db::copyToNewFile(dictionaryPath, temporary); copied != db::CopyResult::Copied) {
        error = cannotBeMade(target, copied == db::CopyResult::SourceUnreadable ? Lexmira::tr("it cannot be read")
                                                                                 : Lexmira::tr("it cannot be written"));
        return false;
    }
    QFile::remove(target); // a copy made in the same second
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        error = cannotBeMade(target, Lexmira::tr("it cannot be renamed"));
        return false;
    }
    m_lastCopy.insert(QFileInfo(dictionaryPath).absoluteFilePath(), now());
    thin(dictionaryPath, target, spared);
    return true;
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

void Backups::thin(const QString &dictionaryPath, const QString &target, const QString &spared)
{
    const QList<Copy> copies = copiesOf(dictionaryPath, false);
    QList<QDateTime> made;
    QDateTime justMade;
    for (const Copy &c : copies) {
        made.append(c.made);
        if (QFileInfo(c.path) == QFileInfo(target))
            justMade = c.made;
    }
    const QList<QDateTime> keep = kept(made);
    const QFileInfo sparedFile(spared);
    for (const Copy &c : copies) {
        const QFileInfo file(c.path);
        if (keep.contains(c.made) || file == QFileInfo(target) || (!spared.isEmpty() && file == sparedFile)
            || (justMade.isValid() && c.made >= justMade))
            continue;
        QFile::remove(c.path);
    }
}

} // namespace store
