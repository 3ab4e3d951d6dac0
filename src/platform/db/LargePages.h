// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace db {

// Asks for large pages for the whole 2 MiB pages within a fresh block. Each small page
// costs a fault when first written, and faults are slow on virtual machines: filling a
// block of 50 MB spent more time faulting than copying. A hint only; harmless elsewhere.
void adviseLargePages(void *block, std::size_t size);

} // namespace db
