#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the data layer; the message is what the user sees in the error box.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace db
