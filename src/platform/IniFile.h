#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

// A failed write to a settings file; the message names the file.
class IniFileError : public std::runtime_error {
public:
    explicit IniFileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A private-profile settings file: case-insensitive section and key names, values kept
// verbatim. Every read looks at the file as it is on disk now; every write replaces the
// file whole (temporary file renamed over it), so a crash never leaves it half-written.
class IniFile {
public:
    explicit IniFile(const QString &path) : m_path(path) {} // touches nothing on disk

    QString fileName() const { return m_path; }

    // The file is there but cannot be read (permissions, a folder in its place). Such a
    // file is never written: a write would replace every setting it holds with one key.
    bool existsUnreadable(QString *reason = nullptr) const;
    // Removes temporary files that a write killed half-way left beside the file.
    void removeStaleTemporaries() const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value); // throws IniFileError
    void writeInteger(const QString &section, const QString &key, int value);

    // The integer forms a value may take: decimal, 0x/0X or $ hexadecimal, 32 bits.
    static bool parseInteger(const QString &text, int &value);

    static constexpr int kMaxValueLength = 2047;

private:
    struct Lines {
        QList<QByteArray> lines; // without their line ends
        QByteArray bom;
        QByteArray eol = "\n";
        bool endsWithEol = true;
    };
    Lines load(bool *unreadable = nullptr) const;
    // Index of the value found, -1 if none; sets the section's range.
    static int findKey(const Lines &l, const QString &section, const QString &key, int *sectionLine, int *sectionEnd);

    QString m_path;
};
