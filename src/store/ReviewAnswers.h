// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WordMemory.h"
#include "memory/Fit.h"

#include <QString>

#include <vector>

namespace store {

// The answers of review-log rows as the fit reads them (rows without a word or a day passed over).
std::vector<memory::Answer> answersOf(const std::vector<WordMemory::LogRow> &rows);

// The answers of a dictionary file's review log, as the fit reads them: each word by the key the
// dictionary compares words by, each answer on the day the schedule counted it. The file is
// opened for reading only. False with the reason when it has no readable log.
bool readReviewAnswers(const QString &path, std::vector<memory::Answer> &answers, QString &why);

} // namespace store
