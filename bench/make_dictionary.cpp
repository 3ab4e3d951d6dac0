// Writes benchmark data, the same for the same arguments:
//   lexmira-make-dictionary words N OUT.mdb SCHEMA.sql [plain|realistic|bare]
//                                                        a dictionary of N entries
//   lexmira-make-dictionary text BYTES OUT.txt           English-like text for harvesting
//   lexmira-make-dictionary chosen N OUT.txt DICT.mdb    N words to store, half of them held
//   lexmira-make-dictionary wordnet FOLDER OUT.mdb SCHEMA.sql
//                                                        the real dictionary from WordNet's files
#include "BenchData.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() >= 5 && a[1] == "words") {
            QFile schema(a[4]);
            if (!schema.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the schema");
            bench::Shape shape = bench::Shape::Plain;
            if (a.size() >= 6 && !bench::shapeFromName(a[5], shape))
                throw std::runtime_error("the shape is plain, realistic or bare");
            bench::writeDictionary(a[3], a[2].toInt(), QString::fromUtf8(schema.readAll()), shape);
            return 0;
        }
        if (a.size() >= 4 && a[1] == "text") {
            bench::writeText(a[3], a[2].toLongLong());
            return 0;
        }
        if (a.size() >= 5 && a[1] == "wordnet") {
            QFile schema(a[4]);
            if (!schema.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the schema");
            std::printf("%d entries\n", bench::writeWordNet(a[3], a[2], QString::fromUtf8(schema.readAll())));
            return 0;
        }
        if (a.size() >= 5 && a[1] == "chosen") {
            bench::writeChosen(a[3], a[2].toInt(), a[4]);
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: %s words N OUT.mdb SCHEMA.sql [plain|realistic|bare] | text BYTES OUT.txt | chosen N OUT.txt DICT.mdb | wordnet FOLDER OUT.mdb SCHEMA.sql\n", argv[0]);
    return 2;
}
