#include "AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString chooseDataRoot(const QString &programFolder, const QString &installedDatabase, const QString &userDataFolder,
                       QString *error)
{
    const QFileInfo beside(programFolder + QStringLiteral("/Database"));
    if (beside.isDir() && beside.isWritable())
        return programFolder;
    const QString target = userDataFolder + QStringLiteral("/Database");
    const bool fresh = !QFileInfo::exists(target);
    if (!QDir().mkpath(target)) {
        if (error)
            *error = QStringLiteral("The folder %1 for your dictionaries cannot be made.").arg(QDir::toNativeSeparators(target));
        return programFolder;
    }
    const QDir source(installedDatabase);
    for (const QString &name : source.entryList(QDir::Files)) {
        const QString copy = target + QLatin1Char('/') + name;
        if (QFileInfo::exists(copy) || (!fresh && name != QLatin1String("Template.mdb")))
            continue;
        if (!QFile::copy(source.filePath(name), copy)) {
            if (error)
                *error = QStringLiteral("%1 cannot be copied into %2.").arg(name, QDir::toNativeSeparators(target));
            continue;
        }
        // Installed files are read-only; the user's copies are the user's to change.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return userDataFolder;
}
