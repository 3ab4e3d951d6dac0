// SPDX-License-Identifier: GPL-3.0-or-later
#include "LargePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace db {

void adviseLargePages(void *block, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    // The start is rounded up and the end down, to stay within the block: 6 MiB starting at 3 MiB
    // gives 4 to 8 MiB.
    const std::uintptr_t begin = (start + huge - 1) & ~(huge - 1);
    const std::uintptr_t end = (start + size) & ~(huge - 1);
    // A block without a whole large page ends up with end at or below begin, and the difference
    // would wrap around.
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

void *allocateLarge(std::size_t size)
{
    constexpr std::size_t large = std::size_t(2) << 20;
    const std::size_t alignment = size >= large ? large : 64;
    // aligned_alloc wants a multiple of the alignment: 5 MiB becomes 6 MiB, and a size of 0
    // becomes 64 bytes.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    void *block = std::aligned_alloc(alignment, rounded);
    if (!block)
        throw std::bad_alloc();
    adviseLargePages(block, rounded);
    return block;
}

void FreeLarge::operator()(void *block) const
{
    std::free(block);
}

} // namespace db
