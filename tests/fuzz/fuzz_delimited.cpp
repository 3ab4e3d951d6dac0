// libFuzzer target: the reader of delimited text. Any bytes, with the options chosen by the
// first byte. Reading never fails hard, and whatever it reads survives writing and reading
// again unchanged; read straight from the bytes it gives the same rows, problems and errors.
#include "interchange/Delimited.h"
#include "interchange/DelimitedBytes.h"

#include <cstdint>
#include <cstdlib>

using namespace interchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    DelimitedOptions options;
    // The first byte holds the options: bit 0 asks for plain CSV, bit 1 sets a separator that bits
    // 2 and 3 pick, bit 4 sets html to the value of bit 5. An unset bit leaves the reader's
    // default, so that guessing is exercised too. With 0x0A bit 1 is set and (10 >> 2) & 3 is 2: a
    // tab.
    const uint8_t mode = data[0];
    if (mode & 1)
        options.plainCsv = true;
    if (mode & 2)
        options.separator = QChar(u",;\t|"[(mode >> 2) & 3]);
    if (mode & 16)
        options.html = (mode & 32) != 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ReadResult first = readDelimited(bytes, options);
    const DelimitedBytes direct(bytes, options);
    if (direct.error() != first.error)
        std::abort();
    if (first.ok()) {
        DelimitedBytes::Rows rows(direct, direct.columns());
        DelimitedBytes::Row row;
        size_t i = 0;
        for (; rows.next(row); ++i) {
            if (i >= first.words.size())
                std::abort();
            const WordRecord &w = first.words[i];
            // A null QString must pair with a null data pointer: a field that is empty but present
            // has to stay apart from a missing one in both readers.
            const QString *texts[4] = {&w.word, &w.defForTest, &w.definition, &w.example};
            for (int t = 0; t < 4; ++t)
                if (texts[t]->isNull() != !row.texts[t].data
                    || (row.texts[t].data && DelimitedBytes::string(row.texts[t]) != *texts[t]))
                    std::abort();
            if (row.line != w.line)
                std::abort();
        }
        // Taken after the walk has ended, so that the problems of the last rows are in it.
        const std::vector<Problem> problems = rows.problems();
        if (i != first.words.size() || rows.read() != first.rowsRead || problems.size() != first.problems.size())
            std::abort();
        for (size_t p = 0; p < problems.size(); ++p)
            if (problems[p].line != first.problems[p].line || problems[p].text != first.problems[p].text)
                std::abort();
    }
    // A failed read must bring a message and no words.
    if (!first.ok()) {
        if (first.error.isEmpty() || !first.words.empty())
            std::abort();
        return 0;
    }
    // Rows read may outnumber the words, since a row without a word is counted as well.
    if (first.rowsRead < int(first.words.size()))
        std::abort();
    // No options are passed: the written text starts with header lines that name its separator and
    // its html setting.
    const ReadResult second = readDelimited(writeDelimited(first.words));
    if (!second.ok() || second.words.size() != first.words.size())
        std::abort();
    // Null and empty count as the same after writing, unlike in the comparison of the two readers
    // above.
    auto same = [](const QString &a, const QString &b) { return (a.isNull() ? QString("") : a) == b; };
    for (size_t i = 0; i < first.words.size(); ++i) {
        const WordRecord &a = first.words[i], &b = second.words[i];
        if (!same(a.word, b.word) || !same(a.defForTest, b.defForTest) || !same(a.definition, b.definition)
            || !same(a.example, b.example))
            std::abort();
    }
    return 0;
}
