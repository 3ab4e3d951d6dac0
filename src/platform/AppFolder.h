#pragma once

#include <QString>

// The executable's folder, where the Database folder of dictionaries lies. Tests point it
// at a temporary folder.
QString applicationFolder();
void setApplicationFolder(const QString &folder); // empty: the executable's own folder

// The executable's folder followed by "Database", with native separators.
QString dictionaryFolder();
