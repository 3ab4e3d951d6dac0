// SPDX-License-Identifier: GPL-3.0-or-later
// lexmira-jet-reader FILE [CODE-PAGE]
// Reads the Words table (and Results when present) of a Microsoft Access file with
// mdbtools, for the program, which runs this in a process of its own: a damaged file can
// crash or hang only this. Writes lines to standard output, fields split by tabs, with
// \\, \t, \n and \r escaped:
//   W <word> <short> <definition> <example>   each text "-" when absent, else "=" and the text
//   R <total> <true> <date> <name>
//   T <table>                                  the user tables, when Words is missing
//   V <3 or 4>                                 the file's Jet version
//   N <rows>                                   the rows table Words says it has, before them
//   E <message>
// Exit codes: 0 read, 2 not readable, 3 no table Words.
// glib first: mdbtools.h includes it inside extern "C", where its C++ parts cannot be.
#include <glib.h>
#include <mdbtools.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace {

int g_out = 1;

void emit(const std::string &line)
{
    std::string s = line + "\n";
    const char *p = s.data();
    size_t left = s.size();
    while (left > 0) {
        const ssize_t n = ::write(g_out, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            std::_Exit(2);
        p += n;
        left -= size_t(n);
    }
}

std::string escape(const char *text, size_t length)
{
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// The library binds values as text into buffers of its bind size; memo fields need room.
constexpr size_t kBindSize = 1 << 20;

struct Bound {
    std::vector<char> buffer;
    int length = 0;
    bool present = false;
};

// Binds the named columns (letter case ignored); absent ones stay unbound.
std::vector<Bound> bind(MdbTableDef *table, const std::vector<const char *> &names)
{
    std::vector<Bound> bound(names.size());
    for (unsigned int c = 0; c < table->num_cols; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
        for (size_t i = 0; i < names.size(); ++i) {
            if (!bound[i].present && strcasecmp(col->name, names[i]) == 0) {
                bound[i].buffer.assign(kBindSize, 0);
                bound[i].present = true;
                mdb_bind_column(table, int(c) + 1, bound[i].buffer.data(), &bound[i].length);
            }
        }
    }
    return bound;
}

std::string text(const Bound &b)
{
    if (!b.present)
        return "-";
    const size_t n = b.length > 0 ? std::min(size_t(b.length), kBindSize - 1) : 0;
    return "=" + escape(b.buffer.data(), strnlen(b.buffer.data(), n));
}

std::string plain(const Bound &b)
{
    if (!b.present || b.length <= 0)
        return "";
    return escape(b.buffer.data(), strnlen(b.buffer.data(), std::min(size_t(b.length), kBindSize - 1)));
}

MdbCatalogEntry *findTable(MdbHandle *mdb, const char *name)
{
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && strcasecmp(entry->object_name, name) == 0)
            return entry;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // The library prints to standard output and error on its own; only our lines may reach
    // the program, so they go to a copy of standard output and both streams to /dev/null.
    g_out = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    if (g_out < 0 || null < 0)
        return 2;
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (argc < 2) {
        emit("E\tUsage: lexmira-jet-reader FILE [CODE-PAGE]");
        return 2;
    }
    ::setenv("MDB_JET3_CHARSET", argc > 2 ? argv[2] : "windows-1252", 1);
    ::setenv("MDB_ICONV", "UTF-8", 1);

    MdbHandle *mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb) {
        emit("E\tThe file is not an Access file the reader understands, or it is damaged.");
        return 2;
    }
    mdb_set_bind_size(mdb, kBindSize);
    mdb_set_date_fmt(mdb, "%Y-%m-%d");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        emit("E\tThe Access file's list of tables cannot be read; it may be damaged.");
        mdb_close(mdb);
        return 2;
    }
    emit(mdb->f->jet_version == MDB_VER_JET3 ? "V\t3" : "V\t4");
    // Every Access file lists its own system tables: a list without any is a damaged one.
    if (mdb->num_catalog == 0) {
        emit("E\tThe Access file's list of tables is damaged: it names no table at all.");
        mdb_close(mdb);
        return 2;
    }
    MdbCatalogEntry *words = findTable(mdb, "Words");
    if (!words) {
        for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                emit("T\t" + escape(entry->object_name, strlen(entry->object_name)));
        }
        mdb_close(mdb);
        return 3;
    }
    MdbTableDef *table = mdb_read_table(words);
    if (!table || !mdb_read_columns(table)) {
        emit("E\tThe table Words of the Access file cannot be read; it may be damaged.");
        mdb_close(mdb);
        return 2;
    }
    std::vector<Bound> w = bind(table, {"Word", "DefForTest", "Definition", "Example"});
    if (!w[0].present) {
        emit("E\tThe table Words of the Access file has no column Word.");
        mdb_free_tabledef(table);
        mdb_close(mdb);
        return 2;
    }
    emit("N\t" + std::to_string(table->num_rows));
    mdb_rewind_table(table);
    while (mdb_fetch_row(table))
        emit("W\t" + text(w[0]) + "\t" + text(w[1]) + "\t" + text(w[2]) + "\t" + text(w[3]));
    mdb_free_tabledef(table);

    if (MdbCatalogEntry *results = findTable(mdb, "Results")) {
        MdbTableDef *r = mdb_read_table(results);
        if (r && mdb_read_columns(r)) {
            std::vector<Bound> b = bind(r, {"TotalQuestion", "True", "TestDate", "TestName"});
            mdb_rewind_table(r);
            while (mdb_fetch_row(r))
                emit("R\t" + plain(b[0]) + "\t" + plain(b[1]) + "\t" + plain(b[2]) + "\t" + plain(b[3]));
        }
        if (r)
            mdb_free_tabledef(r);
    }
    mdb_close(mdb);
    return 0;
}
