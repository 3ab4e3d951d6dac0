// The benchmarks of the paths a 100,000-word dictionary must keep fast, and the reference
// commands they are measured against, in one run. bench/run makes the data and calls it.
//   lexmira-bench --data DIR            run everything, print the table
//   lexmira-bench --memory-probe DB     (internal) peak memory with DB open in the main window
#include "BenchData.h"
#include "Processes.h"
#include "References.h"
#include "morphology/BaseForms.h"

#include "capture/UScanText.h"
#include "capture/WordExtraction.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Statement.h"
#include "interchange/DelimitedBytes.h"
#include "interchange/Import.h"
#include "platform/AppFolder.h"
#include "shell/Forms.h"
#include "shell/ULexmira.h"
#include "shell/WindowSet.h"
#include "store/Backups.h"
#include "store/Dictionary.h"
#include "store/WordMemory.h"
#include "store/OpenDatabase.h"
#include "quiz/Test.h"
#include "quiz/TestState.h"
#include "ui/Dialogs.h"
#include "ui/Styles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

QString g_data;

// Answers every box at once: No to questions, OK to notices.
class SilentDialogs : public ui::Dialogs {
public:
    ui::Button messageBox(QWidget *, const QString &, const QString &, ui::Icon, ui::Buttons buttons) override
    {
        ++shown;
        if (answerYes && buttons.testFlag(ui::Button::Yes))
            return ui::Button::Yes;
        return buttons.testFlag(ui::Button::No) ? ui::Button::No : ui::Button::Ok;
    }
    bool chooseColor(QWidget *, QColor &) override { return false; }
    bool chooseFont(QWidget *, QFont &) override { return false; }
    bool clipboardHasText() override { return false; }
    QString clipboardText() override { return QString(); }
    int shown = 0;
    bool answerYes = false;
};
SilentDialogs g_dialogs;

QString data(const char *name) { return g_data + QLatin1Char('/') + QLatin1String(name); }

// A program folder whose Database/Dictionary.mdb is a copy of the given file, made current.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString &dictionary)
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("Database"));
        QFile::copy(dictionary, m_dir.path() + QStringLiteral("/Database/Dictionary.mdb"));
        QFile::copy(data("Template.mdb"), m_dir.path() + QStringLiteral("/Database/Template.mdb"));
        m_old = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        setApplicationFolder(m_dir.path());
    }
    ~ProgramFolder()
    {
        QDir::setCurrent(m_old);
        setApplicationFolder(QString());
    }

private:
    QTemporaryDir m_dir;
    QString m_old;
};

void settle()
{
    QCoreApplication::processEvents();
}

// What the program does to show a dictionary: open the file, read its words in order.
void openOrdered(db::Connection &c, db::Query &q)
{
    store::openDatabase(c, QStringLiteral("Dictionary.mdb"));
    q.addSql(QStringLiteral("SELECT * FROM Words ORDER BY Word"));
    q.open();
    benchmark::DoNotOptimize(q.recordCount());
}

void BM_Open(benchmark::State &state)
{
    ProgramFolder folder(data("dictionary.mdb"));
    for (auto _ : state) {
        db::Connection c;
        db::Query q(&c);
        openOrdered(c, q);
        state.PauseTiming();
        q.close();
        c.close();
        state.ResumeTiming();
    }
}


// The window set on the large dictionary, made once for the benchmarks that share it.
struct Shared {
    std::unique_ptr<ProgramFolder> folder;
    Shared()
    {
        folder = std::make_unique<ProgramFolder>(data("dictionary.mdb"));
        createWindowSet();
        FMain->show();
        settle();
        // No pause before the first keystroke: whatever the search prepares must be ready
        // when the window is, or be done as the keys come.
    }
    ~Shared() { destroyWindowSet(); }
};
std::unique_ptr<Shared> g_shared; // torn down before the application object
Shared &shared()
{
    if (!g_shared)
        g_shared = std::make_unique<Shared>();
    return *g_shared;
}

