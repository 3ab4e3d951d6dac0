// SPDX-License-Identifier: GPL-3.0-or-later
// lexmira-convert [--code-page NAME] [--duplicates skip|update|add]
//                 [--fill [--definitions english|turkish] [--dictionaries DIR]] INPUT OUTPUT
// Moves words between a Lexmira dictionary (.mdb), an Access dictionary (an .mdb with a Jet
// header), delimited text (.csv, .tsv, .txt) and KVTML (.kvtml), each chosen by its name;
// with --fill, the empty texts of the words are filled from the offline dictionaries first.
#include "db/DatabaseError.h"
#include "db/Statement.h"
#include "interchange/Import.h"
#include "interchange/Kvtml.h"
#include "morphology/BaseForms.h"
#include "offline/Fill.h"
#include "offline/Library.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <limits>
#include <optional>

using namespace interchange;

namespace {

// Returns the exit status it was given, so a caller can print and leave in one statement, as in
// return fail(...). Status 1 stands for work that failed; usage() passes 2 for a command line that
// cannot be understood.
int fail(const QString &message, int code = 1)
{
    std::fprintf(stderr, "lexmira-convert: %s\n", message.toLocal8Bit().constData());
    return code;
}

int usage()
{
    return fail(QStringLiteral("usage: lexmira-convert [--code-page NAME] [--duplicates skip|update|add] "
                               "[--fill [--definitions english|turkish] [--dictionaries DIR]] INPUT OUTPUT"),
                2);
}

// QSaveFile writes to a temporary file and puts it in place of path only at commit(), so when any
// step fails an existing output keeps its old content. The two counts are only printed, and only
// after the commit has succeeded.
int writeText(const QString &path, const QByteArray &bytes, int read, int written)
{
    QSaveFile out(path);
    // The order matters: each step runs only if the one before it succeeded. Comparing the written
    // size with bytes.size() also catches a short write, which must not be committed.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path, out.errorString()));
    std::printf("Rows read: %d\nWritten: %d\n", read, written);
    return 0;
}

// Source is a ReadResult, or delimited text with its mapping.
template <typename... Source>
int importToDictionary(const QString &path, Duplicates duplicates, const Source &...source)
{
    // Remembered for two later choices: a file made here gets no backup, and it is removed again
    // if the import throws. An existing file is never removed.
    bool created = false;
    if (!QFileInfo::exists(path)) {
        // Looked for beside the executable, so the result does not depend on the folder the
        // command is run from.
        const QString templatePath = QCoreApplication::applicationDirPath() + QStringLiteral("/Database/Template.mdb");
        QString error;
        if (!createFromTemplate(templatePath, path, error))
            return fail(error);
        created = true;
    }
    try {
        {
            // The inner block closes this handle before importIntoFile is given the same path.
            db::FileHandle file(path, db::FileHandle::Mode::ReadWrite);
            // Only a dictionary of this program's own is written into.
            db::Statement check(file.get(), QStringLiteral("SELECT Word, DefForTest, Definition, Example FROM Words LIMIT 0"));
            // Taken after the check and before the import, so the backup shows the words as they
            // were. A file just made from the template has no earlier words to keep.
            if (!created)
                backupBeside(file.get(), path);
        }
        // The pack expands in the middle of the call: a ReadResult gives (path, data, duplicates),
        // delimited text gives (path, source, columns, duplicates).
        const Summary summary = importIntoFile(path, source..., duplicates);
        std::printf("%s\n", summary.text().toUtf8().constData());
    } catch (const std::exception &e) {
        // A file made here goes with its journal; an existing one is whole again already.
        if (created)
            db::removeDatabaseFile(path);
        return fail(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())));
    }
    return 0;
}

// The empty texts of every word filled as the Import window's option fills them: the
// dictionaries where the program finds them (and `extra`), in the language asked for.
int fill(ReadResult &data, const QString &extra, std::optional<offline::Library::Language> definitions)
{
    const QString database = QCoreApplication::applicationDirPath() + QStringLiteral("/Database");
    offline::Library library(database + QStringLiteral("/Cache"));
    QStringList folders = offline::Library::standardFolders(database);
    if (!extra.isEmpty())
        folders << extra;
    // The scan has to come before dictionaries() is asked, and the folders must be complete by
    // then, the extra one included.
    library.scan(folders);
    if (library.dictionaries().empty())
        return fail(QStringLiteral("No offline dictionary was found in %1.").arg(folders.join(QStringLiteral(", "))));
    morphology::BaseForms forms;
    // The callback holds forms by reference, so forms must stay alive for as long as words are
    // looked up, which here is until the loop below ends.
    library.setBaseForms([&forms](const QString &word, offline::Library::Language language) {
        return forms.forLookup(word, language == offline::Library::Language::Turkish);
    });
    library.setDefinitionLanguage(definitions);
    int filled = 0;
    // Counts words, not texts: a word that gets both a definition and an example adds 1.
    for (WordRecord &w : data.words)
        filled += offline::fillEmpty(library, w.word, w.defForTest, w.definition, w.example) ? 1 : 0;
    // Problems go to stderr and leave the status at 0, so the words that were filled are still
    // written by main.
    for (const QString &problem : library.takeProblems())
        std::fprintf(stderr, "lexmira-convert: %s\n", problem.toLocal8Bit().constData());
    std::printf("Filled: %d\n", filled);
    return 0;
}

} // namespace

