// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace db {

// Asks for large pages for the whole 2 MiB pages within a fresh block. Each small page
// costs a fault when first written, and faults are slow on virtual machines: filling a
// block of 50 MB spent more time faulting than copying. A hint only; harmless elsewhere.
void adviseLargePages(void *block, std::size_t size);

// A block that can be backed by large pages from the first write: from 2 MiB on it is
// aligned to them (and its size rounded up; only the pages written are ever backed) and
// advised. Freed with std::free. Throws std::bad_alloc.
void *allocateLarge(std::size_t size);

// For std::unique_ptr over such a block.
struct FreeLarge {
    void operator()(void *block) const;
};

} // namespace db
