#include "AppFolder.h"

#include <QCoreApplication>
#include <QDir>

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
