// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the KVTML reader. Any bytes: reading never fails hard, however deep the
// nesting, and the words it reads survive writing and reading again unchanged.
#include "interchange/Kvtml.h"

#include <cstdint>
#include <cstdlib>

using namespace interchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReadResult first = readKvtml(bytes);
    if (!first.ok()) {
        if (first.error.isEmpty() || !first.words.empty())
            std::abort();
        return 0;
    }
    if (first.rowsRead < int(first.words.size()))
        std::abort();
    const ReadResult second = readKvtml(writeKvtml(first.words, QStringLiteral("fuzz")));
    if (!second.ok() || second.words.size() != first.words.size())
        std::abort();
    for (size_t i = 0; i < first.words.size(); ++i)
        if (first.words[i].word != second.words[i].word)
            std::abort();
    return 0;
}
