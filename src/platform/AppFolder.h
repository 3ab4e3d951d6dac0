// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The executable's folder, where the Database folder of dictionaries lies. Tests point it
// at a temporary folder.
QString applicationFolder();
void setApplicationFolder(const QString &folder); // empty: the executable's own folder

// The executable's folder followed by "Database", with native separators.
QString dictionaryFolder();

// Where the Database folder is for this run, as a folder that holds it: beside the program
// when that folder is there and can be written (the build folder, a portable copy), else the
// per-user data folder, made on first start and seeded from the installed one (every missing
// file at each start until all have arrived once, after that the template whenever it is
// missing; a file already there is never replaced). When the folder cannot be made, the
// program's folder is returned; then, and when a file cannot be copied, the error says why.
QString chooseDataRoot(const QString &programFolder, const QString &installedDatabase, const QString &userDataFolder,
                       QString *error = nullptr);
