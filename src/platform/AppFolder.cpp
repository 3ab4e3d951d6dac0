// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppFolder.h"
#include "platform/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
QString g_folder;
}

QString applicationFolder()
{
    return g_folder.isEmpty() ? QCoreApplication::applicationDirPath() : g_folder;
}

void setApplicationFolder(const QString &folder)
{
    g_folder = folder;
}

QString dictionaryFolder()
{
    return QDir::toNativeSeparators(applicationFolder() + QStringLiteral("/Database"));
}

namespace {

// Written once every starter file has arrived: from then on a file the user removed stays
// removed (the template aside).
const QLatin1String kSeededMark(".seeded");

// Copies a file into a new one, removed again if the copy fails; the reason, as the system
// gives it (a full disk, a folder that cannot be written), in error.
bool copyNew(const QString &from, const QString &to, QString &error)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        error = out.errorString();
        return false;
    }
    // Written here rather than through QFile, whose message for a write the disk refuses is
    // "Unknown error": the system's own words say why.
    auto writeAll = [&out, &error](const char *p, qint64 n) {
#ifdef Q_OS_UNIX
        while (n > 0) {
            const ssize_t written = ::write(out.handle(), p, size_t(n));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                error = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
                return false;
            }
            p += written;
            n -= written;
        }
        return true;
#else
        if (out.write(p, n) == n)
            return true;
        error = out.errorString();
        return false;
#endif
    };
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) {
            error = in.errorString();
            ok = false;
        } else {
            ok = writeAll(chunk.constData(), chunk.size());
        }
    }
    if (!ok) {
        out.close();
        QFile::remove(to);
    }
    return ok;
}

} // namespace

QString chooseDataRoot(const QString &programFolder, const QString &installedDatabase, const QString &userDataFolder,
                       QString *error)
{
    const QFileInfo beside(programFolder + QStringLiteral("/Database"));
    if (beside.isDir() && beside.isWritable())
        return programFolder;
    const QString target = userDataFolder + QStringLiteral("/Database");
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(target).toStdString(), made);
    if (!QFileInfo(target).isDir()) {
        if (error)
            *error = QStringLiteral("The folder %1 for your dictionaries cannot be made: %2.")
                         .arg(QDir::toNativeSeparators(target),
                              made ? QString::fromLocal8Bit(made.message().c_str()) : QStringLiteral("a file is in its place"));
        return programFolder;
    }
    // Every starter file that is missing arrives, start after start, until all have come once
    // (a full disk may stop the first start half-way); after that only the template returns.
    const bool complete = QFileInfo::exists(target + QLatin1Char('/') + kSeededMark);
    const QDir source(installedDatabase);
    QStringList failed;
    QString reason;
    for (const QString &name : source.entryList(QDir::Files)) {
        const QString copy = target + QLatin1Char('/') + name;
        if (QFileInfo::exists(copy) || (complete && name != QLatin1String("Template.mdb")))
            continue;
        if (!copyNew(source.filePath(name), copy, reason)) {
            failed << name;
            continue;
        }
        // Installed files are read-only; the user's copies are the user's to change.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    if (!failed.isEmpty()) {
        if (error)
            *error = Lexmira::tr("%1 could not be copied into %2 for your dictionaries: %3. Once that is mended, the "
                                    "next start copies what is missing.")
                         .arg(failed.join(QStringLiteral(", ")), QDir::toNativeSeparators(target), reason);
    } else if (!complete && source.exists()) {
        QFile mark(target + QLatin1Char('/') + kSeededMark);
        if (mark.open(QIODevice::WriteOnly))
            mark.write("The starter files have been copied here once.\n");
    }
    return userDataFolder;
}
