// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the lines the Access reader writes, as a helper reading a hostile file
// could write them. The first byte chooses the helper's exit code and the code page. Parsing
// never fails hard, and a failure never comes with words.
#include "interchange/Jet.h"

#include <cstdint>
#include <cstdlib>

using namespace interchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int exitCode = data[0] & 3;
    const QString codePage = (data[0] & 4) ? QStringLiteral("windows-1254") : QStringLiteral("windows-1252");
    const QByteArray output(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ReadResult r = parseJetOutput(output, exitCode, codePage);
    if (!r.ok() && (!r.words.empty() || !r.results.empty()))
        std::abort();
    if (r.ok() && (exitCode != 0 || r.rowsRead < int(r.words.size())))
        std::abort();
    return 0;
}
