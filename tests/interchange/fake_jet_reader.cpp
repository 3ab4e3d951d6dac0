// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the Access reader that misbehaves as a damaged file can make the real one
// misbehave, chosen by a word in the file it is given: "flood" writes without end, "spin"
// never ends, "grow" takes memory without end, "turkish" gives a Jet 3 file's Turkish words
// as the code page given reads them.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string codePage = argv[2];
    if (content.find("flood") != std::string::npos) {
        const std::string line = "W\t=" + std::string(1000, 'x') + "\t-\t-\t-\n";
        for (;;)
            if (::write(1, line.data(), line.size()) <= 0)
                return 2;
    }
    if (content.find("spin") != std::string::npos) {
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (content.find("grow") != std::string::npos) {
        std::vector<char *> blocks;
        for (;;) {
            char *block = new char[8 << 20];
            std::memset(block, 1, 8 << 20);
            blocks.push_back(block);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (content.find("turkish") != std::string::npos) {
        // "kırmızı şeker" and "ağaç" as windows-1254 gives them, or as windows-1252 misreads them.
        const bool turkish = codePage == "windows-1254";
        std::printf("V\t3\nN\t2\n");
        std::printf("W\t=%s\t=%s\t-\t-\n", turkish ? "kırmızı" : "kýrmýzý", turkish ? "şeker" : "þeker");
        std::printf("W\t=%s\t=%s\t-\t-\n", turkish ? "ağaç" : "aðaç", turkish ? "ağaç" : "aðaç");
        return 0;
    }
    return 2;
}
