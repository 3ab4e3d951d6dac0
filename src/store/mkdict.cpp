// Build tool: lexmira-mkdict OUT.mdb SCHEMA.sql [WORDS.tsv]
#include "DictionaryFile.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    // The count includes the program's own name, so 3 means that both paths are there. Exit code 2
    // marks wrong usage; a failed build ends in 1.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.mdb SCHEMA.sql [WORDS.tsv]\n", argv[0]);
        return 2;
    }
    try {
        QFile schema(QString::fromLocal8Bit(argv[2]));
        if (!schema.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 1;
        }
        const QString out = QString::fromLocal8Bit(argv[1]);
        // The schema is open by now, so an unreadable one leaves an older dictionary in place.
        QFile::remove(out);
        store::createDictionary(out, QString::fromUtf8(schema.readAll()));
        if (argc > 3)
            store::importWords(out, QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
