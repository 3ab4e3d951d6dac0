// SPDX-License-Identifier: GPL-3.0-or-later
// lexmira-fit [--parameters W0,...,W20] DICTIONARY
//                                   fits the schedule to the dictionary's review log
// lexmira-fit --csv FILE            ... to a file of answers (card_id,review_time,review_rating;
//                                   the time in milliseconds since 1970, a day from 04:00 UTC)
// lexmira-fit --synthetic SEED WORDS binary|all OUT.csv
//                                   writes the answers of a learner of known memory (for tests)
// Prints the 21 parameters on one line, then the log loss and RMSE (bins) of the default and the
// fitted parameters, one figure a line.
#include "memory/Fit.h"
#include "store/ReviewAnswers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstdio>

namespace {

constexpr qint64 kMaxCsvBytes = qint64(512) << 20;

int fail(const QString &message, int code = 1)
{
    std::fprintf(stderr, "lexmira-fit: %s\n", message.toLocal8Bit().constData());
    return code;
}

int usage()
{
    return fail(QStringLiteral("usage: lexmira-fit [--parameters W0,...,W20] DICTIONARY | --csv FILE\n"
                               "       lexmira-fit --synthetic SEED WORDS binary|all OUT.csv"),
                2);
}

// The answers of a file in the FSRS tools' columns; other columns are passed over.
bool readCsv(const QString &path, std::vector<memory::Answer> &answers, QString &why)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        why = QStringLiteral("%1 is no regular file").arg(path);
        return false;
    }
    if (info.size() > kMaxCsvBytes) {
        why = QStringLiteral("%1 is larger than %2 MiB").arg(path).arg(kMaxCsvBytes >> 20);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    const QList<QByteArray> header = file.readLine(1 << 16).trimmed().split(',');
    const qsizetype card = header.indexOf("card_id"), time = header.indexOf("review_time"), rating = header.indexOf("review_rating");
    if (card < 0 || time < 0 || rating < 0) {
        why = QStringLiteral("%1 has no columns card_id, review_time and review_rating").arg(path);
        return false;
    }
    qint64 line = 1;
    while (!file.atEnd()) {
        ++line;
        const QByteArray text = file.readLine(1 << 16).trimmed();
        if (text.isEmpty())
            continue;
        const QList<QByteArray> f = text.split(',');
        bool ok1 = false, ok2 = false, ok3 = false;
        memory::Answer a;
        a.word = f.value(card).toLongLong(&ok1);
        const qint64 ms = f.value(time).toLongLong(&ok2);
        a.grade = f.value(rating).toInt(&ok3);
        if (!ok1 || !ok2 || !ok3) {
            why = QStringLiteral("line %1 of %2 is not card_id, review_time, review_rating").arg(line).arg(path);
            return false;
        }
        a.day = memory::dayOf(ms);
        a.order = ms;
        answers.push_back(a);
    }
    return true;
}

int synthetic(const QStringList &args)
{
    bool ok1 = false, ok2 = false;
    const quint64 seed = args.value(0).toULongLong(&ok1);
    const int words = args.value(1).toInt(&ok2);
    if (!ok1 || !ok2 || words < 1 || words > 100000 || (args.value(2) != QLatin1String("binary") && args.value(2) != QLatin1String("all")))
        return usage();
    const auto answers = memory::syntheticAnswers(seed, words, args.value(2) == QLatin1String("all"), memory::kSyntheticTruth);
    QSaveFile out(args.value(3));
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    // Columns the FSRS tools read; each answer at 10:00 UTC of its day, a second apart per word.
    out.write("card_id,review_time,review_rating,review_state,review_duration\n");
    std::int64_t last = -1;
    for (const memory::Answer &a : answers) {
        const qint64 ms = a.day * 86400000 + (10 * 3600 + a.word % 3600) * qint64(1000);
        out.write(QStringLiteral("%1,%2,%3,%4,0\n").arg(a.word).arg(ms).arg(a.grade).arg(a.word == last ? 1 : 0).toLatin1());
        last = a.word;
    }
    if (!out.commit())
        return fail(out.errorString());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--synthetic") && args.size() == 5)
        return synthetic(args.mid(1));
    // --parameters W0,...,W20: the parameters to start from and to compare with, the defaults otherwise.
    std::array<double, 21> start = memory::Parameters().w;
    if (args.value(0) == QLatin1String("--parameters")) {
        const QStringList w = args.value(1).split(QLatin1Char(','));
        if (w.size() != 21)
            return usage();
        for (int i = 0; i < 21; ++i) {
            bool ok = false;
            start[size_t(i)] = w[i].trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(start[size_t(i)]))
                return usage();
        }
        args = args.mid(2);
    }
    std::vector<memory::Answer> answers;
    QString why;
    if (args.size() == 2 && args[0] == QLatin1String("--csv")) {
        if (!readCsv(args[1], answers, why))
            return fail(why);
    } else if (args.size() == 1 && !args[0].startsWith(QLatin1Char('-'))) {
        if (!store::readReviewAnswers(args[0], answers, why))
            return fail(why);
    } else {
        return usage();
    }
    const memory::Fit fit = memory::fit(memory::histories(std::move(answers)), start);
    QStringList w;
    for (double x : fit.w)
        w << QString::number(x, 'f', 4);
    std::printf("%s\n%.6f\n%.6f\n%.6f\n%.6f\n", qPrintable(w.join(QLatin1String(", "))), fit.current.logLoss,
                fit.current.rmseBins, fit.fitted.logLoss, fit.fitted.rmseBins);
    return 0;
}
