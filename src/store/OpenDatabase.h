#pragma once

#include <QString>

namespace db { class Connection; }

namespace store {

// The connection text the main window is laid out with: the default dictionary.
QString designTimeConnectionString();

// The connection text for a dictionary name relative to the Database folder; the name
// goes in unchanged.
QString connectionStringFor(const QString &databaseName);

// Raises an error unless the connection's file holds the table Words with its four columns.
void checkDictionary(db::Connection &connection);

// Raises an error unless the file at path is a whole dictionary that can replace the open one:
// undamaged, with the tables Words (its four columns) and Results. shownName names it in messages.
void checkCopy(const QString &path, const QString &shownName);

// Closes the connection (and every dataset on it), sets the text for the name and opens it;
// a file that is not a dictionary is closed again with an error.
void openDatabase(db::Connection &connection, const QString &databaseName);

} // namespace store
