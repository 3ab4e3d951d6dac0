#include "OpenDatabase.h"

#include "db/Connection.h"

namespace store {

QString designTimeConnectionString()
{
    return QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";User ID=Admin;Data Source=Database\\Dictionary.mdb;"
        "Mode=Share Deny None;Extended Properties=\"\";Locale Identifier=1055;Jet OLEDB:System database=\"\";"
        "Jet OLEDB:Registry Path=\"\";Jet OLEDB:Database Password=\"\";Jet OLEDB:Engine Type=5;"
        "Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
        "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=\"\";"
        "Jet OLEDB:Create System Database=False;Jet OLEDB:Encrypt Database=False;"
        "Jet OLEDB:Don't Copy Locale on Compact=False;Jet OLEDB:Compact Without Replica Repair=False;"
        "Jet OLEDB:SFP=False");
}

QString connectionStringFor(const QString &databaseName)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Password=\"\"; User ID=Admin; Data Source=Database\\")
        + databaseName
        + QStringLiteral(";")
        + QStringLiteral(" Mode=Share Deny None;Extended Properties=\"\";")
        + QStringLiteral(" Locale Identifier=1055;")
        + QStringLiteral(" Jet OLEDB:System database=\"\";")
        + QStringLiteral(" Jet OLEDB:Registry Path=\"\";")
        + QStringLiteral(" Jet OLEDB:Database Password=\"\";")
        + QStringLiteral(" Jet OLEDB:Engine Type=5;")
        + QStringLiteral(" Jet OLEDB:Database Locking Mode=1;")
        + QStringLiteral(" Jet OLEDB:Global Partial Bulk Ops=2;")
        + QStringLiteral(" Jet OLEDB:Global Bulk Transactions=1;")
        + QStringLiteral(" Jet OLEDB:New Database Password=\"\";")
        + QStringLiteral(" Jet OLEDB:Create System Database=False;")
        + QStringLiteral(" Jet OLEDB:Encrypt Database=False;")
        + QStringLiteral(" Jet OLEDB:Don't Copy Locale on Compact=False;")
        + QStringLiteral(" Jet OLEDB:Compact Without Replica Repair=False;")
        + QStringLiteral(" Jet OLEDB:SFP=False");
}

void openDatabase(db::Connection &connection, const QString &databaseName)
{
    connection.close();
    connection.setConnectionString(connectionStringFor(databaseName));
    connection.open();
}

} // namespace store