std::vector<double> g_keystrokes; // each keystroke's time, in milliseconds

void BM_Search(benchmark::State &state)
{
    g_shared.reset(); // the keystrokes begin as the window appears
    shared();
    static QStringList prefixes = [] {
        QStringList words;
        for (int r = 0; r < FMain->WordsADOQuery.recordCount(); r += 97)
            words << FMain->WordsADOQuery.valueAt(r, 0).toString();
        bench::Random rnd(11);
        QStringList out;
        for (int i = 0; i < 1000; ++i) {
            const QString w = words[rnd.below(int(words.size()))];
            out << w.left(1 + rnd.below(std::min<int>(4, int(w.size()))));
        }
        return out;
    }();
    FMain->DBWordEditClick();
    for (auto _ : state) {
        // 1,000 keystrokes from the window's first showing on: each the box's text changing
        // and the list following.
        g_keystrokes.clear();
        for (const QString &prefix : prefixes) {
            QElapsedTimer t;
            t.start();
            FMain->WordEdit->setText(prefix);
            settle();
            g_keystrokes.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
}

// The base forms the program marks candidates with; read before the first figure that uses them.
morphology::BaseForms &baseForms()
{
    static morphology::BaseForms forms;
    return forms;
}

// Extraction as it was before counts and marks: the walk, the sort, the list filled.
class PlainWords : public WordList {
public:
    int count() const override { return int(words.size()); }
    QString item(int index) const override { return words[index]; }
    void add(const QString &word) override { words << word; }
    QStringList words;
};

std::vector<double> g_extractAlone; // milliseconds, one for each extraction with marks
std::vector<double> g_extractReference; // the reference command, one beside each extraction

// The same paste and extraction without counts and marks, into a list of its own.
double extractAlone(const QString &text, QListWidget &list)
{
    list.clear();
    FScanText->MemoKelime->clear();
    settle();
    QElapsedTimer t;
    t.start();
    FScanText->MemoKelime->setPlainText(text);
    PlainWords words;
    ExtractWords(FScanText->MemoKelime->toPlainText(), words);
    std::stable_sort(words.words.begin(), words.words.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    list.addItems(words.words);
    settle();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    list.clear();
    return ms;
}

std::vector<double> g_extractBeside; // the same with the classic marks, beside each with base forms

// The paste and the extraction with marks, as the user waits for both.
double extractWithMarks(const QString &text)
{
    FScanText->umunuSil2Click();
    FScanText->MemoKelime->clear();
    settle();
    QElapsedTimer t;
    t.start();
    FScanText->MemoKelime->setPlainText(text);
    FScanText->ButtonKelimeAyristirClick();
    settle();
    return double(t.nsecsElapsed()) / 1e6;
}

void extract(benchmark::State &state, bool withBaseForms)
{
    shared();
    const auto useBaseForms = [](bool on) {
        if (on)
            FScanText->setBaseForms([](const QString &word) { return baseForms().of(word); });
        else
            FScanText->setBaseForms({});
    };
    if (withBaseForms)
        baseForms().of(QStringLiteral("houses")); // the spellers read, as after the program's first lookup
    useBaseForms(withBaseForms);
    QFile f(data("text4mb.txt"));
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    QListWidget plainList;
    plainList.setUniformItemSizes(true);
    for (auto _ : state) {
        state.PauseTiming();
        // Each figure's reference takes turns with it (without marks beside the classic marks,
        // the classic marks beside base forms): the two cores of a virtual machine can differ
        // in speed by half, and a process runs long on one.
        if (!withBaseForms) {
            FScanText->umunuSil2Click();
            g_extractAlone.push_back(extractAlone(text, plainList));
            g_extractReference.push_back(reference::extractMs(g_data));
        } else {
            useBaseForms(false);
            g_extractBeside.push_back(extractWithMarks(text));
            useBaseForms(true);
        }
        FScanText->umunuSil2Click();
        FScanText->MemoKelime->clear();
        settle();
        state.ResumeTiming();
        // The paste, then the extraction, as the user waits for both.
        FScanText->MemoKelime->setPlainText(text);
        FScanText->ButtonKelimeAyristirClick();
        settle();
    }
    state.counters["words"] = FScanText->ListBoxKelime->count();
    FScanText->MemoKelime->clear();
    FScanText->umunuSil2Click();
    FScanText->setBaseForms({});
}

// The classic marks: the word itself held or not.
void BM_Extract(benchmark::State &state) { extract(state, false); }
// Marks with base forms (held "as" a form the dictionary holds).
void BM_ExtractBase(benchmark::State &state) { extract(state, true); }

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Undoes the latest change as Ctrl+Z does, and how long it took to the list redrawn.
double timedUndo()
{
    QElapsedTimer t;
    t.start();
    QString why;
    if (!windowSetDictionary()->undo(why))
        std::fprintf(stderr, "undo refused: %s\n", why.toUtf8().constData());
    settle();
    return msSince(t);
}

// The harvest of a session's later change: the first change's backup copy is its own figure.
void BM_Harvest(benchmark::State &state)
{
    g_shared.reset();
    const QStringList chosen = bench::readLines(data("chosen10k.txt"));
    for (auto _ : state) {
        state.PauseTiming();
        {
            ProgramFolder folder(data("dictionary.mdb"));
            createWindowSet();
            FMain->show();
            windowSetDictionary()->addWord({QStringLiteral("first change of the session"), {}, {}, {}});
            FScanText->ListBoxKaydet->addItems(chosen);
            g_dialogs.shown = 0;
            settle();
            const int before = FMain->WordsADOQuery.recordCount();
            state.ResumeTiming();
            FScanText->ButtonKaydetClick();
            settle();
            state.PauseTiming();
            state.counters["boxes"] = g_dialogs.shown;
            state.counters["stored"] = FMain->WordsADOQuery.recordCount() - before;
            state.counters["undo_ms"] = timedUndo();
            state.counters["left"] = FMain->WordsADOQuery.recordCount() - before;
            destroyWindowSet();
        }
        state.ResumeTiming();
    }
}

// 10,000 delimited rows into the open dictionary as one change (its backup copy first), and
// the undo of it.
void BM_ImportOpen(benchmark::State &state)
{
    g_shared.reset(); // the window set of its own below takes the windows' names
    QFile file(data("words150k.tsv"));
    file.open(QIODevice::ReadOnly);
    QByteArray rows;
    // Words the dictionary does not hold yet (the bench's words share its generator).
    for (int i = 0; i < 10000 && !file.atEnd(); ++i) {
        QByteArray line = file.readLine();
        rows += line.insert(std::max<qsizetype>(0, line.indexOf('\t')), "qy");
    }
    const interchange::ReadResult read = interchange::readDelimited(rows);
    for (auto _ : state) {
        state.PauseTiming();
        {
            ProgramFolder folder(data("dictionary.mdb"));
            createWindowSet();
            FMain->show();
            settle();
            const int before = FMain->WordsADOQuery.recordCount();
            state.ResumeTiming();
            const interchange::Summary summary =
                windowSetDictionary()->importWords(read, interchange::Duplicates::Skip, QStringLiteral("words10k.tsv"));
            settle();
            state.PauseTiming();
            state.counters["added"] = summary.added;
            state.counters["shown"] = FMain->WordsADOQuery.recordCount() - before;
            state.counters["undo_ms"] = timedUndo();
            state.counters["left"] = FMain->WordsADOQuery.recordCount() - before;
            destroyWindowSet();
        }
        state.ResumeTiming();
    }
}

// A backup copy of the open dictionary, as made before a change.
void BM_Backup(benchmark::State &state)
{
    ProgramFolder folder(data("dictionary.mdb"));
    db::Connection c;
    store::openDatabase(c, QStringLiteral("Dictionary.mdb"));
    store::Backups backups;
    for (auto _ : state) {
        const QString copy = backups.backUp(c.handle(), c.databasePath());
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
}

std::vector<double> g_importReference; // sqlite3's import of the same rows, one beside each import

// A 150,000-row delimited file into a new dictionary made from the template.
void BM_Import(benchmark::State &state)
{
    const QString out = data("import-out.mdb");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(out);
        // In turns with the reference, as the extraction is.
        g_importReference.push_back(reference::importMs(g_data));
        state.ResumeTiming();
        QByteArray bytes;
        QString error;
        interchange::readSourceFile(data("words150k.tsv"), bytes, error);
        const interchange::DelimitedBytes source(std::move(bytes));
        interchange::createFromTemplate(data("Template.mdb"), out, error);
        db::FileHandle target(out, db::FileHandle::Mode::ReadWrite);
        const interchange::Summary summary =
            interchange::importInto(target.get(), source, source.columns(), interchange::Duplicates::Skip);
        state.counters["added"] = summary.added;
    }
    QFile::remove(out);
}

// The same 150,000 words written out as delimited text.
void BM_Export(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(data("export-out.tsv")); // as the reference writes a new file
        state.ResumeTiming();
        db::FileHandle source(data("dict150k.mdb"), db::FileHandle::Mode::ReadWrite);
        QFile out(data("export-out.tsv"));
        out.open(QIODevice::WriteOnly);
        interchange::writeDictionaryDelimited(source.get(), out);
    }
    QFile::remove(data("export-out.tsv"));
}

bool g_testSkipped = false;

void BM_Test(benchmark::State &state)
{
    shared();
    // A notebook of bare words has no short definitions to ask: the program says so and
    // ends the test, so there is nothing to time.
    const int defForTest = FMain->WordsADOQuery.fieldIndex(QStringLiteral("DefForTest"));
    if (FMain->WordsADOQuery.valueAt(0, defForTest).isNull()) {
        g_testSkipped = true;
        state.SkipWithError("no short definitions to ask");
        for (auto _ : state) {
        }
        return;
    }
    FTest->show();
    FTest->ComboBoxQuestionCount->setCurrentText(QStringLiteral("30"));
    for (auto _ : state) {
        FTest->ButtonStartClick();
        for (int q = 0; q < 30; ++q) {
            FTest->selectChoice(testState().CorrectSlot);
            FTest->SpeedButtonOKClick();
        }
        settle();
    }
    FTest->close();
}

// The schedule on a dictionary with memory for a fifth of its words: a test of the words due
// drawn (the first in the process reads the memory, told apart; the later ones the figure),
// and each answer recorded with the next question shown.
double g_dueFirstMs = -1, g_answerMs = 0;
bool g_dueSkipped = false;
std::vector<double> g_answers;

// The window set on the dictionary with memory, kept across the repetitions.
struct DueShared {
    ProgramFolder folder{data("memory.mdb")};
    DueShared()
    {
        createWindowSet();
        FMain->show();
        settle();
    }
    ~DueShared() { destroyWindowSet(); }
};
std::unique_ptr<DueShared> g_due;

void BM_DueTest(benchmark::State &state)
{
    g_shared.reset(); // one window set at a time
    if (!g_due)
        g_due = std::make_unique<DueShared>();
    const int defForTest = FMain->WordsADOQuery.fieldIndex(QStringLiteral("DefForTest"));
    if (FMain->WordsADOQuery.valueAt(0, defForTest).isNull()) {
        g_dueSkipped = true;
        state.SkipWithError("no short definitions to ask");
        for (auto _ : state) {
        }
        return;
    }
    FTest->openForReview();
    FTest->ComboBoxQuestionCount->setCurrentText(QStringLiteral("30"));
    settle();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        FTest->ButtonStartClick();
        settle();
        if (g_dueFirstMs < 0)
            g_dueFirstMs = msSince(t);
        state.PauseTiming();
        for (int q = 0; q < 29; ++q) {
            FTest->selectChoice(testState().CorrectSlot);
            QElapsedTimer a;
            a.start();
            FTest->SpeedButtonOKClick();
            g_answers.push_back(msSince(a));
        }
        FTest->close(); // the answers become one step
        settle();
        state.ResumeTiming();
    }
    std::sort(g_answers.begin(), g_answers.end());
    g_answerMs = g_answers.empty() ? 0 : g_answers[g_answers.size() / 2];
}

// The review log's size per 100,000 answers: rows as a learner's year makes them (10,000 words,
// about ten answers each), in a file of its own.
double reviewLogMiBPer100k()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.mdb"));
    double mib = -1;
    try {
        db::FileHandle file(path, db::FileHandle::Mode::Create);
        db::execute(file.get(), store::WordMemory::kLogSchema);
        auto pages = [&] {
            db::Statement count(file.get(), QStringLiteral("SELECT page_count * page_size FROM pragma_page_count, pragma_page_size"));
            return count.step() ? count.columnInt64(0) : 0;
        };
        const qint64 before = pages();
        db::execute(file.get(), QStringLiteral("BEGIN"));
        db::Statement insert(file.get(), QStringLiteral("INSERT INTO ReviewLog VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate first(2026, 1, 1);
        for (int i = 0; i < 100000; ++i) {
            const QDate day = first.addDays(i / 300);
            insert.bind(1, QDateTime(day, QTime(9, 0)).toMSecsSinceEpoch() + i * 7000LL);
            insert.bind(2, QStringLiteral("word%1").arg((i * 7919) % 10000));
            insert.bind(3, i % 7 == 0 ? 1 : 3);
            insert.bind(4, QStringLiteral("choice"));
            insert.bind(5, 1500 + (i * 37) % 6000);
            insert.bind(6, 0.5 + (i % 997) * 0.731);
            insert.bind(7, 1.0 + (i % 89) * 0.1011);
            insert.bind(8, day.addDays(1 + i % 120).toString(Qt::ISODate));
            insert.bind(9, day.toString(Qt::ISODate));
            insert.step();
            insert.reset();
        }
        db::execute(file.get(), QStringLiteral("COMMIT"));
        mib = double(pages() - before) / (1024.0 * 1024.0);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "review log: %s\n", e.what());
    }
    return mib;
}

// ---- the table

struct Results : benchmark::ConsoleReporter {
    std::map<std::string, double> ms; // median real time per benchmark, in milliseconds
    std::map<std::string, double> counters;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            const std::string name = r.run_name.function_name;
            if (r.aggregate_name == "median" || (r.aggregate_name.empty() && !ms.count(name))) {
                const double seconds = r.real_accumulated_time / double(r.iterations);
                ms[name] = seconds * 1000.0;
                for (const auto &c : r.counters)
                    counters[name + "." + c.first] = c.second;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

qint64 probeMemoryKb(const QString &self, const QString &dictionary)
{
    QProcess p;
    p.start(self, {QStringLiteral("--memory-probe"), dictionary, QStringLiteral("--data"), g_data});
    p.waitForFinished(120000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toLongLong();
}

// One measurement in a fresh process, as a user meets it: the first open, the count of due
// words, a test taken. Prints milliseconds.
int coldProbe(const QString &kind, const QString &dictionary)
{
    ProgramFolder folder(dictionary);
    QElapsedTimer t;
    if (kind == QLatin1String("open")) {
        t.start();
        db::Connection c;
        db::Query q(&c);
        openOrdered(c, q);
        std::printf("%.3f\n", double(t.nsecsElapsed()) / 1e6);
        return 0;
    }
    if (kind == QLatin1String("due")) {
        // From the window's showing to the count of words due shown beside it; without
        // memory, to the window shown (the difference is the count's own wait).
        createWindowSet();
        t.start();
        FMain->show();
        QCoreApplication::processEvents();
        const bool memory = QFileInfo(dictionary).fileName() == QLatin1String("memory.mdb");
        while (memory && !FMain->PanelDue->isVisible() && t.elapsed() < 60000)
            QCoreApplication::processEvents();
        std::printf("%.3f\n", double(t.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        destroyWindowSet();
        return 0;
    }
    // test: 30 questions in a window never shown before, each question painted, the result saved.
    createWindowSet();
    FMain->show();
    settle();
    g_dialogs.answerYes = true;
    t.start();
    FTest->show();
    FTest->ComboBoxQuestionCount->setCurrentText(QStringLiteral("30"));
    FTest->ButtonStartClick();
    for (int q = 0; q < 30; ++q) {
        FTest->repaint();
        FTest->selectChoice(testState().CorrectSlot);
        FTest->SpeedButtonOKClick();
    }
    FTest->repaint();
    settle();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const bool saved = FTest->windowTitle() == QStringLiteral("Results were saved successfully");
    std::printf(saved ? "%.3f\n" : "unsaved\n", ms);
    destroyWindowSet();
    return 0;
}

int memoryProbe(const QString &dictionary)
{
    ProgramFolder folder(dictionary);
    createWindowSet();
    FMain->show();
    for (int i = 0; i < 20; ++i)
        settle();
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            std::printf("%s\n", line.mid(6).trimmed().split(' ').value(0).constData());
    destroyWindowSet();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::setDialogs(&g_dialogs);
    ui::trySetStyle(QStringLiteral("Iceberg Classico")); // paint as the first build does
    const QStringList args = app.arguments();
    const int d = int(args.indexOf(QStringLiteral("--data")));
    // Absolute: the benchmarks change the current directory.
    g_data = QFileInfo(d >= 0 ? args.value(d + 1) : QStringLiteral("bench-data")).absoluteFilePath();
    const int probe = int(args.indexOf(QStringLiteral("--memory-probe")));
    if (probe >= 0)
        return memoryProbe(args.value(probe + 1));
    const int cold = int(args.indexOf(QStringLiteral("--cold-probe")));
    if (cold >= 0)
        return coldProbe(args.value(cold + 1), args.value(cold + 2));

    benchmark::RegisterBenchmark("harvest", BM_Harvest)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("open", BM_Open)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("search", BM_Search)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("extract", BM_Extract)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("extract_base", BM_ExtractBase)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("import_open", BM_ImportOpen)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("backup", BM_Backup)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("import", BM_Import)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("export", BM_Export)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("test", BM_Test)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
    // Last: its window set of its own stays up across its repetitions.
    benchmark::RegisterBenchmark("due_test", BM_DueTest)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);

    std::vector<char *> bargs{argv[0]};
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--benchmark"))
            bargs.push_back(argv[i]);
    int bargc = int(bargs.size());
    benchmark::Initialize(&bargc, bargs.data());
    Results results;
    benchmark::RunSpecifiedBenchmarks(&results);
    g_shared.reset();
    g_due.reset();
    const bool all = bargc == 1;

    // The reference commands, in the same run.
    const QString db = data("dictionary.mdb");
    const double refOpen = commandMs(QStringLiteral("sqlite3 -batch '%1' 'SELECT * FROM Words ORDER BY Word COLLATE NOCASE' > /dev/null").arg(db), 7);
    const double refExtract = reference::median(g_extractReference, 5, reference::extractMs, g_data);
    const QString scratch = data("harvest-ref.mdb");
    const double refHarvest = commandMs(QStringLiteral("sqlite3 -batch '%1' < '%2'").arg(scratch, data("insert5k.sql")), 3,
                                        QStringLiteral("cp '%1' '%2'").arg(db, scratch));
    QFile::remove(scratch);
    const double refImport = reference::median(g_importReference, 3, reference::importMs, g_data);
    const double refExport = reference::median({}, 3, reference::exportMs, g_data);
    // lexmira-convert as a whole process against sqlite3's command line, in and out, and its
    // peak memory importing against the file's size and 32 MiB.
    const int c = int(args.indexOf(QStringLiteral("--convert")));
    const QString convert = c >= 0 ? QFileInfo(args.value(c + 1)).absoluteFilePath() : QString();
    const reference::Convert converting =
        convert.isEmpty() ? reference::Convert{0, refImport, 0, refExport, 0} : reference::convertFigures(convert, g_data);
    const double importFileMiB = double(QFileInfo(data("words150k.tsv")).size()) / 1048576.0;
    const double refBackup = commandMs(QStringLiteral("sqlite3 -batch '%1' \".backup '%2'\"").arg(db, data("backup-ref.mdb")), 5,
                                       QStringLiteral("rm -f '%1'").arg(data("backup-ref.mdb")));
    QFile::remove(data("backup-ref.mdb"));
    const QString self = QCoreApplication::applicationFilePath();
    const double memFull = double(probeMemoryKb(self, db));
    const double memEmpty = double(probeMemoryKb(self, data("empty.mdb")));
    const double fileKb = double(QFileInfo(db).size()) / 1024.0;


    // Cold: each figure the first of its kind in a fresh process, the median of five processes.
    const double openCold = coldMs(self, QStringLiteral("open"), db, g_data);
    const int pr = int(args.indexOf(QStringLiteral("--program")));
    const QString program = pr >= 0 ? QFileInfo(args.value(pr + 1)).absoluteFilePath() : QString();
    const double startProcess = program.isEmpty() ? -1 : programStartMs(program, db, g_data);
    const double startEmpty = program.isEmpty() ? -1 : programStartMs(program, data("empty.mdb"), g_data);
    const double keyP50 = percentile(g_keystrokes, 0.5), keyP99 = percentile(g_keystrokes, 0.99),
                 keyMax = percentile(g_keystrokes, 1.0);
    const bool million = QFileInfo(db).size() > (qint64(200) << 20);
    const double testCold = g_testSkipped ? 0 : coldMs(self, QStringLiteral("test"), db, g_data);
    const double dueCold = coldDifferenceMs(self, QStringLiteral("due"), data("memory.mdb"), db, g_data);

    struct Row { const char *figure; double ours; double reference; const char *unit; double target; bool ratio; };
    const double open = results.ms["open"];
    std::printf("\nwarm medians: open %.2f ms, test %.2f ms; keystrokes from the window's showing: p50 %.2f ms, p99 %.2f ms, "
                "max %.2f ms (the first %.2f ms)\n",
                open, results.ms["test"], keyP50, keyP99, keyMax, g_keystrokes.empty() ? 0.0 : g_keystrokes.front());
    const Row rows[] = {
        {"open", openCold, refOpen, "ms", 1.3, true},
        // The program as a process, exec to the window painted, against sqlite3's ordered read.
        {"start", startProcess, refOpen, "ms", million ? 1.2 : 1.3, true},
        {"start empty", startEmpty, 0, "ms", 250.0, false},
        {"search p50", keyP50, 0, "ms", 1.0, false},
        {"search p99", keyP99, 0, "ms", 2.0, false},
        {"extract", results.ms["extract"], refExtract, "ms", 1.0, true},
        // Counting and marking against the dictionary, over extraction without them.
        {"marks", results.ms["extract"], percentile(g_extractAlone, 0.5), "ms", 1.5, true},
        // Marking with base forms over the marks without them.
        {"base marks", results.ms["extract_base"], percentile(g_extractBeside, 0.5), "ms", 2.0, true},
        {"harvest", results.ms["harvest"], refHarvest, "ms", 5.0, true},
        {"import", results.ms["import"], refImport, "ms", 1.5, true},
        {"export", results.ms["export"], refExport, "ms", 2.0, true},
        // The same as processes from the command line; the peak against the file and 32 MiB.
        {"convert in", converting.in, converting.inReference, "ms", 1.5, true},
        {"convert out", converting.out, converting.outReference, "ms", 2.0, true},
        {"import peak", converting.peakMiB, importFileMiB + 32.0, "MiB", 1.0, true},
        {"test", testCold, 0, "ms", 30.0, false},
        // Undoing a change against the change itself.
        {"undo harvest", results.counters["harvest.undo_ms"], results.ms["harvest"], "ms", 2.0, true},
        {"undo import", results.counters["import_open.undo_ms"], results.ms["import_open"], "ms", 2.0, true},
        {"backup", results.ms["backup"], refBackup, "ms", 1.5, true},
        // The schedule: the count as the window shows (cold), a due test drawn, an answer.
        // A difference of two processes: below zero is their spread, no wait of the count's.
        {"due count", dueCold < 0 ? 0.0 : dueCold, 0, "ms", 50.0, false},
        {"due test", results.ms["due_test"], 0, "ms", 30.0, false},
        {"answer", g_answerMs, 0, "ms", 2.0, false},
        // A notebook of bare words has little text per row, so bookkeeping weighs more there.
        {"memory", (memFull - memEmpty) / 1024.0, fileKb / 1024.0, "MiB", g_data.contains(QLatin1String("/bare-")) ? 2.0 : 1.5, true},
    };
    std::printf("\n%-12s %14s %14s %8s %8s  %s\n", "figure", "ours", "reference", "ratio", "target", "result");
    bool pass = true;
    for (const Row &r : rows) {
        if (std::string(r.figure).rfind("start", 0) == 0 && program.isEmpty()) {
            std::printf("%-12s %14s %14s %8s %8s  %s\n", r.figure, "-", "-", "-", "-", "skipped (no --program)");
            continue;
        }
        if (std::string(r.figure).rfind("convert", 0) == 0 || std::string(r.figure) == "import peak") {
            if (convert.isEmpty()) {
                std::printf("%-12s %14s %14s %8s %8s  %s\n", r.figure, "-", "-", "-", "-", "skipped (no --convert)");
                continue;
            }
        }
        if ((std::string(r.figure) == "test" && g_testSkipped)
            || ((std::string(r.figure) == "due test" || std::string(r.figure) == "answer") && g_dueSkipped)) {
            std::printf("%-12s %14s %14s %8s %8s  %s\n", r.figure, "-", "-", "-", "-", "skipped (no short definitions)");
            continue;
        }
        // A figure that could not be taken (a process that never showed its window) fails.
        if (!(r.ours >= 0) || (r.ratio && !(r.reference > 0))) {
            std::printf("%-12s %14s %14s %8s %8s  %s\n", r.figure, "-", "-", "-", "-", "FAIL (not measured)");
            pass = false;
            continue;
        }
        const double measured = r.ratio ? r.ours / r.reference : r.ours;
        const bool ok = measured <= r.target;
        pass = pass && ok;
        char ours[32], ref[32], ratio[16], target[16];
        std::snprintf(ours, sizeof ours, "%.2f %s", r.ours, r.unit);
        std::snprintf(ref, sizeof ref, r.ratio ? "%.2f %s" : "-", r.reference, r.unit);
        std::snprintf(ratio, sizeof ratio, r.ratio ? "%.2fx" : "-", measured);
        std::snprintf(target, sizeof target, r.ratio ? "<= %.1fx" : "<= %.0f ms", r.target);
        std::printf("%-12s %14s %14s %8s %8s  %s\n", r.figure, ours, ref, ratio, target, ok ? "pass" : "FAIL");
    }
    if (g_dueFirstMs >= 0)
        std::printf("due test: the first in the process %.2f ms (reading the memory)\n", g_dueFirstMs);
    std::printf("due count: the median difference %.2f ms, with memory against without\n", dueCold);
    std::printf("review log: %.2f MiB per 100,000 answers\n", reviewLogMiBPer100k());
    std::printf("harvest: %.0f boxes, %.0f words stored, %.0f left after the undo; import: %.0f added, %.0f shown, %.0f left after "
                "the undo; extract: %.0f candidates\n",
                results.counters["harvest.boxes"], results.counters["harvest.stored"], results.counters["harvest.left"],
                results.counters["import_open.added"], results.counters["import_open.shown"], results.counters["import_open.left"],
                results.counters["extract.words"]);
    std::fflush(stdout);
    return all && !pass ? 1 : 0;
}