// Checks the whole command line first, then takes one of three ways: dictionary to delimited text
// row by row, delimited text to dictionary from its bytes, or everything else through a ReadResult
// in memory. Filling needs the words in memory, so --fill always takes the third.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString codePage = QStringLiteral("windows-1252");
    // Kept apart from codePage because the user may name windows-1252 outright; that equals the
    // default but must still silence the hint near the end.
    bool codePageGiven = false;
    Duplicates duplicates = Duplicates::Skip;
    bool filling = false;
    QString dictionaries;
    std::optional<offline::Library::Language> definitions;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // An option that needs a value but stands last fails this size test, falls through to the
        // test for a leading -- and ends in usage().
        if (a == QLatin1String("--code-page") && i + 1 < args.size()) {
            codePage = args[++i];
            codePageGiven = true;
        } else if (a == QLatin1String("--duplicates") && i + 1 < args.size()) {
            const QString d = args[++i];
            if (d == QLatin1String("skip"))
                duplicates = Duplicates::Skip;
            else if (d == QLatin1String("update"))
                duplicates = Duplicates::Update;
            else if (d == QLatin1String("add"))
                duplicates = Duplicates::Add;
            else
                return usage();
        } else if (a == QLatin1String("--fill")) {
            filling = true;
        } else if (a == QLatin1String("--dictionaries") && i + 1 < args.size()) {
            dictionaries = args[++i];
        } else if (a == QLatin1String("--definitions") && i + 1 < args.size()) {
            const QString d = args[++i];
            if (d == QLatin1String("english"))
                definitions = offline::Library::Language::English;
            else if (d == QLatin1String("turkish"))
                definitions = offline::Library::Language::Turkish;
            else
                return usage();
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            files << a;
        }
    }
    // Tested after the loop so that --fill may stand before or after the options that depend on
    // it.
    if (files.size() != 2 || (!filling && (definitions || !dictionaries.isEmpty())))
        return usage();
    const QString input = files[0], output = files[1];
    if (!QFileInfo::exists(input))
        return fail(QStringLiteral("%1 does not exist.").arg(input));
    // Canonical paths resolve links and relative parts, so words.csv and ./words.csv count as one
    // file. A missing file's canonical path is empty; the input is known to exist, so a new output
    // never matches it.
    if (QFileInfo(input).canonicalFilePath() == QFileInfo(output).canonicalFilePath())
        return fail(QStringLiteral("The input and the output are the same file."));
    const Format from = formatFor(input, true);
    const Format to = formatFor(output, false);
    if (from == Format::Unknown || to == Format::Unknown)
        return fail(QStringLiteral("The format is known by the name's ending: .mdb, .csv, .tsv, .txt or .kvtml."));
    if (to == Format::Dictionary && QFileInfo::exists(output) && formatFor(output, true) == Format::Access)
        return fail(QStringLiteral("%1 is an Access file; only Lexmira dictionaries are written.").arg(output));

    // The straight paths hold no words to fill: filling reads the words first.
    if (from == Format::Dictionary && to == Format::Delimited && !filling) {
        // Straight from the file: no copy of every word in memory.
        QString error;
        if (!checkSourceFile(input, error, std::numeric_limits<qint64>::max()))
            return fail(error);
        try {
            db::FileHandle file(input, db::FileHandle::Mode::ReadWrite);
            // If anything below throws, this object is destroyed uncommitted and the output stays
            // as it was.
            QSaveFile out(output);
            if (!out.open(QIODevice::WriteOnly) || !writeDictionaryDelimited(file.get(), out) || !out.commit())
                return fail(QStringLiteral("%1 cannot be written: %2").arg(output, out.errorString()));
            db::Statement count(file.get(), QStringLiteral("SELECT COUNT(*) FROM Words"));
            // COUNT(*) gives one row even for an empty table, but it can be read only after this
            // step.
            count.step();
            std::printf("Rows read: %lld\nWritten: %lld\n", count.columnInt64(0), count.columnInt64(0));
            return 0;
        } catch (const std::exception &e) {
            return fail(QStringLiteral("%1 is not a dictionary: %2").arg(input, QString::fromUtf8(e.what())));
        }
    }
    if ((from == Format::Delimited || from == Format::TrainerCsv) && to == Format::Dictionary && !filling) {
        // Straight from the file's bytes into the dictionary: no text per field in memory.
        QByteArray bytes;
        QString error;
        if (!readSourceFile(input, bytes, error))
            return fail(error);
        DelimitedOptions options;
        options.plainCsv = from == Format::TrainerCsv;
        const DelimitedBytes source(std::move(bytes), options);
        if (!source.error().isEmpty())
            return fail(QStringLiteral("%1: %2").arg(input, source.error()));
        return importToDictionary(output, duplicates, source, source.columns());
    }
    // Reached by Access and KVTML input, by conversions within one kind, and by whatever is to be
    // filled.
    ReadResult data = readFile(input, from, {}, codePage);
    if (!data.ok())
        return fail(QStringLiteral("%1: %2").arg(input, data.error));
    // Runs before any output is touched, so a failure here leaves the output alone.
    if (filling)
        if (const int status = fill(data, dictionaries, definitions); status != 0)
            return status;
    if (!data.suggestedCodePage.isEmpty() && !codePageGiven)
        std::fprintf(stderr, "lexmira-convert: %s\n",
                     QStringLiteral("the texts of %1 look like Turkish read as Western European; "
                                    "--code-page %2 may read them right.")
                         .arg(input, data.suggestedCodePage)
                         .toLocal8Bit()
                         .constData());
    switch (to) {
    case Format::Dictionary:
        return importToDictionary(output, duplicates, data);
    case Format::Kvtml:
        // The two counts may differ: the first is what the reader counted, the second the words it
        // kept. For my.words.csv the name passed on is my.words, as only the last ending is cut.
        return writeText(output, writeKvtml(data.words, QFileInfo(input).completeBaseName()), data.rowsRead, int(data.words.size()));
    default:
        return writeText(output, writeDelimited(data.words), data.rowsRead, int(data.words.size()));
    }
}
