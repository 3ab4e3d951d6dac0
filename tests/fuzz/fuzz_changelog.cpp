// libFuzzer target: the change log read from a sync folder, whose bytes anyone may have written.
// Whatever is read is written again the same way and reads back the same.
#include "sync/ChangeLog.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const synclog::ReadResult read = synclog::decode(bytes);
    // Written again, a record may grow (a raw line end escaped, a broken letter made whole): the
    // round trip is checked where no line can outgrow the bound.
    if (bytes.size() > synclog::kMaxRecordBytes / 4)
        return 0;
    QByteArray again;
    for (const synclog::Record &r : read.records)
        again += synclog::encode(r);
    const synclog::ReadResult back = synclog::decode(again);
    if (back.skipped != 0 || back.cutTail || back.records != read.records)
        std::abort();
    return 0;
}
